/*
 * Takes a shaker from a press through a flight out and a pouring drag to its return.
 * PancakeLevelManager holds what the shakers share: CanAddSweets gates the press, and the pick is
 * written there. MoveSweeter starts the flight, whose end sets arrived; from then on a drag may
 * set CanInstantiate, and update starts a burst when its timer runs out with that flag set. A
 * release clears the flag and hands over to FinishSweetingStage. TaskOnClick flies the shaker
 * back, while Relock puts the special one back at once.
 */
#include "kitchen/sweeter.hpp"

#include "kitchen/button_panel.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/plane_drag.hpp"
#include "kitchen/pointer_over_ui.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/show.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "services/ads_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"

namespace game {
void Sweeter::onEnable() {
    if (IsSpecialSweeter) {
        show(rewardAdBtn, true);
    }
    // The panel keeps its state while the stage is off; shown at once, its press would do nothing.
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        SetButtonPanelActive(level->nextButton, false);
    }
}

// The timer also runs while nothing pours, so the first burst after CanInstantiate turns true
// starts up to 0.2 s later.
void Sweeter::update() {
    if (!switchedOn_) {
        return;
    }
    counter -= static_cast<float>(time().deltaTime());
    if (counter > 0.0f) {
        return;
    }
    // Reset in full, with no overshoot carried over: at 0.03 s a frame the seventh frame brings
    // the counter to about -0.01, so bursts start every 0.21 s, and one long frame starts one
    // burst, not several.
    counter = kBurstInterval;
    if (CanInstantiate) {
        InstantiateSweet();
    }
}

void Sweeter::SwitchOff() {
    switchedOn_ = false;
}

void Sweeter::SwitchOn() {
    if (switchedOn_) {
        return;
    }
    switchedOn_ = true;
    if (IsSpecialSweeter) {
        show(rewardAdBtn, true);
    }
}

void Sweeter::onPointerDown() {
    PancakeLevelManager* level = PancakeLevelManager::Instance.get();
    if (!runtime().input().pointerPressedThisFrame() || !level || !level->CanAddSweets ||
        IsPointerOverUIObject()) {
        return;
    }
    isMouseDown = true;
    lastMousePos = engine::Vec3(pointerPosition(), 0.0f);
    level->CurrentSweeter = this;
    if (!locked()) {
        MoveSweeter();
    } else if (AdsManager* ads = AdsManager::ins.get()) {
        // The reward picks the controller's CurrentSweeter, this shaker, with no new press.
        ads->ShowRewardedAd(RewardType::SpecialTopping);
    } else {
        engine::Log::warning(
            "Sweeter: no AdsManager in the scene, so the special shaker stays locked; add one");
    }
}

void Sweeter::MoveSweeter() {
    PancakeLevelManager* level = PancakeLevelManager::Instance.get();
    if (IsSpecialSweeter) {
        show(rewardAdBtn, false);
    }
    if (level) {
        SetButtonPanelActive(level->nextButton, false);
        // Closes the gate that onPointerDown checks, so a second press on a shaker is refused
        // until the flag is set again.
        level->CanAddSweets = false;
        level->SweetsOrder = OrderType;
        level->PickedSweeter = this;
    }
    // Makes locked() false for the special shaker, so its drags and releases count from here on; a
    // plain shaker is never locked.
    SpecialSweeterAdded = true;
    // Switched off only once really picked: a press on the locked special shaker that no reward follows
    // must not leave the others dead.
    for (const auto& other : SweetsToInactive) {
        if (other) {
            other->SwitchOff();
        }
    }
    if (!SweeterFinalPos) {
        return;
    }
    engine::Tweens& tweens = runtime().tweens();
    // A new flight replaces one under way, so a return still running cannot pull the shaker back.
    tweens.kill(transform());
    tweens.rotateLocal(transform(), FinalRotationValue, kRotationSeconds);
    // Arrival hangs on the move, not on the turn: with the default TransitionSpeed of 0.5 s,
    // pouring may begin while the 1 s rotation still has 0.5 s to run.
    tweens.move(transform(), SweeterFinalPos->transform().position(), TransitionSpeed)
        .onComplete([self = engine::Ref<Sweeter>(this)] {
            if (self) {
                self->SweeterAnimationFinished();
            }
        });
}

