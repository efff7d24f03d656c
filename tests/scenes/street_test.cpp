/*
 * Builds the street through BuildStreet and steps it frame by frame, checking the car pools, the
 * lanes the cars keep to, their speed and their return to the pool. The fixture loads a scene
 * whose window object serves as the street's parent, so a test picks the offset and scale the
 * street inherits. The built Street lives in the fixture, so load() has to run before cars(). The
 * last test passes no parent and builds into a scene that is already loaded.
 */
#include "scenes/street.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

class StreetTest : public ::testing::Test {
protected:
    // The returned reference points into the fixture's optional, so a second load() in the same
    // test would replace the object behind it.
    Street& load(Vec3 position = {0, 0, 0}, float scale = 1) {
        harness.load([&](engine::Scene& scene) {
            GameObject& window = scene.createObject("BehindTheWindow");
            window.transform().setPosition(position);
            window.transform().setLocalScale(Vec3(scale));
            street.emplace(BuildStreet(scene, &window.transform()));
        });
        return *street;
    }

    // Walks the pools rather than MovingGuests, so parked cars are listed along with driving ones.
    std::vector<GameObject*> cars() {
        std::vector<GameObject*> all;
        for (const auto& [tag, queue] : street->pooler.PoolDirectory) {
            for (const auto& car : queue) {
                all.push_back(car.get());
            }
        }
        return all;
    }

    engine::testing::SceneHarness harness;
    std::optional<Street> street;
};

TEST_F(StreetTest, ThreePoolsOfCarsTwoLanesAndASpawner) {
    Street& s = load();
    EXPECT_EQ(ObjectPooler::Instance.get(), &s.pooler);
    for (const char* tag : {"car0", "car1", "car2"}) {
        ASSERT_EQ(s.pooler.PoolDirectory.count(tag), 1u) << tag;
        EXPECT_EQ(s.pooler.PoolDirectory.at(tag).size(), 3u) << tag;
    }
    EXPECT_EQ(s.spawner.GuestSpawners.size(), 2u);
    ASSERT_EQ(s.spawner.PathList.size(), 2u);
    EXPECT_FALSE(s.spawner.PathList[0].Points.empty());
    EXPECT_FALSE(s.spawner.PathList[1].Points.empty());
    EXPECT_GT(s.spawner.Speed, 0.5f);
    EXPECT_GT(s.spawner.SpawnRate, 0.0f);
    EXPECT_TRUE(harness.log().lines().empty());
}

TEST_F(StreetTest, CarsDriveAlongTheirLanesFacingTheWayTheyGoAndReturnToThePool) {
    const Vec3 origin{5, 1, 30};
    Street& s = load(origin);
    harness.step();
    ASSERT_EQ(s.spawner.MovingGuests.size(), 2u);

    int freed = 0;
    std::set<GameObject*> wasActive;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        harness.step();
        for (GameObject* car : cars()) {
            if (car->activeSelf()) {
                wasActive.insert(car);
                const Vec3 local = car->transform().position() - origin;
                const float lane = std::abs(local.z);
                EXPECT_NEAR(lane, 1.7f, 1e-3f);
                EXPECT_LE(std::abs(local.x), 22.0f + 1e-3f);
                // Near lane (z < 0) drives towards +x, far lane towards -x.
                const float expectedDirection = local.z < 0 ? 1.0f : -1.0f;
                EXPECT_NEAR(car->transform().forward().x, expectedDirection, 1e-4f);
            } else if (wasActive.erase(car) > 0) {
                ++freed;
                EXPECT_NEAR(std::abs(car->transform().position().x - origin.x), 22,
                            s.spawner.minimumDistanceToFollow + 1e-3f)
                    << "freed at the end of its lane";
            }
        }
        // Stops at the first bad frame; otherwise one fault could repeat over the 1800 frames.
        if (testing::Test::HasFailure()) {
            break;
        }
    }
    EXPECT_GT(freed, 4);
    // Three pools of three cars allow at most 9 on the road.
    EXPECT_LE(s.spawner.MovingGuests.size(), 9u);
}

TEST_F(StreetTest, SpeedFollowsTheParentsScale) {
    Street& s = load({0, 0, 0}, 0.5f);
    EXPECT_NEAR(s.spawner.Speed, 2.5f, 1e-5f);
    harness.step(2);
    const Vec3 start = s.spawner.GuestSpawners[0]->transform().position();
    harness.step(60);
    // Measured from the spawner, not from the car's earlier position: 60 frames at 2.5 units per
    // second give 2.5, and 0.05 is little more than one frame's travel.
    const float travelled = glm::distance(s.spawner.MovingGuests.at(0)->transform().position(), start);
    EXPECT_NEAR(travelled, 2.5f, 0.05f);
}

TEST_F(StreetTest, BuiltAfterTheSceneLoadedItStillFillsItsPools) {
    harness.load([](engine::Scene&) {});
    Street built = BuildStreet(harness.scene(), nullptr);
    EXPECT_EQ(built.pooler.PoolDirectory.at("car2").size(), 3u);
    harness.step();
    EXPECT_EQ(built.spawner.MovingGuests.size(), 2u);
}

}  // namespace
}  // namespace game
