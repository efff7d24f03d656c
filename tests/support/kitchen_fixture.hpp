#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kitchen/pancake_level_manager.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_system.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/scene_test.hpp"

namespace game::testing {

// The kitchen scene as the game starts it, with a UI system, fake devices and presses on UI elements.
class KitchenFixture : public engine::testing::SceneTest<GameHarness> {
protected:
    static constexpr engine::Vec2 kScreen{540, 960};

    KitchenFixture() {
        ui_ = &harness_.runtime().addSystem(std::make_unique<engine::UiSystem>(harness_.runtime()));
        // The kitchen's tools and pieces are bodies and colliders, as in the app.
        harness_.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        // The front end's default window, so the camera sees what a player sees.
        ui_->setWindowSize(kScreen);
        engine::RenderSettings::of(harness_.runtime()).setScreenSize(kScreen);
        registerGameScenes(harness_.runtime().sceneManager());
    }

    void start() {
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
    }

    engine::UiSystem* ui_ = nullptr;
    PancakeLevelManager* level_ = nullptr;
};

}  // namespace game::testing
