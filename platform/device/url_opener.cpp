/*
 * Checks an address against a narrow https form and hands it to xdg-open in a separate process.
 * open() passes an address to the launcher only after checkOpenableUrl allows it; the launcher is
 * spawnDetached unless the constructor was given another. spawnDetached keeps the ids of started
 * processes in a static list and collects the finished ones on its next call, so the game does not
 * wait for them.
 */
#include "platform/device/url_opener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/core/log.hpp"

extern char** environ;

namespace engine {
namespace {

constexpr std::string_view kScheme = "https://";

bool isPrintableAscii(unsigned char c) {
    // Both bounds are exclusive: space (0x20) and DEL (0x7f) fail, as do bytes from 0x80 up.
    return c > 0x20 && c < 0x7f;
}

// For the log: a refused address, cut short, with its control characters escaped so it cannot forge lines.
std::string printable(std::string_view text) {
    // Counted before escaping, so the logged text can be longer than this.
    constexpr std::size_t kShown = 200;
    return escapeForLog(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

bool startsWithSchemeIgnoringCase(std::string_view url) {
    if (url.size() < kScheme.size()) {
        return false;
    }
    for (size_t i = 0; i < kScheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != kScheme[i]) {
            return false;
        }
    }
    return true;
}

bool isHostLabel(std::string_view label) {
    // The empty test comes first because front() and back() need at least one character.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
        return false;
    }
    return std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Returns the reason for refusal, or an empty string when host and port are acceptable.
std::string hostProblem(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) {
        return "a user name before the host is not allowed";
    }
    std::string_view host = authority;
    // Splits at the first colon, so a second one lands in the port and fails the digit test:
    // "a:1:2" is refused.
    if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // The five-digit limit keeps std::stoi within int: 99999 still parses and is then refused
        // as above 65535.
        bool digits = !port.empty() && port.size() <= 5 &&
                      std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(std::string(port)) == 0 || std::stoi(std::string(port)) > 65535) {
            return "the port is not a number from 1 to 65535";
        }
    }
    if (host.empty()) {
        return "the address has no host";
    }
    if (host.size() > 253) {
        return "the host name is too long";
    }
    size_t start = 0;
    // start may equal the size: for "a.com." the last dot is at 5, start becomes 6, and the empty
    // label there is refused. With a plain less-than the trailing dot would pass.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view label =
            host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (!isHostLabel(label)) {
            return "the host name is not valid";
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return {};
}

#ifndef __EMSCRIPTEN__
void reapFinishedChildren(std::vector<pid_t>& children) {
    // With WNOHANG, 0 means still running and keeps the entry. A collected child returns its pid
    // and an error returns -1; both drop it.
    std::erase_if(children, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
#endif

}  // namespace

UrlCheck checkOpenableUrl(std::string_view url) {
    if (url.empty()) {
        return {false, "the address is empty"};
    }
    for (unsigned char c : url) {
        if (!isPrintableAscii(c)) {
            return {false, "the address contains a space, a control character or a non-ASCII byte"};
        }
    }
    if (!startsWithSchemeIgnoringCase(url)) {
        return {false, "only https:// addresses are opened"};
    }
    std::string_view rest = url.substr(kScheme.size());
    // Without a delimiter the whole rest is the authority; "example.com:8080/a?b" gives
    // "example.com:8080".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (std::string problem = hostProblem(authority); !problem.empty()) {
        return {false, problem};
    }
    return {true, {}};
}

DesktopUrlOpener::DesktopUrlOpener() : launcher_(spawnDetached) {}

DesktopUrlOpener::DesktopUrlOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

bool DesktopUrlOpener::open(std::string_view url) {
    UrlCheck check = checkOpenableUrl(url);
    if (!check.allowed) {
        Log::warning("Not opening \"" + printable(url) + "\": " + check.reason + ".");
        return false;
    }
    // True here means that the process started, not that a page appeared. The address has passed
    // the check, so it is logged without escaping.
    if (!launcher_({"xdg-open", std::string(url)})) {
        Log::warning("Could not start xdg-open for " + std::string(url) +
                     "; is the xdg-utils package installed?");
        return false;
    }
    Log::info("Opened " + std::string(url));
    return true;
}

bool spawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page (or node) starts no processes; the browser build opens addresses through the page.
    Log::debug("cannot start " + (argv.empty() ? std::string("a program") : argv[0]) + " here");
    return false;
#else
    static std::vector<pid_t> children;
    // Finished children stay zombies until this runs, so the last ones remain until another call.
    reapFinishedChildren(children);
    if (argv.empty()) {
        return false;
    }
    std::vector<char*> args;
    // The pointers refer to argv's own strings, which must stay unchanged until the spawn returns.
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // posix_spawnp finds the end of the argument list by this null pointer.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number directly, hence strerror(error)
    // and not errno.
    int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::debug("posix_spawnp " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    children.push_back(pid);
    return true;
#endif
}

}  // namespace engine
