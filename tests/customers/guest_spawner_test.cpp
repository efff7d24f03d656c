/*
 * Runs the spawner frame by frame against a real object pool and follows the cars it hands out. A
 * wave visits the spawn points in order, draws a car kind for each and takes a free copy from that
 * kind's pool; from the next frame the car walks the path with the same index as its spawn point.
 * At the end of the path the copy is switched off, leaves MovingGuests and can be handed out
 * again. The fixture builds the pools, spawn points and waypoints from a Street, so a test changes
 * just the settings it is about.
 */
#include "customers/guest_spawner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/random.hpp"
#include "presentation/object_pooler.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

// Expected distances are speed times this step, in float like the positions they are compared
// with.
constexpr float kFrame = static_cast<float>(engine::testing::SceneHarness::kFrameDelta);

// The defaults keep a test quiet: 100 s between waves leaves one wave in a short run, and paths
// about 100 units long at speed 1 keep cars from finishing. Two copies per kind cover a first wave
// that draws the same kind twice.
struct Street {
    int poolSize = 2;
    float speed = 1;
    float spawnRate = 100;
    float reach = 0.1f;
    int spawnPoints = 2;
    std::vector<std::vector<Vec3>> paths = {{{100, 0, 0}}, {{-100, 0, 5}}};
};

// Index i is the lane: spawn point i, its rotation and path i belong together.
const Vec3 kSpawnPosition[] = {{0, 0, 0}, {0, 0, 5}};
const Vec3 kSpawnEuler[] = {{0, 90, 0}, {0, 270, 0}};

class GuestSpawnerTest : public ::testing::Test {
protected:
    // Builds the scene without stepping a frame, so a test can still look at the state before the
    // first wave. The pool names must stay "car0" to "car2", since both the spawner and kindOf
    // look copies up by them.
    GuestSpawner& load(const Street& street) {
        harness.load([&](engine::Scene& scene) {
            auto& pooler = scene.createObject("Pooler").addComponent<ObjectPooler>();
            for (int kind = 0; kind < 3; ++kind) {
                pooler.Pools.push_back({"car" + std::to_string(kind), {"Car", {}}, street.poolSize});
            }
            GameObject& object = scene.createObject("Spawner");
            spawner = &object.addComponent<GuestSpawner>();
            spawner->Speed = street.speed;
            spawner->SpawnRate = street.spawnRate;
            spawner->minimumDistanceToFollow = street.reach;
            for (int i = 0; i < street.spawnPoints; ++i) {
                GameObject& point = scene.createObject("Spawn" + std::to_string(i));
                point.transform().setPosition(kSpawnPosition[i]);
                point.transform().setEulerAngles(kSpawnEuler[i]);
                spawner->GuestSpawners.emplace_back(point);
            }
            // An empty waypoint list still adds a Path, so later paths keep the index of their
            // spawn point.
            for (const auto& waypoints : street.paths) {
                Path path;
                for (const Vec3& p : waypoints) {
                    GameObject& waypoint = scene.createObject("Waypoint");
                    waypoint.transform().setPosition(p);
                    path.Points.emplace_back(waypoint);
                }
                spawner->PathList.push_back(path);
            }
        });
        return *spawner;
    }

    GameObject& moving(std::size_t i) { return *spawner->MovingGuests.at(i); }

    // Finds the kind by object identity in the pools, since all copies are made from the same
    // "Car" prefab and look alike. Gives -1 for an object from no pool.
    int kindOf(const GameObject& car) {
        for (int kind = 0; kind < 3; ++kind) {
            for (const auto& copy : ObjectPooler::Instance->PoolDirectory.at("car" + std::to_string(kind))) {
                if (copy.get() == &car) {
                    return kind;
                }
            }
        }
        return -1;
    }

    engine::testing::SceneHarness harness;
    GuestSpawner* spawner = nullptr;
};

float distance(const Vec3& a, const Vec3& b) {
    return glm::distance(a, b);
}

