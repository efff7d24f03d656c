/*
 * Checks that the runtime's lists of hooks and component types agree with the scene while objects
 * are enabled, disabled, destroyed or carried across loads. Test components append to a shared
 * list of calls, or are looked up by type, and the order and content are compared after a step. A
 * step runs one frame, and destroyed components leave their objects at its end, so several tests
 * look both before and after it. The call lists are declared before the harness, because
 * components hold references to them for as long as the harness lives.
 */
#include <gtest/gtest.h>

#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

// Picks out the update entries and keeps their order, which is what these tests compare.
std::vector<std::string> updatesOf(const std::vector<std::string>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) {
        if (c.ends_with(":update")) {
            out.push_back(c);
        }
    }
    return out;
}

// Logs its updates under a label and can run one action from inside an update, to change the scene
// in the middle of a walk.
class Updater : public Component {
public:
    Updater(std::vector<std::string>& calls, std::string label) : calls_(calls), label_(std::move(label)) {}
    void update() override {
        calls_.push_back(label_ + ":update");
        if (onUpdate) {
            // The action is moved out and the member cleared before the call, so it runs once, and
            // the action may set a new one without having it wiped afterwards.
            auto once = std::move(onUpdate);
            onUpdate = nullptr;
            once();
        }
    }
    std::function<void()> onUpdate;

private:
    // A reference to the test's own list, which must outlive this component.
    std::vector<std::string>& calls_;
    std::string label_;
};

// A walk over the runtime's hook lists means what a walk over the scene meant: a change behind the
// walk's position counts in this frame, one before it from the next.
TEST(FrameLists, ChangesMadeDuringUpdateCountAsInAWalkOverTheScene) {
    std::vector<std::string> calls;
    SceneHarness h;
    Updater* before = nullptr;
    Updater* toggler = nullptr;
    Updater* disabledLater = nullptr;
    Updater* enabledLater = nullptr;
    GameObject* deactivatedLater = nullptr;
    h.load([&](Scene& s) {
        before = &s.createObject("before").addComponent<Updater>(calls, "before");
        toggler = &s.createObject("toggler").addComponent<Updater>(calls, "toggler");
        disabledLater = &s.createObject("disabled").addComponent<Updater>(calls, "disabled");
        enabledLater = &s.createObject("enabled").addComponent<Updater>(calls, "enabled");
        deactivatedLater = &s.createObject("deactivated");
        deactivatedLater->addComponent<Updater>(calls, "deactivated");
    });
    // Started, then switched off, so that switching them on again needs no start.
    before->setEnabled(false);
    enabledLater->setEnabled(false);
    // The action runs while the walk stands at the second of five. Switching on the first is too
    // late for this frame, while the three changes behind it count at once: two drop out and one
    // joins.
    toggler->onUpdate = [&] {
        before->setEnabled(true);
        disabledLater->setEnabled(false);
        enabledLater->setEnabled(true);
        deactivatedLater->setActive(false);
    };
    calls.clear();
    h.step();
    EXPECT_EQ(updatesOf(calls), (std::vector<std::string>{"toggler:update", "enabled:update"}));
    calls.clear();
    // The second frame sees the settled state, so the first object now runs too and the two
    // switched-off ones stay silent.
    h.step();
    EXPECT_EQ(updatesOf(calls),
              (std::vector<std::string>{"before:update", "toggler:update", "enabled:update"}));
}

TEST(FrameLists, SurvivorsOfSceneLoadsRunFirstHoweverLateTheyWereMade) {
    std::vector<std::string> calls;
    SceneHarness h;
    h.load([&](Scene& s) { s.createObject("scene").addComponent<Updater>(calls, "scene"); });
    // Made after the scene's object but placed in the persistent scene, which is walked first.
    // Creation time therefore does not decide the order.
    GameObject& late = h.runtime().persistentScene().createObject("survivor");
    late.addComponent<Updater>(calls, "survivor");
    // This step lets the late component start; the calls are cleared after it so that a plain
    // frame is measured.
    h.step();
    calls.clear();
    h.step();
    EXPECT_EQ(updatesOf(calls), (std::vector<std::string>{"survivor:update", "scene:update"}));
}

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};

