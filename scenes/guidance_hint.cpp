/*
 * Turns the step's change from off to on into one showing of the card, which OK or Done then ends
 * until the next such change.
 */
#include "scenes/guidance_hint.hpp"

namespace game {

void GuidanceHint::update() {
    if (!Card || !Step) {
        return;
    }
    const bool on = Step();
    if (on && !stepWasOn) {
        finished = false;
        Card->setActive(true);
    }
    stepWasOn = on;
    // The OK button hides the card itself.
    if (on && !Card->activeSelf()) {
        finished = true;
    }
    if (on && !finished && Done && Done()) {
        finished = true;
    }
    if (!on || finished) {
        Card->setActive(false);
    }
}

}  // namespace game
