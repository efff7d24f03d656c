#include "kitchen/syrup_drop.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {

void SyrupDrop::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag(kPancakeTag)) {
        landed_ = true;
    }
}

void SyrupDrop::update() {
    if (!landed_) {
        return;
    }
    setEnabled(false);
    engine::Transform* picture = transform().child(0);
    if (!picture) {
        return;
    }
    engine::Tweens& tweens = runtime().tweens();
    const engine::Vec3 scale = picture->localScale();
    tweens.scale(*picture, {scale.x * Spread, scale.y, scale.z * Spread}, SpreadSeconds);
    // The sink is in world units; the drop's own height scale turns it into the picture's local units.
    const float height = std::max(transform().lossyScale().y, 1e-4f);
    tweens.moveLocal(*picture, picture->localPosition() - engine::Vec3(0.0f, Settle / height, 0.0f),
                     SpreadSeconds);
}

}  // namespace game
