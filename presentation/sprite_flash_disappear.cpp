/*
 * Enabling starts a task that plays timed colour fades one after another, each driven by its own
 * Phase and writing one colour per frame. With the default count the fades take at least 4 * 0.8 +
 * 0.5 = 3.7 s.
 */
#include "presentation/sprite_flash_disappear.hpp"

#include "platform/core/time.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void SpriteFlashDisappear::onEnable() {
    if (!spriteRenderer) {
        warnMissingReference(*this, "SpriteFlashDisappear", "spriteRenderer");
        return;
    }
    startTask(Flashesprite());
}

engine::Task SpriteFlashDisappear::Flashesprite() {
    struct Fade {
        engine::Color from;
        engine::Color to;
        float length;
    };
    const engine::Color halfWhite{1, 1, 1, 0.5f};
    // The second half starts at the colour where the first ends, so flashes join without a jump.
    const Fade flash[2] = {{engine::Color::white, halfWhite, 0.4f}, {halfWhite, engine::Color::white, 0.4f}};
    const Fade out{engine::Color::white, engine::Color::clear, 0.5f};
    // The count is checked before each flash, so a count of 0 goes straight to the fade out.
    for (int flashes = 0; flashes < flashesCount; ++flashes) {
        for (const Fade& half : flash) {
            // A fresh Phase per half drops any overshoot: with deltas of 0.25 s, t is 0.625 and
            // then 1, giving alpha 0.6875 and then 0.5.
            for (Phase phase(half.length); phase.running();) {
                const float t = phase.advance(time().deltaTime());
                // Tested every frame because the renderer can be destroyed during a wait; the
                // timing runs on regardless.
                if (spriteRenderer) {
                    spriteRenderer->setColor(blend(half.from, half.to, t));
                }
                co_await engine::nextFrame();
            }
        }
    }
    for (Phase phase(out.length); phase.running();) {
        const float t = phase.advance(time().deltaTime());
        if (spriteRenderer) {
            spriteRenderer->setColor(blend(out.from, out.to, t));
        }
        co_await engine::nextFrame();
    }
}

}  // namespace game
