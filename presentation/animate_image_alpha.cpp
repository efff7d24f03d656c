/*
 * Runs both fades as one frame task started on enable: each pass blends a colour pair by a clock
 * fed with unscaled time, writes it to the image and waits for the next frame.
 */
#include "presentation/animate_image_alpha.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void AnimateImageAlpha::onEnable() {
    if (!image) {
        warnMissingReference(*this, "AnimateImageAlpha", "image");
        return;
    }
    startTask(AnimateImageA());
}

engine::Task AnimateImageAlpha::AnimateImageA() {
    const engine::Color fades[2][2] = {{engine::Color::clear, engine::Color::white},
                                       {engine::Color::white, engine::Color::clear}};
    for (const auto& fade : fades) {
        for (Phase phase(timeTo); phase.running();) {
            const float t = phase.advance(time().unscaledDeltaTime());
            // Tested again after every wait, since the reference can go empty while the task is
            // suspended; the clock runs on regardless.
            if (image) {
                image->setColor(blend(fade[0], fade[1], t));
            }
            co_await engine::nextFrame();
        }
    }
    // Comes last, so the next activation reaches onEnable and starts a new run.
    gameObject().setActive(false);
}

}  // namespace game