// Collects the owners' names in walk order, so both membership and order can be compared.
std::vector<std::string> liveShapes(Runtime& runtime) {
    std::vector<std::string> names;
    runtime.forEachLive<Shape>([&](Shape& shape) { names.push_back(shape.gameObject().name()); });
    return names;
}

TEST(FrameLists, TypeListsHoldTheLiveComponentsOfATypeAndItsSubclassesInSceneOrder) {
    SceneHarness h;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    h.load([&](Scene& s) {
        s.createObject("a").addComponent<Round>();
        b = &s.createObject("b");
        b->addComponent<Square>();
        // A bare Component is not a Shape and must be left out of the list.
        s.createObject("plain").addComponent<Component>();
        c = &s.createObject("c");
        c->addComponent<Shape>();
    });
    EXPECT_EQ(liveShapes(h.runtime()), (std::vector<std::string>{"a", "b", "c"}));
    // A component drops out of the walk either through its object being inactive or through its
    // own switch; here b goes the first way and c the second.
    b->setActive(false);
    c->getComponent<Shape>()->setEnabled(false);
    EXPECT_EQ(liveShapes(h.runtime()), (std::vector<std::string>{"a"}));
    // Switched on again in the reverse order, yet the walk below gives b before c: a returning
    // component takes its scene position, not the end of the list.
    c->getComponent<Shape>()->setEnabled(true);
    b->setActive(true);
    h.scene().find("a")->destroy();
    // Gone from walks at once, though removed only at the end of the frame.
    EXPECT_EQ(liveShapes(h.runtime()), (std::vector<std::string>{"b", "c"}));
    h.step();
    EXPECT_EQ(liveShapes(h.runtime()), (std::vector<std::string>{"b", "c"}));
}

// Has no tie to Component, so finding it through getComponent needs a cast across to a second
// base.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};
struct Badge : Component, Named {
    std::string label() const override { return "badge"; }
};

TEST(FrameLists, LookUpsByTypeFindSubclassesAndInterfacesBesideComponent) {
    SceneHarness h;
    GameObject* o = nullptr;
    h.load([&](Scene& s) {
        o = &s.createObject("o");
        o->addComponent<Square>();
        o->addComponent<Badge>();
    });
    EXPECT_NE(o->getComponent<Shape>(), nullptr);
    EXPECT_EQ(o->getComponent<Round>(), nullptr);
    ASSERT_NE(o->getComponent<Named>(), nullptr);
    EXPECT_EQ(o->getComponent<Named>()->label(), "badge");
    // Asking for the common base returns both parts, the Square and the Badge.
    EXPECT_EQ(o->getComponents<Component>().size(), 2u);
}

// An empty override is enough: the mask tells which hooks a type overrides, not what they do.
struct Listener : Component {
    void onTriggerEnter(GameObject& /*other*/) override {}
};
struct Mover : Component {
    void fixedUpdate() override {}
};

// Physics reads the mask to decide whom trigger overlaps reach; it must count what the object holds.
TEST(FrameLists, ComponentHooksNameTheHooksOfWhatTheObjectHoldsUntilItIsRemoved) {
    SceneHarness h;
    GameObject* object = nullptr;
    h.load([&](Scene& s) {
        object = &s.createObject("object");
        object->addComponent<Mover>();
    });
    // The mask is a set of bits, one for each kind of hook, joined over the components held.
    // Adding the listener below adds its bit to the mover's.
    EXPECT_EQ(object->componentHooks(), ComponentType::FixedUpdate);
    Listener& listener = object->addComponent<Listener>();
    EXPECT_EQ(object->componentHooks(), ComponentType::FixedUpdate | ComponentType::Trigger);
    // Disabling does not clear the bit, since the mask follows what is held and not what is
    // enabled.
    listener.setEnabled(false);
    EXPECT_EQ(object->componentHooks(), ComponentType::FixedUpdate | ComponentType::Trigger);
    listener.destroy();
    // Still held until the end of the frame.
    EXPECT_EQ(object->componentHooks(), ComponentType::FixedUpdate | ComponentType::Trigger);
    h.step();
    EXPECT_EQ(object->componentHooks(), ComponentType::FixedUpdate);
}

}  // namespace
}  // namespace engine
