#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/color.hpp"
#include "presentation/damage_image_effect.hpp"

namespace game {

// Flashes the screen's edges, red for a mishap or gold for a reward, through the DamageImageEffect of a
// full-screen image. That effect ends just short of clear, so the edges are cleared for good once a flash
// is over.
class ScreenFlash : public engine::Component {
public:
    engine::Ref<DamageImageEffect> Effect;

    void Damage();
    void Gold();
    void update() override;

private:
    void cleared();
    double over = -1.0;
};

// A canvas over the scene's other canvases, under `parent` (the scene root when null), with the flash:
// each of its two halves lasts `seconds`, at the colours given.
ScreenFlash& BuildScreenFlash(engine::Scene& scene, engine::Transform* parent, float seconds,
                              engine::Color damage, engine::Color gold);

}  // namespace game
