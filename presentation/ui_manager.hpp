#pragma once

#include "platform/core/component.hpp"

namespace game {

// The pause switch of the settings panel. Pausing sets the engine's time scale to 0, so everything on
// game time stands still while effects on real time go on; resuming sets it back to 1. Both may be
// called any number of times.
class UIManager : public engine::Component {
public:
    void OnClickSettingsButton();
    void OnClickCancelButton();
};

}  // namespace game
