#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Shows `frame` while a press on its button is held, if the button on the same object is interactable;
// logs "Button pressed!" and "Button released!" either way. The frame is also hidden when the button is
// hidden mid-press, since that press then never reports its release here.
class ChangeHighlightedFrame : public engine::Component {
public:
    engine::Ref<engine::GameObject> frame;

    void onPointerDown() override;
    void onPointerUp() override;
    void onDisable() override;
};

}  // namespace game
