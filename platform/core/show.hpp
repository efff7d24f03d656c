#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace engine {

// Switches a referenced object on or off. Scene references are often optional, so an unset or destroyed
// reference is left alone rather than checked at every call.
inline void show(const Ref<GameObject>& object, bool visible) {
    if (object) {
        object->setActive(visible);
    }
}

}  // namespace engine
