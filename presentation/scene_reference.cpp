/*
 * Builds the warnings that components share for incomplete scene setup, so their wording stays
 * uniform.
 */
#include "presentation/scene_reference.hpp"

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace game {

void warnMissingReference(const engine::Component& component, std::string_view componentName,
                          std::string_view field) {
    // The views are turned into strings because they cannot be joined with + directly. A result
    // reads: PinchZoom on 'Main' needs a Camera on its object.
    engine::Log::warning(std::string(componentName) + " on '" + component.gameObject().name() + "' has no " +
                         std::string(field) + ": set it in the scene");
}

void warnMissingComponent(const engine::Component& component, std::string_view componentName,
                          std::string_view needed) {
    engine::Log::warning(std::string(componentName) + " on '" + component.gameObject().name() + "' needs " +
                         std::string(needed) + " on its object");
}

}  // namespace game
