/*
 * Enabling checks for the mesh renderer and starts a task that recolours its material once per
 * frame, with Phase turning frame deltas into blend progress.
 */
#include "presentation/lerp_mat_color.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

namespace {
constexpr float kLength = 0.4f;
}  // namespace

void LerpMatColor::onEnable() {
    if (!getComponent<engine::MeshRenderer>()) {
        warnMissingComponent(*this, "LerpMatColor", "a MeshRenderer");
        return;
    }
    startTask(LerpColor());
}

engine::Task LerpMatColor::LerpColor() {
    // The first step runs without the test; the rest while the counter is short of the length.
    Phase phase(kLength);
    do {
        const float t = phase.advance(time().deltaTime());
        // Looked up again on every step, because the renderer may be gone after a wait. A first
        // delta of 0.1 s gives t = 0.25, so all four channels become 0.25.
        if (auto* renderer = getComponent<engine::MeshRenderer>()) {
            renderer->material().color = blend(engine::Color::clear, engine::Color::white, t);
        }
        co_await engine::nextFrame();
    } while (phase.running());
    // Runs one frame after the last step and sets the end colour outright.
    if (auto* renderer = getComponent<engine::MeshRenderer>()) {
        renderer->material().color = engine::Color::white;
    }
}

}  // namespace game
