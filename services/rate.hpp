#pragma once

#include "platform/core/component.hpp"

namespace game {

// Behind the rate button: opens the app's store page, whose address is the app setting storePageUrl.
class Rate : public engine::Component {
public:
    // Asks the device's URL opener to open the store page, every time it is called. The opener refuses
    // anything but an https address and logs why.
    void RateUs();
};

}  // namespace game
