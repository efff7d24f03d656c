/*
 * Fixes the order in which components receive their hooks, from scene load through frames to
 * destruction and reload. Recorders write "label:hook" into a shared list, and the tests compare
 * it with the exact expected sequence. Some work happens at once, such as awake and enable on
 * activation, and some waits for the next step, such as start, destruction and scene reloads;
 * checks placed on both sides of a step tell the two apart. The last test covers what parenting
 * does to an object's pose.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::HookRecorder;
using testing::SceneHarness;

// Drops the calls whose text contains the hook name. The tests use it on fixedUpdate, so they do
// not depend on how many fixed steps fall within a frame.
std::vector<std::string> without(const std::vector<std::string>& calls, std::string_view hook) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        if (c.find(hook) == std::string::npos) {
            out.push_back(c);
        }
    }
    return out;
}

TEST(Lifecycle, SceneLoadRunsCreationAndEnableObjectByObjectThenStart) {
    std::vector<std::string> calls;  // outlives the harness, whose recorders write into it
    SceneHarness h;
    h.load([&](Scene& s) {
        auto& a = s.createObject("a");
        a.addComponent<HookRecorder>(calls, "a1");
        a.addComponent<HookRecorder>(calls, "a2");
        s.createObject("b").addComponent<HookRecorder>(calls, "b");
        auto& hidden = s.createObject("hidden");
        hidden.addComponent<HookRecorder>(calls, "hidden");
        // Switched off while the scene is still being built, before any hook has run, so this
        // recorder leaves no trace in the lists below.
        hidden.setActive(false);
    });
    // Awake and enable come in pairs, one component after another, and start follows once all of
    // them are through. A start hook can therefore rely on the other active objects having been
    // awakened.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1:awake", "a1:enable", "a2:awake", "a2:enable", "b:awake",
                                               "b:enable", "a1:start", "a2:start", "b:start"}));
    calls.clear();
    h.step();
    EXPECT_EQ(without(calls, "fixedUpdate"),
              (std::vector<std::string>{"a1:update", "a2:update", "b:update", "a1:lateUpdate",
                                        "a2:lateUpdate", "b:lateUpdate"}));
}

TEST(Lifecycle, LateActivatedObjectGetsCreationEnableAndStartBeforeItsNextUpdate) {
    std::vector<std::string> calls;  // outlives the harness, whose recorders write into it
    SceneHarness h;
    GameObject* hidden = nullptr;
    h.load([&](Scene& s) {
        hidden = &s.createObject("hidden");
        hidden->addComponent<HookRecorder>(calls, "h");
        hidden->setActive(false);
    });
    h.step(3);
    EXPECT_TRUE(calls.empty());
    // Activation runs awake and enable inside the call itself; start is left to the next step,
    // ahead of the first update.
    hidden->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"h:awake", "h:enable"}));
    h.step();
    EXPECT_EQ(without(calls, "fixedUpdate"),
              (std::vector<std::string>{"h:awake", "h:enable", "h:start", "h:update", "h:lateUpdate"}));
    calls.clear();
    // Awake and start belong to the first activation. Switching off and on again brings just the
    // disable and enable pair.
    hidden->setActive(false);
    hidden->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"h:disable", "h:enable"}));
}

TEST(Lifecycle, DestroyRunsHooksAtEndOfFrameAndEmptiesRefs) {
    std::vector<std::string> calls;  // outlives the harness, whose recorders write into it
    SceneHarness h;
    GameObject* parent = nullptr;
    h.load([&](Scene& s) {
        parent = &s.createObject("parent");
        auto& child = s.createObject("child", &parent->transform());
        child.addComponent<HookRecorder>(calls, "child");
    });
    Ref<GameObject> parentRef(parent);
    // The recorder sits on the child, so this reference shows whether destroying the parent takes
    // its children along.
    Ref<HookRecorder> childRecorder(h.scene().find("child")->getComponent<HookRecorder>());
    calls.clear();
    parent->destroy();
    // Destruction is put off until the frame ends: until then the reference holds and no hook has
    // run.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(calls.empty());
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"child:disable", "child:destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(h.scene().find("child"), nullptr);
}

TEST(Lifecycle, ObjectDestroyedByItsOwnCreationHookNeverStarts) {
    struct SelfDestruct : Component {
        bool started = false;
        void awake() override { gameObject().destroy(); }
        void start() override { started = true; }
    };
    SceneHarness h;
    SelfDestruct* component = nullptr;
    h.load([&](Scene& s) { component = &s.createObject("doomed").addComponent<SelfDestruct>(); });
    // Read before the step, while the component still exists; the pointer dangles once the frame
    // has removed the object.
    EXPECT_FALSE(component->started);
    h.step();
    EXPECT_EQ(h.scene().find("doomed"), nullptr);
}

TEST(Lifecycle, SceneReloadDestroysOldObjectsButKeepsSurvivors) {
    SceneHarness h;
    int builds = 0;
    h.load([&](Scene& s) {
        // The builder is kept and run again by the reload. The count keeps the second run from
        // making another keeper beside the surviving one.
        ++builds;
        s.createObject("plain");
        if (builds == 1) {
            s.createObject("keeper").dontDestroyOnLoad();
        }
    });
    Ref<GameObject> plain(h.scene().find("plain"));
    Ref<GameObject> keeper(h.scene().find("keeper"));
    // This call just requests the reload; the old object is still there until the step below
    // carries it out.
    h.runtime().sceneManager().reloadScene();
    EXPECT_TRUE(plain);
    h.step();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(plain);
    ASSERT_TRUE(keeper);
    // The survivor has moved out of the loaded scene into the persistent one, at the same address,
    // so the reference stays good.
    EXPECT_EQ(&keeper->scene(), &h.runtime().persistentScene());
    EXPECT_NE(h.runtime().find("keeper"), nullptr);
    // The old plain object is gone, as its empty reference shows, so this finds the one made by
    // the second build.
    EXPECT_NE(h.runtime().find("plain"), nullptr);
}

TEST(Lifecycle, ParentingKeepsOrResetsTheWorldPose) {
    SceneHarness h;
    h.load([](Scene& s) {
        auto& parent = s.createObject("parent");
        parent.transform().setPosition({1, 2, 3});
        parent.transform().setEulerAngles({0, 90, 0});
        parent.transform().setLocalScale({2, 2, 2});
        auto& kept = s.createObject("kept");
        kept.transform().setPosition({5, 0, 0});
        // With true, the local values are recomputed so that the world pose stays put: under a
        // parent scaled by 2 the child's world scale is still 1.
        kept.transform().setParent(&parent.transform(), true);
        auto& reset = s.createObject("reset");
        reset.transform().setPosition({5, 0, 0});
        // With false, the local values stay as they are and are now read in the parent's space, so
        // the object jumps in the world.
        reset.transform().setParent(&parent.transform(), false);
    });
    const Vec3 kept = h.scene().find("kept")->transform().position();
    EXPECT_NEAR(kept.x, 5, 1e-5);
    EXPECT_NEAR(kept.y, 0, 1e-5);
    EXPECT_NEAR(kept.z, 0, 1e-5);
    EXPECT_NEAR(h.scene().find("kept")->transform().lossyScale().x, 1, 1e-5);
    // Local (5, 0, 0) scaled by 2 and turned 90 degrees about y lands at -z from the parent.
    const Vec3 reset = h.scene().find("reset")->transform().position();
    EXPECT_NEAR(reset.x, 1, 1e-4);
    // The local offset of 5 doubles to 10 and points along -z after the turn, so z is 3 - 10 = -7
    // while x stays at the parent's 1.
    EXPECT_NEAR(reset.z, 3 - 10, 1e-4);
}

}  // namespace
}  // namespace engine
