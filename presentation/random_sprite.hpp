#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace game {

// Gives `image` one of `images`, picked uniformly each time the object is shown. With no renderer or an
// empty list it logs a warning and changes nothing.
class RandomSprite : public engine::Component {
public:
    std::vector<engine::Sprite> images;
    engine::Ref<engine::SpriteRenderer> image;

    void onEnable() override;
};

}  // namespace game
