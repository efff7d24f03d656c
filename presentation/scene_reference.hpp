#pragma once

#include <string_view>

#include "platform/core/component.hpp"

namespace game {

// Logs that a reference the scene should have set is missing, naming the component, its object and the
// field to set. Components that cannot work without the reference call this and then do nothing.
void warnMissingReference(const engine::Component& component, std::string_view componentName,
                          std::string_view field);
// Logs that a component needs another one on its own object; `needed` carries its article ("a Camera").
void warnMissingComponent(const engine::Component& component, std::string_view componentName,
                          std::string_view needed);

}  // namespace game
