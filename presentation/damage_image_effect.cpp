/*
 * Both effects pass their colour pair to flash, which resets the shared clock, makes sure there is
 * an image and starts a task that blends there and back.
 */
#include "presentation/damage_image_effect.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void DamageImageEffect::start() {
    findImage();
}

void DamageImageEffect::DamageEffect() {
    flash(colorTranspaarent, myColor);
}

void DamageImageEffect::GoldEffect() {
    flash(colorTranspaarent2, myColor2);
}

void DamageImageEffect::flash(engine::Color first, engine::Color second) {
    currentTime = 0;
    if (!findImage()) {
        warnMissingReference(*this, "DamageImageEffect", "myimage");
        return;
    }
    startTask(TakeDamageEffect(first, second));
}

// Fills an empty reference from the own object and reports whether an image is now known; a wired
// image is left alone.
bool DamageImageEffect::findImage() {
    if (!myimage) {
        myimage = getComponent<engine::UiImage>();
    }
    return static_cast<bool>(myimage);
}

// Set first: the colour of this frame's clock, then the clock moves on; the last colour shown is just
// short of `first`.
engine::Task DamageImageEffect::TakeDamageEffect(engine::Color first, engine::Color second) {
    const engine::Color phases[2][2] = {{first, second}, {second, first}};
    for (const auto& phase : phases) {
        while (currentTime < duration) {
            if (myimage) {
                // With duration 0.2 and a clock of 0.15 the blend stands at 0.75. A duration of 0
                // or less never enters the loop, so no colour is written.
                myimage->setColor(blend(phase[0], phase[1], engine::clamp01(currentTime / duration)));
            }
            currentTime += time().deltaTime();
            co_await engine::nextFrame();
        }
        // Without this reset the way back would find the clock already past duration and be
        // skipped.
        currentTime = 0;
    }
}

}  // namespace game
