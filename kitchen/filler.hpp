#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"

namespace game {

class Fluid;

// The batter dispenser. It acts only while the controller is in FillingState; a press anywhere on the
// screen (it does not look at what is under the pointer) starts the looping pour sound, unless the effects
// channel is already playing, and a vibration every 0.15 s. Every later frame of the press pours through the
// Fluid on this object (a drop per physics step) and moves the dispenser by the plane drag. Releasing stops
// the vibration; the pour sound loops on until the flip switches looping off.
class Filler : public engine::Component {
public:
    // The tag of the dispenser's collider that the coverage points detect.
    static constexpr std::string_view kFillerTag = "Filler";
    static constexpr int kPourSound = 7;
    static constexpr float kPourVolume = 0.3f;
    static constexpr int kVibrationMilliseconds = 15;
    static constexpr double kVibrationInterval = 0.15;

    // Shown from the first held frame of a press on; never hidden by the dispenser.
    engine::Ref<engine::GameObject> Steam;
    // World units per pixel of pointer movement.
    float DragSpeed = 0.002f;
    // Inclusive world bounds of the dispenser's x and z.
    float MaxPosX = 0.0f;
    float MinPosX = 0.0f;
    float MaxPosZ = 0.0f;
    float MinPosZ = 0.0f;

    // Looks up the Fluid on this object.
    void start() override;
    void update() override;

    // One drag frame: asks for a drop, then the plane drag. A frame without pointer movement still pours.
    void DragFiller();

private:
    void beginPress();
    engine::Task ContinousVibration();

    // Pointer position at the previous drag frame, or at the press.
    engine::Vec3 lastMousePos{0.0f};
    engine::Ref<Fluid> fluid;
    engine::TaskHandle vibration_;
};

}  // namespace game
