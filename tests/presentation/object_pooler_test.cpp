/*
 * Checks a pooler that builds a fixed number of inactive copies for each tag and hands them out in
 * rotation. A request looks at the copy at the front of the tag's queue, and yields null if that
 * copy is still active. A copy is given back by deactivating it, with no call to the pooler. The
 * tests fill Pools during the load, then make requests and inspect PoolDirectory, whose order is
 * the order of the queue.
 */
#include "presentation/object_pooler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// The build function adds nothing, so a copy can be told apart only by its name, which is that of
// its prefab.
engine::Prefab namedPrefab(const std::string& name) {
    return {name, [](GameObject&) {}};
}

// Records where its object stands whenever it is enabled.
class EnablePosition : public engine::Component {
public:
    explicit EnablePosition(std::vector<Vec3>& seen) : seen_(seen) {}
    void onEnable() override { seen_.push_back(transform().position()); }

private:
    // A reference, so that a test can read and clear the list while the copies go on adding to it.
    std::vector<Vec3>& seen_;
};

class ObjectPoolerTest : public ::testing::Test {
protected:
    // Pools is filled inside the load callback, so that it is set before the pooler builds its
    // copies; the directory is ready when this returns. The pooler stands at (10, 0, 0), so that
    // copies placed with it can be told from copies left at the origin. The scene owns the pooler,
    // so the reference is good only while that scene lives.
    ObjectPooler& load(std::vector<Pool> pools) {
        ObjectPooler* made = nullptr;
        harness.load([&](engine::Scene& scene) {
            GameObject& object = scene.createObject("Pooler");
            object.transform().setPosition({10, 0, 0});
            made = &object.addComponent<ObjectPooler>();
            made->Pools = std::move(pools);
        });
        return *made;
    }

    // For tests that care only about which copy comes back; the pose is the same each time.
    GameObject* request(ObjectPooler& pooler, const std::string& tag) {
        return pooler.SpwanFromPool(tag, {1, 2, 3}, Quat{1, 0, 0, 0});
    }

    engine::testing::SceneHarness harness;
};

TEST_F(ObjectPoolerTest, CopiesWaitInactiveUnderThePooler) {
    ObjectPooler& pooler = load({{"car0", namedPrefab("Car"), 3}});

    // at() throws for a missing tag, whereas operator[] would quietly add an empty pool.
    ASSERT_EQ(pooler.PoolDirectory.at("car0").size(), 3u);
    EXPECT_EQ(pooler.transform().childCount(), 3);
    for (const auto& copy : pooler.PoolDirectory.at("car0")) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &pooler.transform());
        EXPECT_EQ(copy->transform().position(), Vec3(10, 0, 0));
        EXPECT_EQ(copy->name(), "Car");
    }
    EXPECT_EQ(ObjectPooler::Instance.get(), &pooler);
}

TEST_F(ObjectPoolerTest, PoolNeverFreedRunsDry) {
    ObjectPooler& pooler = load({{"car0", namedPrefab("Car"), 3}});

    std::vector<GameObject*> handed;
    // Nothing deactivates the copies, so after three requests all of them are in use. The pool
    // neither grows nor takes back an active copy.
    for (int i = 0; i < 3; ++i) {
        handed.push_back(request(pooler, "car0"));
        ASSERT_NE(handed.back(), nullptr) << "request " << i;
    }
    EXPECT_NE(handed[0], handed[1]);
    EXPECT_NE(handed[1], handed[2]);
    EXPECT_NE(handed[0], handed[2]);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(request(pooler, "car0"), nullptr) << "further request " << i;
    }
}

TEST_F(ObjectPoolerTest, StrictRotationLooksOnlyAtTheOldestCopy) {
    ObjectPooler& pooler = load({{"car1", namedPrefab("Car"), 2}});
    // Index 0 is the front of the queue, so a is due first and b second.
    GameObject* a = pooler.PoolDirectory.at("car1")[0].get();
    GameObject* b = pooler.PoolDirectory.at("car1")[1].get();

    enum class Action { Request, FreeA, FreeB };
    struct Step {
        Action action;
        // Null means that a request is refused. The two free actions do not read this field.
        GameObject* expected;
    };
    // a and b are handed out in turn, then a is freed and handed out again. Now both are active,
    // so two requests yield null, until b is freed and comes back.
    const std::vector<Step> steps = {
        {Action::Request, a},     {Action::Request, b},       {Action::FreeA, nullptr},
        {Action::Request, a},     {Action::Request, nullptr}, {Action::Request, nullptr},
        {Action::FreeB, nullptr}, {Action::Request, b},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        switch (steps[i].action) {
            case Action::FreeA:
                a->setActive(false);
                break;
            case Action::FreeB:
                b->setActive(false);
                break;
            case Action::Request:
                EXPECT_EQ(request(pooler, "car1"), steps[i].expected) << "step " << i;
                break;
        }
    }
}

TEST_F(ObjectPoolerTest, UnknownTagAndEmptyPoolYieldNoneSilently) {
    ObjectPooler& pooler = load({{"car0", namedPrefab("Car"), 1}, {"empty", namedPrefab("Nothing"), 0}});
    // Drops what the load logged, so that the check below covers the requests alone.
    harness.log().clear();

    EXPECT_EQ(request(pooler, "car9"), nullptr);
    EXPECT_EQ(request(pooler, "empty"), nullptr);
    EXPECT_EQ(request(pooler, ""), nullptr);
    EXPECT_TRUE(harness.log().lines().empty());
}

