#include "presentation/rotate_around.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;

struct OrbitFixture : ::testing::Test {
    SceneHarness h;
    engine::GameObject* moon = nullptr;

    void SetUp() override {
        h.load([&](engine::Scene& s) {
            auto& centre = s.createObject("fountain");
            centre.transform().setPosition({5, 0, 0});
            moon = &s.createObject("pigeon");
            moon->transform().setPosition({6, 2, 0});
            moon->addComponent<RotateAround>().target = &centre;
        });
    }
    // Degrees turned about world up, seen from above, from the start on the +x side of the centre.
    float turned() const {
        const engine::Vec3 offset = moon->transform().position() - engine::Vec3(5, 0, 0);
        return glm::degrees(std::atan2(-offset.z, offset.x));
    }
};

TEST_F(OrbitFixture, TurnsOneDegreeEveryFrameWhateverTheFrameRate) {
    h.runtime().runFrames(30, 1.0 / 60);  // half a second at 60 frames per second
    EXPECT_NEAR(turned(), 30, 1e-3);
    h.runtime().runFrames(30, 1.0 / 30);  // a whole second at 30
    EXPECT_NEAR(turned(), 60, 1e-3);
    EXPECT_NEAR(moon->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(glm::length(moon->transform().position() - engine::Vec3(5, 2, 0)), 1, 1e-4);
}

TEST_F(OrbitFixture, WithoutATargetStaysPut) {
    moon->getComponent<RotateAround>()->target = nullptr;
    h.step(10);
    EXPECT_EQ(moon->transform().position(), engine::Vec3(6, 2, 0));
}

}  // namespace
}  // namespace game
