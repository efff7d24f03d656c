#pragma once

#include <string_view>

#include "platform/core/component.hpp"

namespace game {

// Logs that a reference the scene should have set is missing, naming the component, its object and the
// field to set. Components that cannot work without the reference call this and then do nothing.
void warnMissingReference(const engine::Component& component, std::string_view componentName,
                          std::string_view field);

}  // namespace game
