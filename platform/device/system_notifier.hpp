#pragma once

#include <string>

#include "platform/storage/environment.hpp"

namespace engine {

// The desktop's notification area, for messages the player should see while the game's window is out of
// sight. Main thread only.
class SystemNotifier {
public:
    virtual ~SystemNotifier() = default;

    // True when the desktop took the notification. False, with the reason logged at the debug level,
    // when there is no desktop to show it (no session bus, no notification service); that is no error.
    virtual bool show(const std::string& title, const std::string& text) = 0;
};

// Whether a D-Bus session bus can be reached without starting one: DBUS_SESSION_BUS_ADDRESS is set, or
// the usual per-user socket $XDG_RUNTIME_DIR/bus exists.
bool sessionBusReachable(const EnvLookup& environment);

// Through the freedesktop notification service (libnotify), when a session bus can be reached; the body
// is escaped, since the service may read it as markup. Never starts a bus of its own.
class FreedesktopNotifier : public SystemNotifier {
public:
    // appName names the sender in the notification area.
    FreedesktopNotifier(std::string appName, EnvLookup environment);
    ~FreedesktopNotifier() override;
    FreedesktopNotifier(const FreedesktopNotifier&) = delete;
    FreedesktopNotifier& operator=(const FreedesktopNotifier&) = delete;

    bool show(const std::string& title, const std::string& text) override;

private:
    std::string appName_;
    EnvLookup environment_;
    bool initialised_ = false;
};

}  // namespace engine
