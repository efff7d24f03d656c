/*
 * Plays haptic effects and plain vibrations as rumble on a game controller through SDL. playHaptic
 * looks up a pulse for its effect, vibrate uses a fixed strength, and both go through rumble,
 * which asks controller() for an open pad. That pad is cached between calls and checked again on
 * the next one, so plugging and unplugging needs no event handling here. The name rumble returns
 * doubles as its success flag and ends up in the log line.
 */
#include "platform/device/desktop_haptics.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// A length of 0 ms marks a pulse that is not sent to a controller.
struct Rumble {
    float low;   // strength of the heavy motor, 0..1
    float high;  // strength of the light motor, 0..1
    unsigned milliseconds;
};

// Short, distinct pulses: impacts grow with their weight, notifications last longer than taps.
Rumble rumbleFor(HapticEffect effect) {
    switch (effect) {
        case HapticEffect::None:
            return {0.0f, 0.0f, 0};
        case HapticEffect::Selection:
            return {0.0f, 0.25f, 15};
        case HapticEffect::Success:
            return {0.35f, 0.6f, 60};
        case HapticEffect::Warning:
            return {0.6f, 0.4f, 80};
        case HapticEffect::Failure:
            return {0.8f, 0.5f, 120};
        case HapticEffect::LightImpact:
            return {0.15f, 0.3f, 20};
        case HapticEffect::MediumImpact:
            return {0.45f, 0.45f, 30};
        case HapticEffect::HeavyImpact:
            return {0.9f, 0.6f, 40};
        case HapticEffect::RigidImpact:
            return {0.3f, 0.9f, 15};
        case HapticEffect::SoftImpact:
            return {0.5f, 0.1f, 25};
    }
    return {0.0f, 0.0f, 0};
}

// Clamps before converting, since a float outside the range of Uint16 has no defined result. The
// fraction is cut off: 0.25 gives 16383.
Uint16 motor(float strength) {
    return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
}

std::string outcome(const std::string& controllerName) {
    return controllerName.empty() ? " (no controller)" : ": rumble on " + controllerName;
}

}  // namespace

DesktopHaptics::DesktopHaptics(bool useControllers) {
    if (!useControllers) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::debug(std::string("Haptics: no game controller support, feedback is only logged: ") +
                   SDL_GetError());
        return;
    }
    // Set only after SDL has started the subsystem, so the destructor shuts down just what this
    // object started.
    sdlReady_ = true;
}

DesktopHaptics::~DesktopHaptics() {
    // The controller has to be closed while its subsystem is still running, so this comes before
    // SDL_QuitSubSystem.
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
    if (sdlReady_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SDL_GameController* DesktopHaptics::controller() {
    if (!sdlReady_) {
        return nullptr;
    }
    // Picks up controllers plugged in or pulled out since the last call, also in headless runs that pump no
    // events.
    SDL_GameControllerUpdate();
    if (controller_ != nullptr && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    // Indices run over all joysticks, so those SDL cannot treat as game controllers are skipped.
    // An open that fails leaves the pointer null and the search moves on.
    for (int i = 0; controller_ == nullptr && i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            controller_ = SDL_GameControllerOpen(i);
        }
    }
    return controller_;
}

std::string DesktopHaptics::rumble(float lowFrequency, float highFrequency, unsigned milliseconds) {
    SDL_GameController* pad = controller();
    // SDL also reports an error for a controller without rumble, which therefore gives the same
    // empty result as having none.
    if (pad == nullptr ||
        SDL_GameControllerRumble(pad, motor(lowFrequency), motor(highFrequency), milliseconds) != 0) {
        return {};
    }
    const char* name = SDL_GameControllerName(pad);
    // SDL may have no name for the pad; the substitute keeps the result from reading as "not
    // played".
    return name != nullptr ? name : "game controller";
}

void DesktopHaptics::playHaptic(HapticEffect effect) {
    Rumble pulse = rumbleFor(effect);
    std::string played = pulse.milliseconds > 0 ? rumble(pulse.low, pulse.high, pulse.milliseconds) : "";
    Log::debug(std::string("Haptic ") + hapticEffectName(effect) + outcome(played));
}

void DesktopHaptics::vibrate(int milliseconds) {
    // Must come before the cast below: -1 as unsigned would ask for a rumble of 4294967295 ms.
    if (milliseconds <= 0) {
        Log::debug("Vibration of " + std::to_string(milliseconds) + " ms plays nothing.");
        return;
    }
    std::string played = rumble(0.6f, 0.6f, static_cast<unsigned>(milliseconds));
    Log::debug("Vibration " + std::to_string(milliseconds) + " ms" + outcome(played));
}

}  // namespace engine