TEST_F(GuestSpawnerTest, FirstWaveComesInTheFirstFrameWithTwoCarsAtTheirSpawnPoints) {
    load({});
    EXPECT_TRUE(spawner->MovingGuests.empty());

    harness.step();

    ASSERT_EQ(spawner->MovingGuests.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject& car = moving(i);
        EXPECT_TRUE(car.activeInHierarchy());
        EXPECT_GE(kindOf(car), 0);
        EXPECT_EQ(car.transform().position(), kSpawnPosition[i]) << "the car waits a frame before it moves";
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(glm::dot(car.transform().rotation(), engine::eulerToQuat(kSpawnEuler[i]))), 1,
                    1e-5f);
    }
}

TEST_F(GuestSpawnerTest, NextWaveComesTheFrameAfterTheTimerRunsOut) {
    Street street;
    // Four cars may all draw the same kind, and with too few copies a spawn point would be skipped
    // and spoil the count.
    street.poolSize = 10;
    street.spawnRate = 0.5f;
    load(street);

    // Frame 0 sends the first wave and sets the timer; frames 1 to 30 count 0.5 s down.
    harness.step(31);
    EXPECT_EQ(spawner->MovingGuests.size(), 2u);
    // Two frames rather than one leave room for rounding in the countdown; a third wave would
    // still be about 0.5 s away.
    harness.step(2);
    EXPECT_EQ(spawner->MovingGuests.size(), 4u);
}

TEST_F(GuestSpawnerTest, PathWithNoWaypointsFreesTheCarOnTheNextFrame) {
    Street street;
    street.paths = {{}, {}};
    load(street);

    harness.step();
    ASSERT_EQ(spawner->MovingGuests.size(), 2u);
    // The spawner drops its entries when it frees the cars, so the test needs references of its
    // own to look at them afterwards.
    Ref<GameObject> first = spawner->MovingGuests[0];
    Ref<GameObject> second = spawner->MovingGuests[1];

    harness.step();
    EXPECT_TRUE(spawner->MovingGuests.empty());
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(first->transform().position(), kSpawnPosition[0]);
}

TEST_F(GuestSpawnerTest, WaypointAlreadyWithinReachIsPassedWithoutAMovementFrame) {
    Street street;
    street.speed = 6;  // 0.1 per frame
    street.reach = 0.1f;
    // Lane 0's first waypoint is 0.05 from the start and lane 1's only one is 5.08 - 5 = 0.08
    // away, both inside the reach of 0.1.
    street.paths = {{{0.05f, 0, 0}, {0, 10, 0}}, {{0, 0, 5.08f}}};
    load(street);
    harness.step();
    Ref<GameObject> throughNear = spawner->MovingGuests.at(0);
    Ref<GameObject> onlyNear = spawner->MovingGuests.at(1);

    harness.step();

    // Lane 0 went straight on to its far waypoint in the same frame.
    EXPECT_NEAR(distance(throughNear->transform().position(), {0, 6 * kFrame, 0}), 0, 1e-5f);
    // Lane 1's only waypoint was already within reach: freed without moving.
    EXPECT_FALSE(onlyNear->activeSelf());
    EXPECT_EQ(onlyNear->transform().position(), kSpawnPosition[1]);
    ASSERT_EQ(spawner->MovingGuests.size(), 1u);
    EXPECT_EQ(spawner->MovingGuests[0], throughNear);
}