TEST_F(ObjectPoolerTest, HandedOutCopyTakesTheRequestedPoseBeforeItsEnableHooks) {
    std::vector<Vec3> enabledAt;
    engine::Prefab car{"Car", [&](GameObject& o) { o.addComponent<EnablePosition>(enabledAt); }};
    ObjectPooler& pooler = load({{"car0", car, 2}});
    // Forgets anything recorded while the copies were built, leaving only the activation by the
    // request.
    enabledAt.clear();

    const Vec3 position{-4, 1.5f, 7};
    const Quat rotation = engine::eulerToQuat({0, 90, 0});
    GameObject* copy = pooler.SpwanFromPool("car0", position, rotation);

    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_NEAR(glm::distance(copy->transform().position(), position), 0, 1e-5f);
    // A quaternion and its negative are the same rotation, so a dot product of -1 counts as equal
    // too.
    EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), rotation)), 1, 1e-5f);
    // One entry, at the requested position, shows that the pose was set before the copy was
    // activated. In the other order the hook would have recorded the pooler's position.
    ASSERT_EQ(enabledAt.size(), 1u);
    EXPECT_NEAR(glm::distance(enabledAt[0], position), 0, 1e-5f);

    // The copy handed out has moved to the back of the queue, so the front now holds the one still
    // waiting.
    GameObject* untouched = pooler.PoolDirectory.at("car0")[0].get();
    ASSERT_NE(untouched, copy);
    EXPECT_FALSE(untouched->activeSelf());
    EXPECT_EQ(untouched->transform().position(), Vec3(10, 0, 0));
    EXPECT_EQ(untouched->transform().parent(), &pooler.transform());
}

TEST_F(ObjectPoolerTest, DuplicateTagIsAConfigurationErrorAndTheFirstPoolWins) {
    ObjectPooler& pooler = load({{"car0", namedPrefab("First"), 1},
                                 {"car0", namedPrefab("Second"), 2},
                                 {"car1", namedPrefab("Other"), 1}});

    ASSERT_EQ(pooler.PoolDirectory.at("car0").size(), 1u);
    EXPECT_EQ(pooler.PoolDirectory.at("car0")[0]->name(), "First");
    EXPECT_EQ(harness.scene().find("Second", true), nullptr);
    EXPECT_EQ(pooler.PoolDirectory.at("car1").size(), 1u) << "pools after the duplicate are still built";
    bool reported = false;
    for (const auto& line : harness.log().lines()) {
        // One error line that names the tag is enough, so the rest of the wording is free to
        // change.
        reported |= line.level == engine::LogLevel::Error && line.text.find("'car0'") != std::string::npos;
    }
    EXPECT_TRUE(reported);
}

TEST_F(ObjectPoolerTest, SecondPoolerBuildsItsPoolsButDoesNotReplaceTheInstance) {
    ObjectPooler* first = nullptr;
    ObjectPooler* second = nullptr;
    harness.load([&](engine::Scene& scene) {
        first = &scene.createObject("First").addComponent<ObjectPooler>();
        first->Pools = {{"car0", namedPrefab("Car"), 1}};
        second = &scene.createObject("Second").addComponent<ObjectPooler>();
        second->Pools = {{"car0", namedPrefab("Car"), 2}};
    });

    // The first pooler keeps the shared Instance, yet the second still has a directory of its own
    // with the same tag and two copies.
    EXPECT_EQ(ObjectPooler::Instance.get(), first);
    EXPECT_EQ(second->PoolDirectory.at("car0").size(), 2u);
    EXPECT_NE(harness.scene().find("Second"), nullptr) << "the second pooler is not destroyed";
}

TEST_F(ObjectPoolerTest, DestroyedCopyIsDroppedWithAWarning) {
    ObjectPooler& pooler = load({{"car0", namedPrefab("Car"), 2}});
    GameObject* b = pooler.PoolDirectory.at("car0")[1].get();
    pooler.PoolDirectory.at("car0")[0]->destroy();
    harness.step();

    // The destroyed copy is at the front, so this request is used up in dropping it and yields
    // null although b is free. The queue shrinks from 2 to 1, and the next request gets b.
    EXPECT_EQ(request(pooler, "car0"), nullptr);
    EXPECT_EQ(harness.log().count("ObjectPooler: a copy of pool 'car0' was destroyed; free pooled copies "
                                  "by deactivating them"),
              1);
    EXPECT_EQ(pooler.PoolDirectory.at("car0").size(), 1u);
    EXPECT_EQ(request(pooler, "car0"), b);
}

TEST_F(ObjectPoolerTest, InstanceEmptiesWithItsScene) {
    {
        // The inner block ends the life of this harness and its scene. Instance is static and
        // outlives both, so it has to read as empty afterwards instead of pointing to a pooler
        // that is gone.
        engine::testing::SceneHarness other;
        other.load([](engine::Scene& scene) { scene.createObject("Pooler").addComponent<ObjectPooler>(); });
        EXPECT_TRUE(ObjectPooler::Instance);
    }
    EXPECT_FALSE(ObjectPooler::Instance);
}

}  // namespace
}  // namespace game
