#pragma once

#include <string>

#include "platform/device/haptics.hpp"

struct _SDL_GameController;

namespace engine {

// On a desktop the game controller stands in for the phone's haptic engine and vibrator: each effect or
// vibration rumbles the first connected controller that can rumble. Every call is also written to the log at
// the debug level, saying whether a controller played it, so runs without one still show the feedback.
class DesktopHaptics : public Haptics {
public:
    // With useControllers false SDL is never touched (headless runs and tests).
    explicit DesktopHaptics(bool useControllers = true);
    ~DesktopHaptics() override;
    DesktopHaptics(const DesktopHaptics&) = delete;
    DesktopHaptics& operator=(const DesktopHaptics&) = delete;

    void playHaptic(HapticEffect effect) override;
    void vibrate(int milliseconds) override;

private:
    // Rumbles the controller; returns its name, or empty when none played it.
    std::string rumble(float lowFrequency, float highFrequency, unsigned milliseconds);
    _SDL_GameController* controller();

    bool sdlReady_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
