/*
 * Switches the parent object, not the button itself; an empty button or a missing parent ends
 * without effect.
 */
#include "kitchen/button_panel.hpp"

#include "platform/core/game_object.hpp"

namespace game {

void SetButtonPanelActive(const engine::Ref<engine::Button>& button, bool active) {
    if (!button) {
        return;
    }
    if (engine::Transform* panel = button->gameObject().transform().parent()) {
        panel->gameObject().setActive(active);
    }
}

}  // namespace game
