/*
 * Puts simulated fingers on the screen, steps frames and reads the zoom back from the camera that
 * sits beside PinchZoom. What counts is how the distance between two fingers changes from one
 * frame to the next: each unit of spread takes 0.5 off the field of view, or off the size in an
 * orthographic projection. The expected values therefore depend on the touches of the frame
 * before, so the steps within a test cannot be reordered.
 */
#include "presentation/pinch_zoom.hpp"

#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::testing::SceneHarness;
using Fingers = std::vector<std::pair<int, engine::Vec2>>;

struct PinchFixture : ::testing::Test {
    SceneHarness h;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        h.load([&](engine::Scene& s) {
            auto& object = s.createObject("Main Camera");
            camera = &object.addComponent<engine::Camera>();
            object.addComponent<PinchZoom>();
        });
    }
    // Puts the fingers down, then moves them to `to`, a frame each.
    void pinch(const Fingers& from, const Fingers& to) {
        h.runtime().input().setTouches(from);
        h.step();
        h.runtime().input().setTouches(to);
        h.step();
    }
};

TEST_F(PinchFixture, SpreadingTwoFingersZoomsInAndBringingThemTogetherZoomsOut) {
    // The distance grows from 100 to 110, so 10 * 0.5 = 5 degrees come off the starting 60,
    // leaving 55.
    pinch({{0, {100, 100}}, {1, {200, 100}}}, {{0, {95, 100}}, {1, {205, 100}}});
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60 - 10 * 0.5f);
    h.runtime().input().setTouches({{0, {100, 100}}, {1, {200, 100}}});
    h.step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
}

TEST_F(PinchFixture, OneOrThreeFingersChangeNothing) {
    // The first case drags one finger by 200. The second spreads fingers 0 and 1 while a third is
    // down, so using just two of the three would show up as zoom.
    for (const auto& [from, to] : {std::pair{Fingers{{0, {100, 100}}}, Fingers{{0, {300, 100}}}},
                                   std::pair{Fingers{{0, {100, 100}}, {1, {200, 100}}, {2, {300, 300}}},
                                             Fingers{{0, {0, 100}}, {1, {400, 100}}, {2, {300, 500}}}}}) {
        pinch(from, to);
        EXPECT_EQ(camera->fieldOfView(), 60);
        // Lifts the fingers for a frame, so the next case starts from new touches.
        h.runtime().input().setTouches({});
        h.step();
    }
}

TEST_F(PinchFixture, ThePerspectiveFieldOfViewIsClampedEvenFromAnOutOfRangeStart) {
    camera->setFieldOfView(90);
    h.runtime().input().setTouches({{0, {100, 100}}, {1, {200, 100}}});
    h.step();  // two fingers down, not moving: the first pinch frame clamps
    EXPECT_FLOAT_EQ(camera->fieldOfView(), PinchZoom::kMaxFieldOfView);
    // Going from 100 to 500 apart asks for 400 * 0.5 = 200 degrees less, far past the lower limit.
    h.runtime().input().setTouches({{0, {0, 100}}, {1, {500, 100}}});
    h.step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), PinchZoom::kMinFieldOfView);
    // Going from 500 to 20 apart asks for 240 degrees more, past the upper limit.
    h.runtime().input().setTouches({{0, {240, 100}}, {1, {260, 100}}});
    h.step();
    EXPECT_FLOAT_EQ(camera->fieldOfView(), PinchZoom::kMaxFieldOfView);
}

TEST_F(PinchFixture, TheOrthographicSizeNeverGoesBelowATenth) {
    camera->setProjection(engine::Projection::Orthographic);
    // Spreading by 200 would take 100 off the size, so the result rests on the lower limit.
    pinch({{0, {100, 100}}, {1, {200, 100}}}, {{0, {0, 100}}, {1, {300, 100}}});
    EXPECT_FLOAT_EQ(camera->orthographicSize(), PinchZoom::kMinOrthographicSize);
    h.runtime().input().setTouches({{0, {100, 100}}, {1, {200, 100}}});
    h.step();
    // Closing by 200 adds 100 to that limit: 100.1, with no upper clamp at this size.
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 0.1f + 200 * 0.5f);
}

TEST(PinchZoomTest, AlwaysZoomsTheCameraOnItsOwnObject) {
    SceneHarness h;
    engine::Camera* own = nullptr;
    engine::Camera* other = nullptr;
    h.load([&](engine::Scene& s) {
        other = &s.createObject("Other Camera").addComponent<engine::Camera>();
        auto& object = s.createObject("Main Camera");
        own = &object.addComponent<engine::Camera>();
        // The field points at the other camera, yet the zoom must land on the one beside the
        // component.
        object.addComponent<PinchZoom>().cam = other;
    });
    h.runtime().input().setTouches({{0, {100, 100}}, {1, {200, 100}}});
    h.step();
    h.runtime().input().setTouches({{0, {90, 100}}, {1, {210, 100}}});
    h.step();
    EXPECT_FLOAT_EQ(own->fieldOfView(), 50.7f);
    EXPECT_FLOAT_EQ(other->fieldOfView(), 60);
}

}  // namespace
}  // namespace game
