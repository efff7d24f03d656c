#pragma once

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace game {

// Scrolls the main texture of meshRenderer's own material copy at `speed` texture units per second of
// game time; the offset grows without bound (the texture is expected to wrap). Without a renderer it
// logs a warning at start and does nothing.
class TextureOfssetAnim : public engine::Component {
public:
    engine::Vec2 speed{0, 0};
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void start() override;
    void update() override;

private:
    engine::Vec2 currentSpeed{0, 0};
};

}  // namespace game
