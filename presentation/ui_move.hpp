#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"

namespace game {

// Moves an element's world position to the point `pos` and back over `duration` each way, then rests
// `delay` seconds of game time, for ever, from each enable. The position at the enable is the rest it
// returns to; `pos` is followed while it moves. Without `pos` it logs a warning and stays put.
class UIMove : public engine::Component {
public:
    float duration = 0;
    float delay = 0;
    engine::Ref<engine::GameObject> pos;

    void onEnable() override;

private:
    engine::Task StartResize();

    double delayWait = 0;
    engine::TaskHandle loopTask;
};

}  // namespace game
