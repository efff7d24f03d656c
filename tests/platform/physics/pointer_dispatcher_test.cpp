/*
 * Feeds scripted presses, moves and releases to a PointerDispatcher and checks which objects have
 * their pointer hooks run, and in what order. The fixture puts a small bottle in front of a wide
 * wall and gives both a PointerLog. Both logs append to one shared list, so an expected list pins
 * down the receiver as well as the order. Tests queue pointer input on the harness, step frames,
 * and then compare the list.
 */
#include "platform/physics/pointer_dispatcher.hpp"

#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::PhysicsHarness;
using Lines = std::vector<std::string>;

// A camera looking along +z from z = -10, one world unit per 100 pixels, world (0, 0) at pixel (400, 300).
std::optional<Ray> testCamera(Vec2 screen) {
    // Pixel (550, 300) gives an origin of (1.5, 0, -10). Pixel y is not flipped, so larger y is
    // higher in the world.
    return Ray{{screen.x / 100 - 4, screen.y / 100 - 3, -10}, {0, 0, 1}};
}
// The inverse of testCamera's mapping: x 1.5 gives pixel 550, which testCamera turns back into
// 1.5.
Vec2 pixelOf(float x, float y) {
    return {(x + 4) * 100, (y + 3) * 100};
}

class PointerLog : public Component {
public:
    explicit PointerLog(Lines& lines) : lines_(lines) {}
    void onPointerDown() override { lines_.push_back(gameObject().name() + " down"); }
    void onPointerDrag() override { lines_.push_back(gameObject().name() + " drag"); }
    void onPointerUp() override { lines_.push_back(gameObject().name() + " up"); }

private:
    Lines& lines_;
};

class PointerDispatcherTest : public ::testing::Test {
protected:
    PointerDispatcherTest()
        : dispatcher_(h_.runtime().addSystem(std::make_unique<PointerDispatcher>(h_.world(), testCamera))) {
        h_.load([&](Scene& s) {
            GameObject& bottle = s.createObject("bottle");
            // Sizes are full extents, so the bottle covers x from -0.5 to 0.5 and the wall below
            // covers -2.5 to 2.5.
            bottle.addComponent<BoxCollider>(Vec3(1, 1, 1));
            bottle.addComponent<PointerLog>(lines_);
            // Behind the bottle along the camera's rays.
            GameObject& wall = s.createObject("wall");
            wall.transform().setPosition({0, 0, 3});
            wall.addComponent<BoxCollider>(Vec3(5, 5, 0.1f));
            wall.addComponent<PointerLog>(lines_);
        });
    }

    // Must stay declared before dispatcher_, whose initializer already uses the harness's runtime
    // and world.
    PhysicsHarness h_;
    PointerDispatcher& dispatcher_;
    Lines lines_;
};

TEST_F(PointerDispatcherTest, PressOnAColliderReachesItsHooksAndDragRunsEveryFrameOfThePress) {
    h_.press(pixelOf(0, 0));
    h_.step();
    EXPECT_EQ(lines_, (Lines{"bottle down"}));
    EXPECT_EQ(dispatcher_.pressedObject(), h_.scene().find("bottle"));
    // Held still for three frames, then moved off the bottle for two: a drag each frame.
    h_.step(3);
    // (2, 2) is off the bottle but over the wall, yet the wall logs nothing: the press stays with
    // the object it began on.
    h_.move(pixelOf(2, 2));
    h_.step(2);
    // Released away from the bottle: its up hook still runs.
    h_.release(pixelOf(2, 2));
    h_.step(2);
    EXPECT_EQ(lines_, (Lines{"bottle down", "bottle drag", "bottle drag", "bottle drag", "bottle drag",
                             "bottle drag", "bottle up"}));
    EXPECT_EQ(dispatcher_.pressedObject(), nullptr);
}

TEST_F(PointerDispatcherTest, TheNearestColliderUnderThePointerIsPicked) {
    h_.press(pixelOf(1.5f, 0));
    h_.release(pixelOf(1.5f, 0));
    h_.step();
    // Pressed and released within one frame.
    EXPECT_EQ(lines_, (Lines{"wall down", "wall up"}));
    lines_.clear();
    // Beyond the wall's edge at -2.5, so the ray hits nothing.
    h_.press(pixelOf(-3.5f, 0));
    h_.step(2);
    h_.release(pixelOf(-3.5f, 0));
    h_.step();
    EXPECT_TRUE(lines_.empty());
}

TEST_F(PointerDispatcherTest, PressesThatBeginOverTheUiReachNoCollider) {
    // A value none of the test's pixels has, so the later comparison proves the hit test was
    // really asked.
    Vec2 asked{-1, -1};
    h_.runtime().input().setUiHitTest([&](Vec2 screen) {
        asked = screen;
        return true;
    });
    h_.press(pixelOf(0, 0));
    h_.step(3);
    h_.release(pixelOf(0, 0));
    h_.step();
    EXPECT_EQ(asked, pixelOf(0, 0));
    EXPECT_TRUE(lines_.empty());
    // Asked at the press only: a press that begins off the UI keeps going over it.
    h_.runtime().input().setUiHitTest([](Vec2 screen) { return screen.x > pixelOf(1, 0).x; });
    h_.press(pixelOf(0, 0));
    h_.step();
    h_.move(pixelOf(2, 0));
    h_.step();
    h_.release(pixelOf(2, 0));
    h_.step();
    EXPECT_EQ(lines_, (Lines{"bottle down", "bottle drag", "bottle up"}));
}

TEST_F(PointerDispatcherTest, DisabledComponentsAndAMissingCameraGetNothing) {
    // Only the log is disabled. The bottle's collider still takes the press, so the wall behind it
    // logs nothing either.
    h_.scene().find("bottle")->getComponent<PointerLog>()->setEnabled(false);
    h_.press(pixelOf(0, 0));
    h_.step();
    h_.release(pixelOf(0, 0));
    h_.step();
    EXPECT_TRUE(lines_.empty());
    dispatcher_.setScreenToRay([](Vec2) { return std::optional<Ray>(); });
    h_.press(pixelOf(1.5f, 0));
    h_.step();
    EXPECT_TRUE(lines_.empty());
}

TEST_F(PointerDispatcherTest, ThePressEndsQuietlyWhenItsObjectIsDestroyed) {
    h_.press(pixelOf(0, 0));
    h_.step();
    // With the bottle gone the pointer is over the wall, which must not inherit the press.
    h_.scene().find("bottle")->destroy();
    h_.step(2);
    h_.release(pixelOf(0, 0));
    h_.step();
    EXPECT_EQ(lines_, (Lines{"bottle down"}));
    EXPECT_EQ(dispatcher_.pressedObject(), nullptr);
}

TEST_F(PointerDispatcherTest, ColliderMovedThisFrameIsPickedWhereItIsNow) {
    // No step runs between the move and the press. Picking with the old position would log "wall
    // down", since the wall also lies under x -2.
    h_.scene().find("bottle")->transform().setPosition({-2, 0, 0});
    h_.press(pixelOf(-2, 0));
    h_.step();
    EXPECT_EQ(lines_, (Lines{"bottle down"}));
}

}  // namespace
}  // namespace engine
