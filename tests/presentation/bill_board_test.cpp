/*
 * Checks that a billboard turns its forward axis to the camera tagged MainCamera and stays
 * upright, and that it keeps its rotation and logs a warning when there is no camera. Dolly moves
 * the camera during a step, and the billboard is then compared with the camera position of that
 * same step.
 */
#include "presentation/bill_board.hpp"

#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

// Moves its object in the update hook, before the billboards turn after the updates.
class Dolly : public engine::Component {
public:
    engine::Vec3 to{0, 0, 0};
    void update() override { transform().setPosition(to); }
};

TEST(BillBoardTest, TurnsItsForwardToTheMainCameraAfterTheFramesUpdates) {
    SceneHarness h;
    engine::GameObject* sign = nullptr;
    Dolly* dolly = nullptr;
    h.load([&](engine::Scene& s) {
        // Untagged and created first, so a billboard that took the first camera it found would
        // face the wrong one.
        s.createObject("Side Camera").addComponent<engine::Camera>();
        auto& camera = s.createObject("Main Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        dolly = &camera.addComponent<Dolly>();
        dolly->to = {0, 5, -10};
        sign = &s.createObject("order bubble");
        sign->transform().setPosition({2, 1, 3});
        sign->addComponent<BillBoard>();
    });
    auto facing = [&] {
        // Both vectors have unit length, so a dot product of 1 means that they point the same way.
        const engine::Vec3 toCamera = glm::normalize(dolly->to - sign->transform().position());
        return glm::dot(sign->transform().forward(), toCamera);
    };
    h.step();
    EXPECT_NEAR(facing(), 1, 1e-5);
    EXPECT_NEAR(glm::dot(sign->transform().right(), engine::kUp), 0, 1e-5);  // upright
    // A billboard that turned before the updates would still face the old place, (0, 5, -10),
    // after this step.
    dolly->to = {8, 2, 0};
    h.step();
    EXPECT_NEAR(facing(), 1, 1e-5);
}

TEST(BillBoardTest, WithoutACameraWarnsAndStaysAsItIs) {
    SceneHarness h;
    engine::GameObject* sign = nullptr;
    h.load([&](engine::Scene& s) {
        sign = &s.createObject("sign");
        sign->addComponent<BillBoard>();
    });
    h.step();
    EXPECT_EQ(sign->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(h.log().contains(
        "BillBoard on 'sign' found no camera to face; add one tagged MainCamera to the scene"));
}

}  // namespace
}  // namespace game
