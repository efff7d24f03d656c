#pragma once

#include <memory>
#include <optional>

#include "platform/physics/physics_world.hpp"
#include "platform/physics/pointer_dispatcher.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/game_harness.hpp"

namespace game::testing {

// A game harness set up as the app runs the kitchen's hand-held tools: the UI system first, then physics
// and the pointer hooks on colliders through the main camera, which presses on the UI never reach. The
// window is the default 540 x 960.
class ToolsHarness : public GameHarness {
public:
    static constexpr engine::Vec2 kWindow{540.0f, 960.0f};

    ToolsHarness()
        : ui_(runtime().addSystem(std::make_unique<engine::UiSystem>(runtime()))),
          physics_(runtime().addSystem(std::make_unique<engine::PhysicsWorld>())) {
        runtime().addSystem(std::make_unique<engine::PointerDispatcher>(
            physics_, [this](engine::Vec2 screen) -> std::optional<engine::Ray> {
                const engine::Camera* camera = engine::Camera::main(runtime());
                return camera ? std::optional(camera->screenPointToRay(screen)) : std::nullopt;
            }));
        ui_.setWindowSize(kWindow);
        engine::RenderSettings::of(runtime()).setScreenSize(kWindow);
    }

    engine::UiSystem& ui() { return ui_; }
    engine::PhysicsWorld& physics() { return physics_; }

    // Where the main camera shows a world point, in pixels from the bottom left.
    engine::Vec2 screenOf(const engine::Vec3& world) {
        const engine::Camera* camera = engine::Camera::main(runtime());
        return camera ? engine::Vec2(camera->worldToScreenPoint(world)) : engine::Vec2(0.0f);
    }

private:
    engine::UiSystem& ui_;
    engine::PhysicsWorld& physics_;
};

}  // namespace game::testing
