#include "platform/ui/button.hpp"

namespace engine {

void Button::addListener(std::function<void()> listener) {
    if (listener) {
        listeners_.push_back(std::move(listener));
    }
}

void Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) {
        return;
    }
    // A copy: listeners may add listeners or destroy this button's object.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        listener();
    }
}

void Button::pressEnded(bool releasedOver) {
    if (releasedOver) {
        click();
    }
}

}  // namespace engine
