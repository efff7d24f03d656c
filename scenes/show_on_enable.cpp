#include "scenes/show_on_enable.hpp"

namespace game {

void ShowOnEnable::onEnable() {
    for (const auto& object : Objects) {
        if (object) {
            // Off first, so an effect still running starts over.
            object->setActive(false);
            object->setActive(true);
        }
    }
}

}  // namespace game
