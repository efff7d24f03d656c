#pragma once

#include "platform/core/scene_manager.hpp"

namespace game {

// Registers the game's scenes with their build indices; the kitchen is index 0. Call once, before the
// first scene loads.
void registerGameScenes(engine::SceneManager& scenes);

}  // namespace game
