#include "kitchen/draggable_syrup.hpp"

#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// A bottle under a camera looking straight down; its emitter is a separate object, put on the spout.
TEST(DraggableSyrup, ThePressAndEveryDragFrameKeepTheEmitterOnTheSpoutAsTheBottleMoves) {
    testing::ToolsHarness harness;
    DraggableSyrup* bottle = nullptr;
    harness.load([&](engine::Scene& scene) {
        engine::GameObject& camera = scene.createObject("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0.0f, 10.0f, 0.0f});
        camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
        camera.addComponent<engine::Camera>();
        engine::GameObject& object = scene.createObject("Bottle");
        object.addComponent<engine::BoxCollider>(Vec3(0.5f));
        engine::GameObject& spout = scene.createObject("Spout", &object.transform());
        spout.transform().setLocalPosition({0.3f, 0.0f, 0.0f});
        bottle = &object.addComponent<DraggableSyrup>();
        bottle->PouringPoint = spout;
        bottle->Emitter = scene.createObject("Emitter");
        bottle->DragSpeed = 0.01f;
        bottle->MinPosX = -1.0f;
        bottle->MaxPosX = 1.0f;
        bottle->MinPosZ = -1.0f;
        bottle->MaxPosZ = 1.0f;
    });
    const Vec2 at = harness.screenOf(Vec3(0.0f));
    harness.press(at);
    harness.step();
    EXPECT_LT(glm::length(bottle->Emitter->transform().position() - Vec3(0.3f, 0.0f, 0.0f)), 1e-4f);
    harness.move(at + Vec2(-50.0f, 0.0f));
    harness.step();
    harness.step();
    EXPECT_LT(glm::length(bottle->transform().position() - Vec3(0.5f, 0.0f, 0.0f)), 1e-4f);
    // The emitter goes to the spout before the drag moves the bottle, so it trails by one frame.
    EXPECT_LT(glm::length(bottle->Emitter->transform().position() - Vec3(0.8f, 0.0f, 0.0f)), 1e-4f);
}

}  // namespace
}  // namespace game
