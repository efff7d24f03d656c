#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace app {

// The class name of a component as the code spells it, without its namespace ("CameraShake").
std::string ComponentTypeName(const engine::Component& component);

// One JSON object per line for every object of the loaded scenes, survivors of scene loads first and
// then the active scene, each in creation order: "path" (the names from its root down, joined by "/"),
// "active" (in the hierarchy), "components" (their type names, in the order they were added) and
// "position" (world, three numbers). Objects destroyed this frame are left out.
std::string SceneDumpLines(engine::Runtime& runtime);

}  // namespace app
