#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/storage/app_settings.hpp"

namespace game {

// Behind the rate button: opens the app's store page, the app setting storePageUrl, through the
// DeviceHub's URL opener. When the page cannot be opened, the toast over the game (if there is one) tells
// the player so.
class Rate : public engine::Component {
public:
    // Takes the store page address from the app settings; call before the first press.
    void UseAppSettings(const engine::AppSettings& settings);

    // Asks the URL opener to open the store page, every time it is called. The opener refuses anything
    // but an https address and logs why.
    void RateUs();

    static constexpr const char* kNotOpenedTitle = "Couldn't open the store page";
    static constexpr const char* kNotOpenedText = "No web browser could be started.";

private:
    std::string storePageUrl_;
};

}  // namespace game
