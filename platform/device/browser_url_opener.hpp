#pragma once

#include <string_view>

#include "platform/device/url_opener.hpp"

namespace engine {

// Opens web addresses in a new tab of the page's browser (window.open, with no way back to the page).
// The same addresses as the desktop's opener are refused. Outside a page (node) nothing opens.
class BrowserUrlOpener : public UrlOpener {
public:
    bool open(std::string_view url) override;
};

}  // namespace engine
