/*
 * Draws a sprite on every enable, so a reused object can change its look; consecutive draws may
 * repeat the same sprite.
 */
#include "presentation/random_sprite.hpp"

#include "platform/core/random.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void RandomSprite::onEnable() {
    if (!image) {
        warnMissingReference(*this, "RandomSprite", "image");
        return;
    }
    if (images.empty()) {
        warnMissingReference(*this, "RandomSprite", "images");
        return;
    }
    image->setSprite(images[engine::Random::range(0, static_cast<int>(images.size()))]);
}

}  // namespace game
