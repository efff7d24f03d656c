/*
 * Registers a scene through a callback, which puts one object into the scene it is handed and
 * gives it a component whose start() writes a log line.
 */
#include "app/placeholder_scene.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"

namespace app {
namespace {

class PlaceholderNotice : public engine::Component {
public:
    void start() override { engine::Log::info("Placeholder scene running: the kitchen is not built yet"); }
};

}  // namespace

void registerPlaceholderScenes(engine::SceneManager& scenes) {
    scenes.registerScene("Placeholder", 0, [](engine::Scene& scene) {
        scene.createObject("PlaceholderNotice").addComponent<PlaceholderNotice>();
    });
}

}  // namespace app
