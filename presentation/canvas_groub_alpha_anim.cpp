/*
 * Fades a canvas group with one frame task at a time: FadeIn and FadeOut choose the task,
 * startFade replaces the running one through the stored handle, and the task writes a blended
 * alpha each frame.
 */
#include "presentation/canvas_groub_alpha_anim.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void CanvasGroubAlphaAnim::onEnable() {
    if (!canvasGroup) {
        canvasGroup = getComponent<engine::CanvasGroup>();
    }
    FadeIn();
}

void CanvasGroubAlphaAnim::FadeIn() {
    startFade(AlphaFade(0, 1));
}

void CanvasGroubAlphaAnim::FadeOut(bool disappear) {
    startFade(disappear ? AlphaFadeDisappear(1, 0) : AlphaFade(1, 0));
}

void CanvasGroubAlphaAnim::startFade(engine::Task fade) {
    // Stops the old fade before anything else; two running together would both write the alpha
    // every frame.
    fadeTask.stop();
    if (!canvasGroup) {
        warnMissingReference(*this, "CanvasGroubAlphaAnim", "canvasGroup");
        return;
    }
    fadeTask = startTask(std::move(fade));
}

engine::Task CanvasGroubAlphaAnim::AlphaFade(float from, float to) {
    for (Phase phase(timeAll); phase.runningThroughEnd();) {
        setAlpha(blend(from, to, phase.advance(time().unscaledDeltaTime())));
        co_await engine::nextFrame();
    }
    // Writes the end value itself, so the group finishes exactly there whatever the last blend
    // gave.
    setAlpha(to);
}

engine::Task CanvasGroubAlphaAnim::AlphaFadeDisappear(float from, float to) {
    for (Phase phase(timeAll); phase.runningThroughEnd();) {
        setAlpha(blend(from, to, phase.advance(time().unscaledDeltaTime())));
        co_await engine::nextFrame();
    }
    setAlpha(to);
    // Deactivates only after the final alpha is set. Activating the object again runs onEnable,
    // which fades the group back in.
    gameObject().setActive(false);
}

void CanvasGroubAlphaAnim::setAlpha(float alpha) {
    if (canvasGroup) {
        canvasGroup->setAlpha(alpha);
    }
}

}  // namespace game
