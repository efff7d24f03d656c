/*
 * Runs a syrup bottle from the press to the Next button. A press passes only while the level's
 * CanAddSyrup is true; MoveSyrup clears it, and releasing an unlocked bottle sets it again through
 * ToReturn. Two transforms may be at work: tweens move SyrupObject between its poses, while a drag
 * moves this component's own object and starts a delayed drop with each move. ToReturn also hooks
 * TaskOnClick to Next, which calls the level manager's FinishSyrupState and locks the special
 * bottle again.
 */
#include "kitchen/syrup.hpp"

#include "kitchen/button_panel.hpp"
#include "kitchen/fluid.hpp"
#include "kitchen/menu.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/plane_drag.hpp"
#include "kitchen/pointer_over_ui.hpp"
#include "platform/core/log.hpp"
#include "platform/core/show.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "services/ads_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

constexpr float kOutSeconds = 0.5f;
constexpr float kBackSeconds = 1.0f;
constexpr double kVibrationDelaySeconds = 0.15;
constexpr double kPourDelaySeconds = 0.1;

}  // namespace

// SyrupTypeName dereferences menu unchecked, so a scene that replaces this default must give a
// real menu.
Syrup::Syrup() : menu(&Menu::standard()) {}

std::string Syrup::SyrupTypeName() const {
    // A kind with no menu name comes out as its number: HotSauce, value 3, would give "3".
    const std::string_view name = menu->syrupTypeName(syrupType);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(syrupType)) : std::string(name);
}

void Syrup::onEnable() {
    engine::Log::info("enable");
    if (IsSpecialSyrup) {
        show(rewardAdBtn, true);
    }
    // The panel keeps its state while the stage is off; left shown, it would serve the last customer's
    // syrup to a customer who got none.
    SetButtonPanelActive(nextButton, false);
}

void Syrup::start() {
    fluid = getComponent<Fluid>();
}

void Syrup::onPointerDown() {
    PancakeLevelManager* level = PancakeLevelManager::Instance.get();
    if (!runtime().input().pointerPressedThisFrame() || !level || !level->CanAddSyrup ||
        IsPointerOverUIObject()) {
        return;
    }
    hap = true;
    isMouseDown = true;
    lastMousePos = engine::Vec3(pointerPosition(), 0.0f);
    level->CurrentSyrup = this;
    if (!locked()) {
        MoveSyrup();
    } else if (AdsManager* ads = AdsManager::ins.get()) {
        // The reward picks the controller's CurrentSyrup, this bottle, with no new press.
        ads->ShowRewardedAd(RewardType::SpecialSyrup);
    } else {
        engine::Log::warning(
            "Syrup: no AdsManager in the scene, so the special bottle stays locked; add one");
    }
}

void Syrup::MoveSyrup() {
    SetButtonPanelActive(nextButton, false);
    if (IsSpecialSyrup) {
        show(rewardAdBtn, false);
    }
    SpecialSyrupAdded = true;
    if (SyrupObject && SyrupFinalPos) {
        engine::Tweens& tweens = runtime().tweens();
        engine::Transform& body = SyrupObject->transform();
        // A new flight replaces one under way: a return still running would pull the bottle back to its
        // rest while it pours.
        tweens.kill(body);
        tweens.move(body, SyrupFinalPos->transform().position(), kOutSeconds);
        // Both tweens last 0.5 s, so the end of the turn stands for the end of the flight as well.
        tweens.rotateLocal(body, kPouringRotation, kOutSeconds).onComplete([self = engine::Ref<Syrup>(this)] {
            if (self) {
                self->EnableSyrupPouring();
            }
        });
    }
    // The pick is recorded even when an unset SyrupObject or SyrupFinalPos kept the bottle from
    // flying.
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        level->SyrupOrder = SyrupTypeName();
        level->CanAddSyrup = false;
        level->currentState = PancakeLevelManager::State::SyrupState;
        level->PickedSyrup = this;
    }
}