void Sweeter::onPointerDrag() {
    PancakeLevelManager* level = PancakeLevelManager::Instance.get();
    if (level) {
        SetButtonPanelActive(level->returnButton, false);
        SetButtonPanelActive(level->nextButton, false);
    }
    if (locked()) {
        return;
    }
    isMouseDown = true;
    if (arrived && !IsPointerOverUIObject()) {
        // Stays set between drag frames, so a pointer held still goes on pouring until the
        // release.
        CanInstantiate = true;
        UpdatePosition();
    }
}

void Sweeter::onPointerUp() {
    // Cleared ahead of the checks, so a release over the UI stops new bursts too; one already in
    // its 0.3 s wait still drops its pieces.
    CanInstantiate = false;
    if (locked() || !runtime().input().pointerReleasedThisFrame() || IsPointerOverUIObject() ||
        !isMouseDown) {
        return;
    }
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        level->FinishSweetingStage();
    }
    isMouseDown = false;
}

void Sweeter::TaskOnClick() {
    if (SweeterInitialPos) {
        engine::Tweens& tweens = runtime().tweens();
        const engine::Transform& rest = SweeterInitialPos->transform();
        tweens.kill(transform());
        tweens.rotateLocal(transform(), {0.0f, 0.0f, rest.eulerAngles().z}, kReturnSeconds);
        tweens.move(transform(), rest.position(), kReturnSeconds);
    }
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        SetButtonPanelActive(level->returnButton, false);
        SetButtonPanelActive(level->nextButton, true);
    }
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->StopLoopingOption();
        sfx->StopSoundEffect();
    }
}

void Sweeter::Relock() {
    if (!IsSpecialSweeter) {
        return;
    }
    SpecialSweeterAdded = false;
    arrived = false;
    isMouseDown = false;
    CanInstantiate = false;
    if (SweeterInitialPos) {
        const engine::Transform& rest = SweeterInitialPos->transform();
        // A flight still running would go on moving the shaker after it is put in place below.
        runtime().tweens().kill(transform());
        transform().setPosition(rest.position());
        transform().setLocalEulerAngles({0.0f, 0.0f, rest.eulerAngles().z});
    }
    show(rewardAdBtn, true);
}

// Reaches only pieces parented to Holder; with no Holder set, burst passes no parent and nothing
// is cleared here.
void Sweeter::ClearChildren() {
    if (!Holder) {
        return;
    }
    // Listed first: destroying while walking the children would skip some.
    const std::vector<engine::Transform*> pieces = Holder->transform().children();
    for (engine::Transform* piece : pieces) {
        piece->gameObject().destroy();
    }
}

// Bursts overlap: each waits 0.3 s but a new one may start every 0.2 s, so those begun at 0 and
// 0.2 s drop at 0.3 and 0.5 s.
void Sweeter::InstantiateSweet() {
    startTask(burst());
}

bool Sweeter::UpdatePosition() {
    const PlaneDragBounds bounds{MinPosX, MaxPosX, MinPosZ, MaxPosZ};
    return PlaneDrag(transform(), pointerPosition(), DragSpeed, bounds, lastMousePos);
}

void Sweeter::SweeterAnimationFinished() {
    arrived = true;
}

bool Sweeter::IsPointerOverUIObject() const {
    return game::IsPointerOverUIObject(runtime());
}

engine::Vec2 Sweeter::pointerPosition() const {
    return DragPointer(runtime());
}

engine::Task Sweeter::burst() {
    co_await engine::waitSeconds(kBurstDelaySeconds);
    // The shake sound and its pulse only when the channel is free, so they never cut another effect.
    SFXManager* sfx = SFXManager::Instance.get();
    if (!sfx || !sfx->AudioSource.isPlaying()) {
        if (sfx) {
            sfx->PlaySoundEffect(kShakeSound);
        }
        if (HapticsManager* haptics = HapticsManager::Instance.get()) {
            haptics->HapticPulse(engine::HapticEffect::SoftImpact);
        }
    }
    if (SweetsTemplates.empty()) {
        co_return;
    }
    engine::Transform* holder = Holder ? &Holder->transform() : nullptr;
    for (const auto& point : SpawnPoints) {
        if (!point) {
            continue;
        }
        // Drawn anew for each point, so one burst can mix variants; the point's position is read
        // now, after the wait, not when the burst began.
        randomTemplate = engine::Random::range(0, static_cast<int>(SweetsTemplates.size()));
        scene().instantiate(SweetsTemplates[static_cast<std::size_t>(randomTemplate)],
                            point->transform().position(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), holder);
    }
}

}  // namespace game
