/*
 * Derives an element's state from its own flags, the canvas groups above it and the pointer, and
 * shows it as a tint on the target graphic. Changes of flag, target or pointer state refresh the
 * tint at once; new colours or a changed group show at the next refresh.
 */
#include "platform/ui/selectable.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    refreshTint();
}

bool Selectable::isInteractable() const {
    return interactable_ && enabled() && !destroyed() && CanvasGroup::interactableAt(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* set = targetGraphic_.get()) {
        return set;
    }
    return getComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old target may be the fallback Graphic on this object; it loses its tint too.
    if (Graphic* old = targetGraphic(); old && old != graphic) {
        old->setTint(Color::white);
    }
    targetGraphic_.reset(graphic);
    refreshTint();
}

Selectable::State Selectable::state() const {
    // Disabled outranks a held press, which outranks hovering.
    if (!isInteractable()) {
        return State::Disabled;
    }
    if (pressedOver_) {
        return State::Pressed;
    }
    return hovered_ ? State::Highlighted : State::Normal;
}

void Selectable::onDisable() {
    hovered_ = false;
    pressedOver_ = false;
    if (Graphic* g = targetGraphic()) {
        // Set directly, because state() reports Disabled once enabled() is false.
        g->setTint(colors_.normal);
    }
}

void Selectable::setPointerState(bool hovered, bool pressedOver) {
    hovered_ = hovered;
    pressedOver_ = pressedOver;
    refreshTint();
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic();
    if (!g) {
        return;
    }
    switch (state()) {
        case State::Normal:
            g->setTint(colors_.normal);
            break;
        case State::Highlighted:
            g->setTint(colors_.highlighted);
            break;
        case State::Pressed:
            g->setTint(colors_.pressed);
            break;
        case State::Disabled:
            g->setTint(colors_.disabled);
            break;
    }
}

}  // namespace engine
