#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace game {

// On each enable, flashes a sprite flashesCount times between opaque and half-transparent white (0.4 s
// each way), then fades it out to transparent black over 0.5 s, on game time (it stands still while the
// game is paused). The object stays active, its sprite invisible. Without a sprite renderer it logs a
// warning and does nothing.
class SpriteFlashDisappear : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    int flashesCount = 4;

    void onEnable() override;

private:
    engine::Task Flashesprite();
};

}  // namespace game
