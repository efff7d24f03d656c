#pragma once

#include "platform/core/component.hpp"

namespace game {

// Announces the gift notification: at start it clears the shown notifications and schedules one fixed
// notification 20 seconds ahead on its own channel "channel_id". Reaches the device through the DeviceHub.
class MobileNotifs : public engine::Component {
public:
    void start() override;
};

}  // namespace game
