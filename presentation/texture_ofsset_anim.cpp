/*
 * Accumulates a texture offset from frame deltas and writes it to the material every frame.
 */
#include "presentation/texture_ofsset_anim.hpp"

#include "platform/core/time.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void TextureOfssetAnim::start() {
    if (!meshRenderer) {
        warnMissingReference(*this, "TextureOfssetAnim", "meshRenderer");
    }
}

void TextureOfssetAnim::update() {
    if (!meshRenderer) {
        return;
    }
    // Accumulating lets speed change midway without a jump in the texture.
    currentSpeed += speed * time().deltaTime();
    meshRenderer->material().mainTextureOffset = currentSpeed;
}

}  // namespace game
