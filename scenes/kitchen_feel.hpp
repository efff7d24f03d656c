#pragma once

#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "presentation/camera_follow.hpp"
#include "presentation/camera_shake.hpp"
#include "scenes/customer_reaction.hpp"
#include "scenes/screen_flash.hpp"
#include "scenes/status_line.hpp"

namespace game {

// How the kitchen answers the moments of its cycle (the controller's cues): the camera rides up with a
// good toss, and jolts at a burnt flip or an angry verdict; the screen's edges flash red at a burnt flip
// and gold as coins come in, when the coin pill glows too; a line says what goes on while the player
// waits; the head customer answers the plate. Changes no rule of the game. A shake waits for no camera
// move of the controller's: it is left out while one runs, since it puts the camera back where it began.
class KitchenFeel : public engine::Component {
public:
    engine::Ref<PancakeLevelManager> Level;
    engine::Ref<CameraShake> Shake;
    engine::Ref<CameraFollow> Follow;
    engine::Ref<ScreenFlash> Flash;
    // Plays (fades in and out, then hides) each time it is shown.
    engine::Ref<engine::GameObject> CoinGlow;
    engine::Ref<StatusLine> Status;
    engine::Ref<CustomerReaction> Reaction;

    void start() override;
    void OnCue(KitchenCue cue);

private:
    bool cameraMoving() const;
    void shake(bool hard);
    void flash(bool gold);
};

}  // namespace game
