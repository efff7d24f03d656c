/*
 * Takes the plate through the syrup and topping stages and sends it to the customer. The choice
 * made in a stage is kept in a Picked field, cleared as the stage opens, and becomes the Current
 * one when the stage is left; the judgement and the payout read the Current one. ToReturn arms
 * canReturnSweeter, and ReturnSweeter acts only while it is set.
 */
#include "kitchen/button_panel.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "kitchen/text_effect.hpp"
#include "platform/core/show.hpp"
#include "platform/runtime/runtime.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

constexpr int kStageClosedSound = 10;
constexpr float kPlatesShrinkSeconds = 0.5f;

}  // namespace

void PancakeLevelManager::StartSyrupState() {
    PickedSyrup = {};
    show(SyrupStage, true);
}

void PancakeLevelManager::FinishSyrupState() {
    currentState = State::SweetingState;
    // With nothing picked this clears CurrentSyrup, so the last plate's syrup cannot count for
    // this one.
    CurrentSyrup = PickedSyrup;
    PickedSweeter = {};
    show(SyrupStage, false);
    show(SweetsStage, true);
}

void PancakeLevelManager::FinishSweetingStage() {
    SetButtonPanelActive(nextButton, false);
    ToReturn();
}

void PancakeLevelManager::ToReturn() {
    if (Sweeter* sweeter = CurrentSweeter.get()) {
        for (const auto& other : sweeter->SweetsToInactive) {
            if (other) {
                other->SwitchOn();
            }
        }
        sweeter->arrived = false;
        sweeter->TaskOnClick();
    }
    SetButtonPanelActive(nextButton, true);
    SetButtonPanelActive(returnButton, false);
    canReturnSweeter = true;
    CanAddSweets = true;
    if (CurrentSweeter) {
        CurrentSweeter->CanInstantiate = false;
    }
    if (nextButton) {
        // The listener holds a reference it can test, so a press after the manager is gone does
        // nothing.
        nextButton->addListener([self = engine::Ref<PancakeLevelManager>(this)] {
            if (self) {
                self->ReturnSweeter();
            }
        });
    }
}

void PancakeLevelManager::ReturnSweeter() {
    // The flag is lowered once the plate is on its way, so further presses do nothing until
    // ToReturn raises it again.
    if (!canReturnSweeter) {
        return;
    }
    CurrentSweeter = PickedSweeter;
    if (Sweeter* sweeter = CurrentSweeter.get()) {
        sweeter->SpecialSweeterAdded = false;
        sweeter->arrived = false;
    }
    show(OrderNoteCanvas, false);
    DiableSweetingStage();
    for (const auto& plate : Plates) {
        if (plate) {
            runtime().tweens().scale(plate->transform(), engine::Vec3(0.0f), kPlatesShrinkSeconds);
        }
    }
    startTask(ReturnToCustomer());
    canReturnSweeter = false;
    cue(KitchenCue::PlateSent);
}

void PancakeLevelManager::DiableSweetingStage() {
    show(SweetsStage, false);
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->PlaySoundEffect(kStageClosedSound);
    }
    if (TextEffect) {
        TextEffect->PlayEffect();
    }
    if (ConfettiBlast) {
        ConfettiBlast->play();
    }
}

}  // namespace game