TEST_F(GuestSpawnerTest, CarLandsExactlyOnAWaypointItWouldOvershoot) {
    Street street;
    street.speed = 200;  // 3.3 per frame
    // The legs are 1 and 2 units long, both shorter than a 3.3 step, so each frame has to stop at
    // its waypoint and not carry the rest over to the next leg.
    street.paths = {{{1, 0, 0}, {1, 0, 2}}, {{0, 0, 5.5f}}};
    load(street);
    harness.step();
    Ref<GameObject> car = spawner->MovingGuests.at(0);

    harness.step();
    EXPECT_EQ(car->transform().position(), Vec3(1, 0, 0));
    harness.step();
    EXPECT_EQ(car->transform().position(), Vec3(1, 0, 2));
    EXPECT_TRUE(car->activeSelf());
    // Arriving and being freed are separate frames: the car reaches its last waypoint in one and
    // is switched off in the next.
    harness.step();
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(car->transform().position(), Vec3(1, 0, 2));
    EXPECT_NEAR(std::abs(glm::dot(car->transform().rotation(), engine::eulerToQuat(kSpawnEuler[0]))), 1,
                1e-5f)
        << "the car keeps its spawn point's rotation";
}

TEST_F(GuestSpawnerTest, CarMovesAtConstantSpeedAndFollowsAMovingWaypoint) {
    Street street;
    street.speed = 3;
    load(street);
    harness.step();
    Ref<GameObject> car = spawner->MovingGuests.at(0);

    harness.step(10);
    // Ten frames at speed 3 cover 10 * 3 = 30 frame lengths.
    EXPECT_NEAR(car->transform().position().x, 30 * kFrame, 1e-4f);

    GameObject* waypoint = spawner->PathList[0].Points[0].get();
    // The car is at about x = 0.5, so its next step must point along +z. That holds only if the
    // waypoint's position is read afresh while the car is on its way.
    waypoint->transform().setPosition({0.5f, 0, 100});
    const Vec3 before = car->transform().position();
    harness.step();
    const Vec3 step = car->transform().position() - before;
    EXPECT_NEAR(glm::length(step), 3 * kFrame, 1e-5f);
    EXPECT_NEAR(glm::dot(glm::normalize(step), glm::normalize(Vec3(0.5f, 0, 100) - before)), 1, 1e-5f);
}

TEST_F(GuestSpawnerTest, BusyKindSkipsItsSpawnPointAndTheWaveGoesOn) {
    constexpr std::uint32_t kSeed = 11;
    constexpr int kFrames = 8;
    engine::Random::seed(kSeed);
    // Records the kinds the spawner is going to draw, two per frame, and then seeds again so that
    // it gets the same sequence. This relies on one draw per spawn point, in order, even when the
    // kind turns out busy; an extra draw anywhere during the run would shift the rest.
    std::vector<int> draws;
    for (int i = 0; i < 2 * kFrames; ++i) {
        draws.push_back(engine::Random::range(0, 3));
    }
    engine::Random::seed(kSeed);

    Street street;
    street.poolSize = 1;
    street.spawnRate = 0;  // a wave every frame
    load(street);
    harness.log().clear();

    // Entries go true and never back: with one copy per kind and 8 frames on a 100-unit path, no
    // car is freed during the test.
    bool busy[3] = {false, false, false};
    bool sawSkipThenSpawn = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::size_t before = spawner->MovingGuests.size();
        harness.step();
        // New cars are appended to MovingGuests, so next is the index the following spawned car
        // must have, and after both points it is the expected size.
        std::size_t next = before;
        bool skipped = false;
        for (int point = 0; point < 2; ++point) {
            const int kind = draws[2 * frame + point];
            if (busy[kind]) {
                skipped = true;
                continue;
            }
            busy[kind] = true;
            ASSERT_LT(next, spawner->MovingGuests.size()) << "frame " << frame << " point " << point;
            GameObject& car = moving(next++);
            EXPECT_EQ(kindOf(car), kind);
            EXPECT_EQ(car.transform().position(), kSpawnPosition[point]);
            // At point 1, skipped can only come from point 0 in the same frame, which shows that a
            // busy kind does not end the wave.
            sawSkipThenSpawn |= skipped && point == 1;
        }
        EXPECT_EQ(spawner->MovingGuests.size(), next) << "frame " << frame;
    }
    EXPECT_TRUE(sawSkipThenSpawn) << "pick a seed that skips spawn point 0 and fills spawn point 1";
    EXPECT_EQ(spawner->MovingGuests.size(), 3u);
    EXPECT_TRUE(harness.log().lines().empty()) << "a busy kind is skipped without a message";
}

