#pragma once

#include "platform/core/component.hpp"
#include "platform/core/task.hpp"
#include "presentation/ui_effect.hpp"

namespace game {

// Wobbles an element about its z axis: 0 to fromAngle, on to toAngle, back to 0, then rests `delay`
// seconds, for ever. Runs on real time, so it keeps wobbling while the game is paused. Enabling starts it
// when startAutomaticly is set; disabling pauses it.
class UIShaker : public engine::Component, public IUiEffect {
public:
    // Length of one swing; a quarter to fromAngle, a half across, a quarter back.
    float duration = 0;
    // Rest between swings, in real seconds; a change takes effect at the next enable.
    float delay = 0;
    float fromAngle = 0;
    float toAngle = 0;
    bool startAutomaticly = false;

    // Starts the swing loop; a loop already running is replaced. Does nothing (with a warning) while the
    // object is inactive.
    void StartEffect() override;
    // Stops the loop and sets the world rotation to identity. Safe when no loop runs.
    void PauseEffect() override;

    void onEnable() override;
    void onDisable() override;

private:
    struct Swing {
        float from;
        float to;
        float length;
    };
    engine::Task StartRotate();
    Swing swingOf(int index) const;
    void setAngle(float degrees);

    double delayWait = 0;
    engine::TaskHandle effectTask;
};

}  // namespace game
