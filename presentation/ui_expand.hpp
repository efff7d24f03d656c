#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/task.hpp"

namespace game {

// Grows an element's local scale to toSize and back over `duration` each way, then rests `delay`
// seconds of game time, for ever, from each enable. The scale at the enable is the rest it returns to.
class UIExpand : public engine::Component {
public:
    float duration = 0;
    float delay = 0;
    engine::Vec3 toSize{0, 0, 0};

    void onEnable() override;

private:
    engine::Task StartResize();

    double delayWait = 0;
    engine::TaskHandle loopTask;
};

}  // namespace game
