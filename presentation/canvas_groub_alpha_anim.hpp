#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/ui/canvas_group.hpp"

namespace game {

// Fades a canvas group's alpha over timeAll seconds of real time (so panels fade while the game is
// paused). Each enable fades the group in from 0, whatever its alpha was. A new fade takes over from one
// still running, so the last call decides where the group ends. Without a group (here or on its own
// object) it logs a warning and fades nothing.
class CanvasGroubAlphaAnim : public engine::Component {
public:
    float timeAll = 0.5f;
    // Taken from the own object on enable when unset.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Fades from 0 to 1.
    void FadeIn();
    // Fades from 1 to 0; with disappear the object is deactivated at the end, otherwise it stays active.
    void FadeOut(bool disappear);
    // The group it animates; nullptr when it has none.
    engine::CanvasGroup* ReturnCanvasGroup() const { return canvasGroup.get(); }

    void onEnable() override;

private:
    engine::Task AlphaFade(float from, float to);
    engine::Task AlphaFadeDisappear(float from, float to);
    void startFade(engine::Task fade);
    void setAlpha(float alpha);

    engine::TaskHandle fadeTask;
};

}  // namespace game
