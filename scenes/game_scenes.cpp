/*
 * Hands the scene manager a name, an index and a builder function for the kitchen and for the
 * store.
 */
#include "scenes/game_scenes.hpp"

#include "scenes/kitchen_scene.hpp"
#include "scenes/store_scene.hpp"

namespace game {

void registerGameScenes(engine::SceneManager& scenes) {
    scenes.registerScene(kKitchenSceneName, kKitchenSceneIndex,
                         [](engine::Scene& scene) { BuildKitchenScene(scene); });
    scenes.registerScene(kStoreSceneName, kStoreSceneIndex, BuildStoreScene);
}

}  // namespace game