void Syrup::onPointerDrag() {
    engine::Log::debug("drag");
    // Set before the task starts, since vibrate gives no pulse if it finds hap false. A locked
    // bottle's drag gets this far too: it vibrates and hides the panels but does not move the
    // bottle.
    hap = true;
    startTask(vibrate());
    SetButtonPanelActive(nextButton, false);
    SetButtonPanelActive(returnButton, false);
    if (locked() || IsPointerOverUIObject()) {
        return;
    }
    if (Emitter && PouringPoint) {
        Emitter->transform().setPosition(PouringPoint->transform().position());
    }
    const PlaneDragBounds bounds{MinPosX, MaxPosX, MinPosZ, MaxPosZ};
    // Drops depend on PlaneDrag returning true; each one starts its own 0.1 s wait, so at 60 such
    // frames a second about six are pending.
    if (PlaneDrag(transform(), pointerPosition(), DragSpeed, bounds, lastMousePos)) {
        ToFluid();
    }
}

void Syrup::onPointerUp() {
    hap = false;
    if (!locked()) {
        ToReturn();
    }
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->StopSoundEffect();
    }
}

void Syrup::ToReturn() {
    isMouseDown = false;
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        // Reopened at the release, not at Next, so a syrup can be picked again or changed before
        // moving on.
        level->CanAddSyrup = true;
    }
    ReturnSyrupToInitialPosition();
    SetButtonPanelActive(nextButton, true);
    if (nextButton) {
        nextButton->addListener([self = engine::Ref<Syrup>(this)] {
            if (self) {
                self->TaskOnClick();
            }
        });
    }
}

void Syrup::ReturnSyrupToInitialPosition() {
    if (!SyrupObject || !SyrupInitialPos) {
        return;
    }
    engine::Tweens& tweens = runtime().tweens();
    engine::Transform& body = SyrupObject->transform();
    tweens.kill(body);
    tweens.move(body, SyrupInitialPos->transform().position(), kBackSeconds);
    tweens.rotateLocal(body, engine::Vec3(0.0f), kBackSeconds).onComplete([self = engine::Ref<Syrup>(this)] {
        if (self) {
            self->EnableSyrupPouring();
        }
    });
}

void Syrup::EnableSyrupPouring() {
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->PlaySoundEffect(kPouringSound);
    }
}

void Syrup::ToFluid() {
    startTask(pour());
}

void Syrup::Relock() {
    if (!IsSpecialSyrup) {
        return;
    }
    SpecialSyrupAdded = false;
    isMouseDown = false;
    if (SyrupObject && SyrupInitialPos) {
        engine::Transform& body = SyrupObject->transform();
        // Killed first, or a running flight would move the bottle off the pose set below.
        runtime().tweens().kill(body);
        body.setPosition(SyrupInitialPos->transform().position());
        body.setLocalEulerAngles(engine::Vec3(0.0f));
    }
    show(rewardAdBtn, true);
}

void Syrup::TaskOnClick() {
    // Runs before the flag is cleared, so a picked bottle's specialSyrupAdded() is still true
    // while the level manager finishes the stage.
    FinishSyrupState();
    SpecialSyrupAdded = false;
}

void Syrup::FinishSyrupState() {
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        level->FinishSyrupState();
    }
}

bool Syrup::IsPointerOverUIObject() const {
    return game::IsPointerOverUIObject(runtime());
}

engine::Vec2 Syrup::pointerPosition() const {
    return DragPointer(runtime());
}

// Each task gives one pulse: nothing suspends between clearing hap and the loop's next test, so
// the loop ends there, and repeated pulses come from the tasks that drag events start. A release
// during the 0.15 s wait does not cancel the pulse.
engine::Task Syrup::vibrate() {
    while (hap) {
        co_await engine::waitSeconds(kVibrationDelaySeconds);
        hap = false;
        engine::Log::debug("haptic");
        if (HapticsManager* haptics = HapticsManager::Instance.get()) {
            haptics->Vibrate(kVibrationMilliseconds);
        }
    }
}

engine::Task Syrup::pour() {
    co_await engine::waitSeconds(kPourDelaySeconds);
    // Covers a drop that comes when start() found no Fluid or has not run yet.
    if (!fluid) {
        fluid = getComponent<Fluid>();
    }
    if (fluid) {
        fluid->IFluid();
    }
}

}  // namespace game
