#include "platform/device/browser_url_opener.hpp"

#include <emscripten.h>

#include <string>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// False where there is no window (node). A blocked pop-up cannot be told apart from an opened tab:
// with noopener the browser hands back neither.
EM_JS(bool, openInNewTab, (const char* url), {
    if (typeof window == 'undefined') {
        return false;
    }
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return true;
});

}  // namespace

bool BrowserUrlOpener::open(std::string_view url) {
    const UrlCheck check = checkOpenableUrl(url);
    if (!check.allowed) {
        Log::warning("Not opening an address: " + check.reason + ".");
        return false;
    }
    const std::string address(url);
    if (!openInNewTab(address.c_str())) {
        Log::warning("Could not open " + address + ": there is no browser window here");
        return false;
    }
    Log::info("Opened " + address);
    return true;
}

}  // namespace engine
