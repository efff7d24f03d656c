#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web addresses in the player's browser. Main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the opener was started. Addresses that checkOpenableUrl refuses are not opened: the reason
    // is logged as a warning and the result is false.
    virtual bool open(std::string_view url) = 0;
};

struct UrlCheck {
    bool allowed = false;
    std::string reason;  // why it was refused; empty when allowed
};

// Only https addresses with a plausible host name (letters, digits, hyphens and dots, an optional port, no
// user name) and no spaces, control characters or other bytes outside printable ASCII anywhere. Anything
// else could make the opener do something other than show a web page.
UrlCheck checkOpenableUrl(std::string_view url);

// Starts the desktop's opener (xdg-open) with the address as its single argument, directly, never through a
// shell, and does not wait for it.
class DesktopUrlOpener : public UrlOpener {
public:
    // Starts argv[0] with the arguments argv[1..]; true when it started. Replaceable so that tests never
    // start a process.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    DesktopUrlOpener();
    explicit DesktopUrlOpener(Launcher launcher);

    bool open(std::string_view url) override;

private:
    Launcher launcher_;
};

// The real launcher: posix_spawnp without a shell, standard input from /dev/null, children reaped later.
bool spawnDetached(const std::vector<std::string>& argv);

}  // namespace engine
