#include "kitchen/filler.hpp"

#include "kitchen/fluid.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/plane_drag.hpp"
#include "platform/runtime/runtime.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"

namespace game {

void Filler::start() {
    fluid = getComponent<Fluid>();
}

void Filler::update() {
    const PancakeLevelManager* level = PancakeLevelManager::Instance.get();
    if (!level || level->currentState != PancakeLevelManager::State::FillingState) {
        return;
    }
    // A press that began on a button or an advertisement is not a pour.
    const engine::Input& input = runtime().input();
    if (input.worldPointerPressedThisFrame()) {
        beginPress();
    } else if (input.worldPointerHeld()) {
        if (Steam && !Steam->activeSelf()) {
            Steam->setActive(true);
        }
        DragFiller();
    }
    // Also after a press that ended within its own frame, so the vibration never outlives the press.
    if (input.worldPointerReleasedThisFrame() && !input.worldPointerHeld()) {
        vibration_.stop();
    }
}

void Filler::DragFiller() {
    if (fluid) {
        fluid->IFluid();
    }
    PlaneDrag(transform(), DragPointer(runtime()), DragSpeed, {MinPosX, MaxPosX, MinPosZ, MaxPosZ},
              lastMousePos);
}

void Filler::beginPress() {
    if (SFXManager* sfx = SFXManager::Instance.get(); sfx && !sfx->AudioSource.isPlaying()) {
        sfx->EnableLoopingOption();
        sfx->SetAudioVolume(kPourVolume);
        sfx->PlaySoundEffect(kPourSound);
    }
    if (!vibration_.running()) {
        vibration_ = startTask(ContinousVibration());
    }
    // The drag follows the finger from where it went down, so a new press never makes the dispenser leap.
    lastMousePos = engine::Vec3(DragPointer(runtime()), 0.0f);
}

engine::Task Filler::ContinousVibration() {
    while (true) {
        // Through the haptics manager, so that its switch silences the pour too.
        if (HapticsManager* haptics = HapticsManager::Instance.get()) {
            haptics->Vibrate(kVibrationMilliseconds);
        }
        co_await engine::waitSeconds(kVibrationInterval);
    }
}

}  // namespace game
