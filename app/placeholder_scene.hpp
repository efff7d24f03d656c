#pragma once

#include "platform/core/scene_manager.hpp"

namespace app {

// Stands in for the game's scenes until they are built: one scene, "Placeholder", at build index 0, whose
// only object logs once that it runs. Registers nothing else.
void registerPlaceholderScenes(engine::SceneManager& scenes);

}  // namespace app