TEST_F(GuestSpawnerTest, FreedCarIsHandedOutAgain) {
    Street street;
    street.poolSize = 1;
    street.speed = 60;  // one unit per frame
    street.spawnRate = 0;
    // Both paths are 3 units long, so at one unit per frame a car is free again a few frames after
    // it starts.
    street.paths = {{{3, 0, 0}}, {{0, 0, 8}}};
    load(street);

    // A car sits on its spawn point only in the frame it is handed out; it moves on from the next.
    int starts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        harness.step();
        for (const auto& car : spawner->MovingGuests) {
            const Vec3 p = car->transform().position();
            // Adds 1 when the car stands exactly on a spawn point, which counts each hand-out
            // once.
            starts += p == kSpawnPosition[0] || p == kSpawnPosition[1];
        }
    }
    // Three copies in all, so every start after the third reused a freed car.
    EXPECT_GT(starts, 3);
    EXPECT_LE(spawner->MovingGuests.size(), 3u);
}

TEST_F(GuestSpawnerTest, MissingSecondSpawnPointStopsTheWaveThereWithOneError) {
    Street street;
    street.spawnPoints = 1;
    street.spawnRate = 0;
    // Five waves could draw one kind five times; 20 copies keep a busy pool from hiding a missing
    // car.
    street.poolSize = 20;
    load(street);

    harness.step(5);

    // One error in five waves means the fault is reported once, not once per wave.
    EXPECT_EQ(spawner->MovingGuests.size(), 5u) << "spawn point 0 still gets its car every wave";
    int errors = 0;
    for (const auto& line : harness.log().lines()) {
        errors += line.level == engine::LogLevel::Error;
    }
    EXPECT_EQ(errors, 1);
}

TEST_F(GuestSpawnerTest, MissingPathHandsOutNoCarForThatSpawnPoint) {
    Street street;
    // There are still two spawn points, so the second has no path at index 1.
    street.paths = {{{100, 0, 0}}};
    load(street);

    harness.step();

    ASSERT_EQ(spawner->MovingGuests.size(), 1u);
    // Counts active copies in the pools themselves, because a car taken out but never set moving
    // would not appear in MovingGuests.
    int active = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (const auto& copy : ObjectPooler::Instance->PoolDirectory.at("car" + std::to_string(kind))) {
            active += copy->activeSelf();
        }
    }
    EXPECT_EQ(active, 1) << "no car is stranded on a lane without a path";
}

TEST_F(GuestSpawnerTest, SwitchingTheSpawnerOffLeavesItsCarsWhereTheyStopped) {
    Street street;
    street.speed = 6;
    load(street);
    harness.step(4);
    Ref<GameObject> car = spawner->MovingGuests.at(0);
    // Four frames are one to hand the car out and three to move it, so it stands between its spawn
    // point and its waypoint.
    const Vec3 stoppedAt = car->transform().position();

    spawner->gameObject().setActive(false);
    harness.step(5);

    EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(car->transform().position(), stoppedAt);
    EXPECT_TRUE(spawner->MovingGuests.empty());
}

TEST_F(GuestSpawnerTest, NoPoolerInTheSceneIsReportedOnce) {
    harness.load([&](engine::Scene& scene) {
        spawner = &scene.createObject("Spawner").addComponent<GuestSpawner>();
        // A wave is due every frame, so three frames give the message three chances to repeat.
        spawner->SpawnRate = 0;
    });
    harness.step(3);
    EXPECT_TRUE(spawner->MovingGuests.empty());
    EXPECT_EQ(harness.log().count(
                  "GuestSpawner: no ObjectPooler in the scene; add one with pools \"car0\" to \"car2\""),
              1);
}

}  // namespace
}  // namespace game
