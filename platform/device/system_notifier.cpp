/*
 * Shows desktop notifications through libnotify, once a look at the environment suggests a session
 * bus. show() repeats that look on each call, starts the library on the first call that gets past
 * it, and leaves it running until the destructor shuts it down. A build without
 * PANCAKE_HAVE_LIBNOTIFY still looks for the bus, but show() then returns false.
 */
#include "platform/device/system_notifier.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

#ifdef PANCAKE_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

#include "platform/core/log.hpp"

namespace engine {

bool sessionBusReachable(const EnvLookup& environment) {
    // A non-empty address is taken at its word, without connecting, so true does not promise that
    // a bus answers.
    if (const auto address = environment("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty()) {
        return true;
    }
    const auto runtimeDir = environment("XDG_RUNTIME_DIR");
    if (!runtimeDir || runtimeDir->empty()) {
        return false;
    }
    std::error_code error;
    // With the error_code overload a missing or unreadable directory gives false instead of an
    // exception.
    return std::filesystem::is_socket(std::filesystem::path(*runtimeDir) / "bus", error);
}

FreedesktopNotifier::FreedesktopNotifier(std::string appName, EnvLookup environment)
    : appName_(std::move(appName)), environment_(std::move(environment)) {}

FreedesktopNotifier::~FreedesktopNotifier() {
#ifdef PANCAKE_HAVE_LIBNOTIFY
    if (initialised_) {
        notify_uninit();
    }
#endif
}

bool FreedesktopNotifier::show(const std::string& title, const std::string& text) {
    // Without a bus GLib would try to start one; the log line of the delivery is enough then.
    if (!sessionBusReachable(environment_)) {
        Log::debug("No session bus, so the notification is not shown on the desktop");
        return false;
    }
#ifdef PANCAKE_HAVE_LIBNOTIFY
    // A failed start leaves initialised_ false, so the next call tries again.
    if (!initialised_) {
        initialised_ = notify_init(appName_.c_str());
        if (!initialised_) {
            Log::debug("The desktop notification library did not start");
            return false;
        }
    }
    // The service takes UTF-8 only; text read from a file may be anything.
    gchar* summary = g_utf8_make_valid(title.c_str(), -1);
    // Made valid before escaping, because g_markup_escape_text expects UTF-8.
    gchar* validText = g_utf8_make_valid(text.c_str(), -1);
    gchar* body = g_markup_escape_text(validText, -1);
    NotifyNotification* notification = notify_notification_new(summary, body, nullptr);
    g_free(summary);
    g_free(validText);
    g_free(body);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    if (!shown) {
        Log::debug(std::string("The desktop's notification service did not take the notification: ") +
                   (error ? error->message : "no reason given"));
    }
    // The error owns the message logged above, so it is freed only after that.
    if (error) {
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(notification));
    return shown;
#else
    Log::debug("This build has no desktop notifications");
    return false;
#endif
}

}  // namespace engine
