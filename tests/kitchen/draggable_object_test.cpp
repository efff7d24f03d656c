/*
 * Presses on a box, moves the pointer twice, and reads the box's position and the number of log
 * lines holding its parent's name to tell what each frame did.
 */
#include "kitchen/draggable_object.hpp"

#include <gtest/gtest.h>

#include "platform/physics/collider.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// A camera looking straight down on a box that may go 0.5 either way in x and z.
TEST(DraggableObject, APressAndItsDragMoveItByThePlaneDragAndLogItsParentsName) {
    testing::ToolsHarness harness;
    DraggableObject* dragged = nullptr;
    harness.load([&](engine::Scene& scene) {
        engine::GameObject& camera = scene.createObject("Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0.0f, 10.0f, 0.0f});
        camera.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
        camera.addComponent<engine::Camera>();
        engine::GameObject& holder = scene.createObject("Tray");
        engine::GameObject& box = scene.createObject("Box", &holder.transform());
        box.addComponent<engine::BoxCollider>(Vec3(0.5f));
        dragged = &box.addComponent<DraggableObject>();
        dragged->DragSpeed = 0.01f;
        dragged->MinPosX = -0.5f;
        dragged->MaxPosX = 0.5f;
        dragged->MinPosZ = -0.5f;
        dragged->MaxPosZ = 0.5f;
    });
    const Vec2 at = harness.screenOf(Vec3(0.0f));
    harness.press(at);
    harness.step();
    EXPECT_EQ(harness.log().count("Tray"), 1);
    harness.move(at + Vec2(-20.0f, 30.0f));
    harness.step();
    // With DragSpeed 0.01 the pointer offset (-20, 30) becomes +0.2 in x and -0.3 in z, so both
    // axes run against the pointer.
    EXPECT_LT(glm::length(dragged->transform().position() - Vec3(0.2f, 0.0f, -0.3f)), 1e-4f);
    harness.move(at + Vec2(-80.0f, 30.0f));
    harness.step();
    // An offset of -80 asks for x = 0.8, beyond MaxPosX. The move is refused, not clamped: x stays
    // at 0.2 and does not go to 0.5. The refused frame still adds its log line.
    EXPECT_LT(glm::length(dragged->transform().position() - Vec3(0.2f, 0.0f, -0.3f)), 1e-4f)
        << "x out of bounds";
    EXPECT_EQ(harness.log().count("Tray"), 3) << "the press and every drag frame";
}

}  // namespace
}  // namespace game
