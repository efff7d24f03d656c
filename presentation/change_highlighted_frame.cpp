/*
 * Turns the pointer callbacks of the own object into showing and hiding a separate frame object.
 */
#include "presentation/change_highlighted_frame.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"

namespace game {

void ChangeHighlightedFrame::onPointerDown() {
    const auto* button = getComponent<engine::Button>();
    if (button && button->isInteractable() && frame) {
        frame->setActive(true);
    }
    engine::Log::info("Button pressed!");
}

void ChangeHighlightedFrame::onPointerUp() {
    // Does not ask whether the button is interactable, so one switched off during the press still
    // gets its frame hidden.
    if (frame) {
        frame->setActive(false);
    }
    engine::Log::info("Button released!");
}

void ChangeHighlightedFrame::onDisable() {
    if (frame) {
        frame->setActive(false);
    }
}

}  // namespace game
