#pragma once

#include "platform/core/component.hpp"
#include "platform/core/task.hpp"
#include "presentation/ui_effect.hpp"

namespace game {

// Pulses an element's local scale from 1 up to scaleMultiplier and back, then rests `delay` seconds of
// game time, for ever. Enabling starts it when startAutomaticly is set; disabling pauses it.
class UIPulsingEffect : public engine::Component, public IUiEffect {
public:
    // Length of one pulse (both halves), read at the start of each half.
    float duration = 0;
    // Rest between pulses; a change takes effect at the next enable.
    float delay = 0;
    float scaleMultiplier = 1.15f;
    bool startAutomaticly = false;

    // Starts the pulse loop at its first phase. A loop already running is replaced, so one pause always
    // stops the pulse. Does nothing (with a warning) while the object is inactive.
    void StartEffect() override;
    // Stops the loop, leaving the scale where it is, and resets the world rotation to identity. Safe
    // when no loop runs.
    void PauseEffect() override;
    void ChangeDuration(float duration, float delay);

    void onEnable() override;
    void onDisable() override;

private:
    engine::Task StartRotate();
    void setScale(float scale);

    double delayWait = 0;
    engine::TaskHandle effectTask;
};

}  // namespace game
