#pragma once

#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/scene.hpp"

namespace game {

// The controller opens it by this name.
inline constexpr const char* kStoreSceneName = PancakeLevelManager::kStoreSceneName;
inline constexpr int kStoreSceneIndex = 1;

// Builds the store scene: the diner seen from inside with its shop (catalogues, balance, back button), the
// two save holders on the kitchen's initial record, sound and haptics.
void BuildStoreScene(engine::Scene& scene);

}  // namespace game
