/*
 * Runs whole scenes through the physics world and checks what game code can see of it: where
 * bodies come to rest, which contact hooks fire and in what order, and what rays hit. A typical
 * test fills a scene inside load, steps the harness or the world, and compares poses and the lines
 * that ContactLog components append to a shared vector. That vector is declared outside the scene
 * and collects over the whole test unless it is cleared, so later expectations include the earlier
 * lines. Small components defined between the tests change, destroy or step things from inside a
 * hook.
 */
#include "platform/physics/physics_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/render/mesh_shapes.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::ContactLog;
using testing::linesContaining;
using testing::makeBall;
using testing::makeFloor;
using testing::Mover;
using testing::PhysicsHarness;
using Lines = std::vector<std::string>;

// A triangle-mesh disc on a fully frozen Rigidbody, centred on the object: the pancake's kind of body.
void addFrozenDisc(GameObject& object, float radius, float height) {
    const Mesh disc = cylinderMesh(radius, height, 24);
    // The positions and indices are copied into data the collider can share, so nothing refers to
    // the local disc once this returns.
    object.addComponent<MeshCollider>(
        std::make_shared<const MeshData>(MeshData{disc.positions(), disc.indices()}));
    // Freezing everything makes a body that physics does not move although it is not kinematic;
    // the pair table further down treats it like a static one.
    object.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeAll);
}

TEST(PhysicsWorld, SphereDroppedOnBoxRestsOnItAndReportsOneCollisionEnterWithTheBoxTag) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        makeFloor(s, 0, "Counter").addComponent<ContactLog>(contacts);
        makeBall(s, "ball", {0, 1, 0}, 0.1f).addComponent<ContactLog>(contacts);
    });
    h.stepSeconds(3);
    GameObject& ball = *h.scene().find("ball");
    // The floor's top is at 0, so the ball's centre rests one radius above it.
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(ball.getComponent<Rigidbody>()->velocity()), 0.05f);
    // Both sides hear of the contact once, the floor first, although the ball goes on touching it
    // for the rest of the run.
    EXPECT_EQ(contacts, (Lines{"floor collision ball(Untagged)", "ball collision floor(Counter)"}));
}

TEST(PhysicsWorld, SmallFastDropDoesNotPassThroughAThinPan) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        // The pan is 1 cm thick. After falling about 1.5 m the drop does some 5.4 m/s, or 11 cm in
        // a step of 0.02 s, so testing only the end positions of steps could miss the pan.
        makeFloor(s, 0, "Pan", {1, 0.01f, 1});
        makeBall(s, "drop", {0, 1.5f, 0}, 0.02f);
    });
    h.stepSeconds(2);
    EXPECT_NEAR(h.scene().find("drop")->transform().position().y, 0.02f, 0.005f);
}

TEST(PhysicsWorld, KinematicBodyMovedThroughATriggerReportsEnterThenExit) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        GameObject& zone = s.createObject("zone");
        zone.setTag("Green");
        zone.addComponent<BoxCollider>(Vec3(1, 1, 1)).setTrigger(true);
        zone.addComponent<ContactLog>(contacts);
        GameObject& arrow = s.createObject("arrow");
        arrow.setTag("Arrow");
        arrow.transform().setPosition({-2, 0, 0});
        arrow.addComponent<BoxCollider>(Vec3(0.1f, 0.1f, 0.1f));
        arrow.addComponent<Rigidbody>().setKinematic(true);
        // The arrow is carried by its transform alone and overlaps the zone while its x is within
        // 0.5 + 0.05 of the centre.
        arrow.addComponent<Mover>(Vec3(0.05f, 0, 0));
        arrow.addComponent<ContactLog>(contacts);
    });
    h.stepSeconds(2);
    EXPECT_GT(h.scene().find("arrow")->transform().position().x, 2.0f);
    // The order is checked too: the zone hears before the arrow, on the way in and on the way out.
    EXPECT_EQ(contacts, (Lines{"zone enter arrow(Arrow)", "arrow enter zone(Green)", "zone exit arrow(Arrow)",
                               "arrow exit zone(Green)"}));
}

// Keeps whether its object overlaps anything, from its trigger hooks, and counts the hooks.
class OverlapFlag : public Component {
public:
    // A flag and not a count, so it is right only while at most one thing at a time overlaps the
    // object.
    bool inside = false;
    int enters = 0;
    int exits = 0;
    void onTriggerEnter(GameObject&) override {
        inside = true;
        ++enters;
    }
    void onTriggerExit(GameObject&) override {
        inside = false;
        ++exits;
    }
};

// After every step the trigger's view is the shapes' real overlap where the step left them: never a step
// late, whether the other side is a trigger, a solid body moved by its transform, or a falling body, and
// however far it moves in one step (the flip meter's arrow moves 6.6 cm a step through an area 20 cm wide).
TEST(PhysicsWorld, TriggerOverlapsAreReportedAfterTheVeryStepInWhichTheyBeginAndEnd) {
    // Inside this test the name hides the Mover component brought in above.
    enum class Mover { KinematicTrigger, KinematicSolid, FallingBall };
    struct Case {
        const char* name;
        Mover mover;
        float perStep;  // metres a step along x, for the kinematic movers
    };
    const Case cases[] = {
        {"slow arrow", Mover::KinematicTrigger, 0.013f},
        {"the meter's arrow", Mover::KinematicTrigger, 0.066f},
        {"fast arrow", Mover::KinematicTrigger, 0.17f},
        {"kinematic box", Mover::KinematicSolid, 0.066f},
        {"falling ball", Mover::FallingBall, 0.0f},
    };
    // The shapes and the expected overlap are both built from these half sizes, so the two cannot
    // drift apart.
    constexpr float kZoneHalf = 0.1f;
    constexpr float kArrowHalf = 0.01f;
    constexpr float kBallRadius = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsHarness h;
        OverlapFlag* zone = nullptr;
        GameObject* mover = nullptr;
        h.load([&](Scene& s) {
            GameObject& area = s.createObject("zone");
            area.addComponent<BoxCollider>(Vec3(2 * kZoneHalf)).setTrigger(true);
            zone = &area.addComponent<OverlapFlag>();
            if (c.mover == Mover::FallingBall) {
                // At x = 0.05 the ball stays over the flat top of the zone, clear of its edges, so
                // its height alone decides the overlap.
                mover = &makeBall(s, "ball", {0.05f, 0.8f, 0}, kBallRadius);
                // Leaves only the lambda that fills the scene; the ball needs none of the
                // kinematic set-up below.
                return;
            }
            mover = &s.createObject("mover");
            // Off the step grid, so that no step ends with the faces exactly flush.
            mover->transform().setPosition({-0.6f + 0.0013f, 0, 0});
            // The height and depth always overlap the zone, so x alone decides.
            mover->addComponent<BoxCollider>(Vec3(2 * kArrowHalf, 0.3f, 0.2f))
                .setTrigger(c.mover == Mover::KinematicTrigger);
            mover->addComponent<Rigidbody>().setKinematic(true);
        });
        int crossings = 0;
        bool wasInside = false;
        // Sixty steps take even the slowest arrow through: from -0.5987 it moves 0.78 to about
        // 0.18, past the far limit of 0.11.
        for (int step = 0; step < 60; ++step) {
            Transform& t = mover->transform();
            if (c.mover != Mover::FallingBall) {
                // Moved before the step, so the hooks of this same step have to tell of the new
                // place.
                t.setPosition(t.position() + Vec3(c.perStep, 0, 0));
            }
            // The world is stepped directly, so the check below follows exactly one step.
            h.world().step(0.02f);
            const Vec3 p = t.position();
            // The expected answer comes from the pose after the step: centres closer than the two
            // half sizes added, 0.12 for the ball and 0.11 for the arrow.
            const bool inside = c.mover == Mover::FallingBall ? std::abs(p.y) < kZoneHalf + kBallRadius
                                                              : std::abs(p.x) < kZoneHalf + kArrowHalf;
            EXPECT_EQ(zone->inside, inside) << "after step " << step << " at " << p.x << ", " << p.y;
            crossings += inside != wasInside ? 1 : 0;
            wasInside = inside;
        }
        // At least one way in and one way out; without this a mover that never reached the zone
        // would pass.
        EXPECT_GE(crossings, 2);
        // Catches an exit and enter fired together, which would leave the flag right and the count
        // wrong.
        EXPECT_EQ(zone->enters + zone->exits, crossings) << "one hook per change";
    }
}

// Overlaps are tested only where a trigger hook can hear them: on either collider's object or on the
// Rigidbody a child collider moves with. One that begins unheard begins for a listener added later.
TEST(PhysicsWorld, TriggerOverlapsReachEveryObjectThatCanHearThemAndBeginForALateListener) {
    enum class Listener { Zone, Mover, MoversRigidbody, AddedWhileInside };
    for (Listener where :
         {Listener::Zone, Listener::Mover, Listener::MoversRigidbody, Listener::AddedWhileInside}) {
        SCOPED_TRACE(static_cast<int>(where));
        PhysicsHarness h;
        Lines contacts;
        h.load([&](Scene& s) {
            GameObject& zone = s.createObject("zone");
            zone.addComponent<BoxCollider>(Vec3(0.2f)).setTrigger(true);
            GameObject& holder = s.createObject("holder");
            holder.transform().setPosition({-1, 0, 0});
            holder.addComponent<Rigidbody>().setKinematic(true);
            // The tip has a collider but no Rigidbody of its own; it moves with the holder's.
            GameObject& tip = s.createObject("tip", &holder.transform());
            tip.addComponent<BoxCollider>(Vec3(0.02f)).setTrigger(true);
            // With AddedWhileInside nobody listens at first.
            GameObject* listener = where == Listener::Zone              ? &zone
                                   : where == Listener::Mover           ? &tip
                                   : where == Listener::MoversRigidbody ? &holder
                                                                        : nullptr;
            if (listener) {
                listener->addComponent<ContactLog>(contacts);
            }
        });
        Transform& holder = h.scene().find("holder")->transform();
        // A first step with the tip far outside, so the overlap clearly begins in the next one.
        h.world().step(0.02f);
        // The tip overlaps while its x is within 0.1 + 0.01 of the zone's centre.
        holder.setPosition({0.05f, 0, 0});
        h.world().step(0.02f);
        if (where == Listener::AddedWhileInside) {
            // The overlap has begun by now, but no object had a hook to hear it.
            EXPECT_TRUE(contacts.empty());
            h.scene().find("zone")->addComponent<ContactLog>(contacts);
            // The tip stays inside, so the enter that follows belongs to an overlap older than its
            // listener.
            holder.setPosition({0.06f, 0, 0});
            h.world().step(0.02f);
        }
        holder.setPosition({1, 0, 0});
        h.world().step(0.02f);
        // One object listens in each case, so one enter and one exit are all there can be.
        ASSERT_EQ(contacts.size(), 2u);
        // The leading colons are needed: within engine, plain testing means engine::testing and
        // not the gmock namespace.
        EXPECT_THAT(contacts[0], ::testing::HasSubstr(" enter "));
        EXPECT_THAT(contacts[1], ::testing::HasSubstr(" exit "));
    }
}

// Between steps, a refresh tells the overlap as the transforms stand now, once.
TEST(PhysicsWorld, RefreshingTriggersReportsOverlapsAtOnceAndTheNextStepDoesNotRepeatThem) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        GameObject& zone = s.createObject("zone");
        zone.addComponent<BoxCollider>(Vec3(0.2f)).setTrigger(true);
        zone.addComponent<ContactLog>(contacts);
        GameObject& arrow = s.createObject("arrow");
        arrow.transform().setPosition({-1, 0, 0});
        arrow.addComponent<BoxCollider>(Vec3(0.02f)).setTrigger(true);
        arrow.addComponent<Rigidbody>().setKinematic(true);
    });
    h.world().step(0.02f);
    Transform& arrow = h.scene().find("arrow")->transform();
    arrow.setPosition({0.05f, 0, 0});
    h.world().refreshTriggers();
    // The hook has already run when refreshTriggers returns; no step was needed.
    EXPECT_EQ(contacts, (Lines{"zone enter arrow(Untagged)"}));
    h.world().step(0.02f);
    EXPECT_EQ(contacts.size(), 1u);
    arrow.setPosition({0.5f, 0, 0});
    // At 0.5 the arrow is well outside, so the exit comes from the refresh and the step after it
    // adds nothing.
    h.world().refreshTriggers();
    h.world().step(0.02f);
    EXPECT_EQ(contacts, (Lines{"zone enter arrow(Untagged)", "zone exit arrow(Untagged)"}));
}

TEST(PhysicsWorld, TwoCollidersWithoutARigidbodyNeverReportContacts) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        GameObject& zone = s.createObject("zone");
        zone.addComponent<BoxCollider>(Vec3(1, 1, 1)).setTrigger(true);
        zone.addComponent<ContactLog>(contacts);
        GameObject& block = s.createObject("block");
        block.transform().setPosition({-2, 0, 0});
        block.addComponent<BoxCollider>(Vec3(0.1f, 0.1f, 0.1f));
        // The block takes the same path through the zone as the kinematic arrow above; all that
        // differs is that neither side has a Rigidbody.
        block.addComponent<Mover>(Vec3(0.05f, 0, 0));
    });
    h.stepSeconds(2);
    EXPECT_TRUE(contacts.empty());
}

TEST(PhysicsWorld, DeactivationInsideATriggerReportsNoExit) {
    // Either side may go: the body inside, or the trigger around it.
    for (const char* leaving : {"box", "zone"}) {
        SCOPED_TRACE(leaving);
        PhysicsHarness h;
        Lines contacts;
        h.load([&](Scene& s) {
            GameObject& zone = s.createObject("zone");
            zone.addComponent<BoxCollider>(Vec3(1, 1, 1)).setTrigger(true);
            zone.addComponent<ContactLog>(contacts);
            GameObject& box = s.createObject("box");
            box.addComponent<BoxCollider>(Vec3(0.2f, 0.2f, 0.2f));
            // Without gravity the box stays at the centre of the zone, so only the deactivation
            // can end the overlap.
            box.addComponent<Rigidbody>().setUseGravity(false);
            box.addComponent<ContactLog>(contacts);
        });
        h.step(3);
        EXPECT_EQ(contacts, (Lines{"zone enter box(Untagged)", "box enter zone(Untagged)"}));
        // Cleared so that the lines below can only come from what happens after the deactivation.
        contacts.clear();
        h.scene().find(leaving)->setActive(false);
        h.step(5);
        EXPECT_TRUE(contacts.empty());
        // Back again, it is a new overlap.
        h.scene().find(leaving, true)->setActive(true);
        h.step(3);
        // Both enters must come once more, but in either order, unlike the first time.
        EXPECT_THAT(contacts,
                    ::testing::UnorderedElementsAre("zone enter box(Untagged)", "box enter zone(Untagged)"));
    }
}

TEST(PhysicsWorld, DestroyingABodyInsideATriggerReportsNoExit) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        GameObject& zone = s.createObject("zone");
        zone.addComponent<SphereCollider>(1.0f).setTrigger(true);
        zone.addComponent<ContactLog>(contacts);
        makeBall(s, "ball", {0, 0, 0}).getComponent<Rigidbody>()->setUseGravity(false);
    });
    h.step(3);
    // Stops here if the overlap never began, since the missing exit would then prove nothing.
    ASSERT_EQ(contacts, (Lines{"zone enter ball(Untagged)"}));
    h.scene().find("ball")->destroy();
    // Steps on after the destruction, so that a late exit would still be caught.
    h.step(5);
    EXPECT_EQ(contacts, (Lines{"zone enter ball(Untagged)"}));
}

// The game's pancake rule: a drop that lands turns kinematic, flat and wide, and must not be reported
// again when its body is rebuilt.
class FlattenLiquids : public Component {
public:
    int hits = 0;
    void onCollisionEnter(GameObject& other) override {
        // The cake also touches the floor, which must not count as a hit.
        if (!other.compareTag("liquids")) {
            return;
        }
        ++hits;
        // The other body is changed while its contact is still being reported, so the world has to
        // take a new kind of body and a new size without treating the pair as newly touching.
        other.getComponent<Rigidbody>()->setKinematic(true);
        other.transform().setRotation(Quat(1, 0, 0, 0));
        other.transform().setLocalScale({5, 0.5f, 5});
    }
};

TEST(PhysicsWorld, ContactThatChangesABodyIsReportedOnce) {
    PhysicsHarness h;
    FlattenLiquids* pancake = nullptr;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        GameObject& cake = s.createObject("pancake");
        cake.transform().setPosition({0, 0.05f, 0});
        // The cake is 0.1 thick and centred at 0.05, so its top is at 0.1 and the drop's centre
        // lands at 0.12.
        cake.addComponent<BoxCollider>(Vec3(1, 0.1f, 1));
        cake.addComponent<Rigidbody>();
        pancake = &cake.addComponent<FlattenLiquids>();
        GameObject& drop = makeBall(s, "drop", {0, 0.5f, 0}, 0.02f);
        drop.setTag("liquids");
    });
    h.stepSeconds(3);
    // A rebuilt body that counted as a new contact would raise this above one.
    EXPECT_EQ(pancake->hits, 1);
    GameObject& drop = *h.scene().find("drop");
    EXPECT_TRUE(drop.getComponent<Rigidbody>()->isKinematic());
    // Kinematic now, it stays where it landed.
    EXPECT_NEAR(drop.transform().position().y, 0.12f, 0.01f);
}

// Which overlapping pairs report a collision: one side must be moved by physics.
TEST(PhysicsWorld, OnlyPairsWithADynamicBodyCollide) {
    enum class Kind { Static, Kinematic, Frozen, Dynamic };
    // Builds a unit box of the given kind; a static one is a collider without a Rigidbody.
    const auto place = [](Scene& s, const std::string& name, Kind kind, float x) -> GameObject& {
        GameObject& o = s.createObject(name);
        o.transform().setPosition({x, 0, 0});
        o.addComponent<BoxCollider>(Vec3(1, 1, 1));
        if (kind != Kind::Static) {
            Rigidbody& rb = o.addComponent<Rigidbody>();
            rb.setUseGravity(false);
            rb.setKinematic(kind == Kind::Kinematic);
            // A frozen body is not kinematic; its constraints alone hold it.
            if (kind == Kind::Frozen) {
                rb.setConstraints(RigidbodyConstraints::FreezeAll);
            }
        }
        return o;
    };
    struct Case {
        Kind a;
        Kind b;
        bool collides;
    };
    // A pair collides exactly when at least one side is Dynamic; the rows cover each combination
    // but static with static.
    const Case cases[] = {
        {Kind::Static, Kind::Kinematic, false}, {Kind::Static, Kind::Frozen, false},
        {Kind::Kinematic, Kind::Frozen, false}, {Kind::Kinematic, Kind::Kinematic, false},
        {Kind::Frozen, Kind::Frozen, false},    {Kind::Static, Kind::Dynamic, true},
        {Kind::Kinematic, Kind::Dynamic, true}, {Kind::Frozen, Kind::Dynamic, true},
        {Kind::Dynamic, Kind::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.a)) + " with " +
                     std::to_string(static_cast<int>(c.b)));
        PhysicsHarness h;
        Lines contacts;
        h.load([&](Scene& s) {
            place(s, "a", c.a, 0).addComponent<ContactLog>(contacts);
            // Two boxes of width 1 with centres 0.9 apart overlap by 0.1 from the start, so no
            // motion is needed to make contact.
            place(s, "b", c.b, 0.9f);
        });
        h.step(3);
        // Only a listens, so a collision gives one line and not two.
        EXPECT_EQ(contacts.size(), c.collides ? 1u : 0u);
    }
}

TEST(PhysicsWorld, TriggerMovedOntoASleepingBodyReportsEnterAndExit) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        makeBall(s, "ball", {0, 0.1f, 0});
        GameObject& zone = s.createObject("zone");
        zone.transform().setPosition({5, 0, 0});
        zone.addComponent<BoxCollider>(Vec3(1, 1, 1)).setTrigger(true);
        zone.addComponent<ContactLog>(contacts);
    });
    h.stepSeconds(3);
    // The test means something only if the ball really sleeps before the zone arrives.
    ASSERT_TRUE(h.scene().find("ball")->getComponent<Rigidbody>()->isSleeping());
    GameObject& zone = *h.scene().find("zone");
    // Only the trigger moves; nothing about the ball changes that would wake it.
    zone.transform().setPosition({0, 0, 0});
    h.stepSeconds(1);
    // The zone overlaps the floor as well, but neither of those has a Rigidbody, so the ball is
    // the only one reported.
    EXPECT_EQ(contacts, (Lines{"zone enter ball(Untagged)"}));
    zone.transform().setPosition({5, 0, 0});
    h.step(3);
    EXPECT_EQ(contacts, (Lines{"zone enter ball(Untagged)", "zone exit ball(Untagged)"}));
}

TEST(PhysicsWorld, TriggerResizedByItsScaleOverlapsAndIsHitAtItsNewSize) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        // The near side of the ball is at x = 0.5, so the zone of radius 0.25 reaches it only at a
        // scale above 2.
        makeBall(s, "ball", {0.6f, 0.1f, 0});
        GameObject& zone = s.createObject("zone");
        zone.transform().setPosition({0, 0.1f, 0});
        zone.addComponent<SphereCollider>(0.25f).setTrigger(true);
        zone.addComponent<ContactLog>(contacts);
    });
    h.stepSeconds(3);
    ASSERT_TRUE(h.scene().find("ball")->getComponent<Rigidbody>()->isSleeping());
    ASSERT_TRUE(contacts.empty());
    GameObject& zone = *h.scene().find("zone");
    // Passes above the floor and well to the side of the ball, so the zone is all it can hit.
    const Ray alongZ{{0, 0.1f, -5}, {0, 0, 1}};
    struct Case {
        float scale;
        // Everything heard so far, not just in this case, because the log runs on from one scale
        // to the next.
        Lines contacts;
        float rayDistance;
    };
    // The ray starts 5 from the centre, so it travels 5 less the scaled radius: 5 - 0.75 = 4.25 at
    // scale 3. Shrinking to 2.5 keeps the overlap and adds no line; at 1 it ends.
    const Case cases[] = {
        {3, {"zone enter ball(Untagged)"}, 4.25f},
        {2.5f, {"zone enter ball(Untagged)"}, 4.375f},
        {1, {"zone enter ball(Untagged)", "zone exit ball(Untagged)"}, 4.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        zone.transform().setLocalScale(Vec3(c.scale));
        h.step(2);
        EXPECT_EQ(contacts, c.contacts);
        const auto hit = h.world().raycast(alongZ, 10);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object, &zone);
        EXPECT_NEAR(hit->distance, c.rayDistance, 1e-3f);
    }
}

TEST(PhysicsWorld, KinematicBodyResizedByItsScaleLiftsWhatRestsOnItWithoutANewContact) {
    // A kinematic box, and a frozen triangle mesh (the pancake shrinking onto its plate is one).
    for (bool mesh : {false, true}) {
        PhysicsHarness h;
        Lines contacts;
        h.load([&](Scene& s) {
            GameObject& block = s.createObject("block");
            block.transform().setPosition({0, 0.2f, 0});
            if (mesh) {
                addFrozenDisc(block, 0.5f, 0.4f);
            } else {
                block.addComponent<BoxCollider>(Vec3(1, 0.4f, 1));
                block.addComponent<Rigidbody>().setKinematic(true);
            }
            makeBall(s, "ball", {0, 1, 0}).addComponent<ContactLog>(contacts);
        });
        const char* what = mesh ? "frozen mesh" : "kinematic box";
        h.stepSeconds(3);
        GameObject& ball = *h.scene().find("ball");
        // The block's top at 0.4 plus the ball's radius of 0.1.
        ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.01f) << what;
        // Taller by half about its centre, a little each step: the top rises from 0.4 to 0.5.
        for (int i = 1; i <= 50; ++i) {
            // The scale goes from 1.01 to 1.5, which raises the top by 2 mm a step.
            h.scene().find("block")->transform().setLocalScale({1, 1 + 0.01f * i, 1});
            h.step();
        }
        h.stepSeconds(2);
        // The top has risen to 0.5, and the ball's radius comes on top of that.
        EXPECT_NEAR(ball.transform().position().y, 0.6f, 0.01f) << what;
        // One line for the whole run: none of the 50 size changes may count as a new touch.
        EXPECT_EQ(contacts, (Lines{"ball collision block(Untagged)"})) << what;
    }
}

TEST(PhysicsWorld, KinematicBodyMovedOnceWakesWhatItHitsAndStillHoldsBodies) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        makeBall(s, "ball", {0, 0.1f, 0});
        GameObject& block = s.createObject("block");
        block.transform().setPosition({5, 0.2f, 0});
        block.addComponent<BoxCollider>(Vec3(1, 0.4f, 1));
        block.addComponent<Rigidbody>().setKinematic(true);
    });
    h.stepSeconds(3);
    GameObject& ball = *h.scene().find("ball");
    // The push has to reach a sleeping ball, so make sure that it sleeps.
    ASSERT_TRUE(ball.getComponent<Rigidbody>()->isSleeping());
    // Put down cutting into the resting ball's side: the ball is woken and pushed out.
    h.scene().find("block")->transform().setPosition({0.55f, 0.2f, 0});
    h.stepSeconds(1);
    // The block's left face is at 0.55 - 0.5 = 0.05, so a ball of radius 0.1 is clear of it from
    // about x = -0.05.
    EXPECT_LT(ball.transform().position().x, -0.04f);
    // Long after it stopped moving, a ball dropped on it still lands on it.
    makeBall(h.scene(), "second", {0.6f, 1, 0});
    h.stepSeconds(2);
    // The block's top at 0.4 plus the radius; its left face at 0.05 leaves x = 0.6 well over it.
    EXPECT_NEAR(h.scene().find("second")->transform().position().y, 0.5f, 0.01f);
}

TEST(PhysicsWorld, ContactsOnABodyOfSeveralCollidersNameTheColliderTouched) {
    PhysicsHarness h;
    Lines contacts;
    h.load([&](Scene& s) {
        GameObject& tray = s.createObject("tray");
        // The Rigidbody sits on the tray, which has no collider; its shape comes from the two
        // children.
        tray.addComponent<Rigidbody>().setUseGravity(false);
        for (float x : {-1.0f, 1.0f}) {
            GameObject& foot = s.createObject(x < 0 ? "left" : "right", &tray.transform());
            foot.transform().setLocalPosition({x, 0, 0});
            foot.addComponent<BoxCollider>(Vec3(0.5f, 0.5f, 0.5f));
            foot.addComponent<ContactLog>(contacts);
        }
        GameObject& zone = s.createObject("zone");
        zone.transform().setPosition({1, 0, 0});
        zone.addComponent<SphereCollider>(0.5f).setTrigger(true);
    });
    h.step(3);
    // The zone reaches from x = 0.5 to 1.5, so it touches the right foot only. Naming the tray, or
    // both feet, would be wrong.
    EXPECT_EQ(contacts, (Lines{"right enter zone(Untagged)"}));
    const auto hit = h.world().raycast({{-1, 5, 0}, {0, -1, 0}}, 10);
    ASSERT_TRUE(hit);
    // A ray likewise gives the child that owns the collider, not the object with the Rigidbody.
    EXPECT_EQ(hit->object->name(), "left");
}

TEST(PhysicsWorld, TransformChangesArePushedBeforeTheStep) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        makeBall(s, "ball", {0, 0.1f, 0});
    });
    h.stepSeconds(3);
    GameObject& ball = *h.scene().find("ball");
    ASSERT_TRUE(ball.getComponent<Rigidbody>()->isSleeping());
    // A teleport of a sleeping body wakes it where it was put.
    ball.transform().setPosition({3, 1, 0});
    h.step(3);
    // It falls straight down from where it was put, with no sideways speed from the jump.
    EXPECT_NEAR(ball.transform().position().x, 3, 1e-4f);
    // Already lower than it was put, so it woke and did not hang in the air.
    EXPECT_LT(ball.transform().position().y, 1.0f);
    h.stepSeconds(2);
    EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);
}

TEST(PhysicsWorld, StaticColliderFollowsItsTransform) {
    PhysicsHarness h;
    h.load([&](Scene& s) { makeFloor(s, 0, "Floor", {1, 1, 1}); });
    // The y of -0.5 keeps the top of the unit box at 0; only x changes.
    h.scene().find("floor")->transform().setPosition({5, -0.5f, 0});
    // Cast with no step between, so the query itself has to take the new place into account.
    EXPECT_FALSE(h.world().raycast({{0, 5, 0}, {0, -1, 0}}, 10));
    const auto hit = h.world().raycast({{5, 5, 0}, {0, -1, 0}}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5, 1e-3f);
    // A ball dropped there lands on it.
    makeBall(h.scene(), "ball", {5, 1, 0});
    h.stepSeconds(2);
    EXPECT_NEAR(h.scene().find("ball")->transform().position().y, 0.1f, 0.01f);
}

TEST(PhysicsWorld, RaycastFindsTheNearestColliderAndCanSkipTriggers) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        GameObject& near = s.createObject("near");
        near.transform().setPosition({0, 0, 2});
        near.addComponent<BoxCollider>().setTrigger(true);
        GameObject& far = s.createObject("far");
        far.transform().setPosition({0, 0, 5});
        far.addComponent<SphereCollider>(0.5f);
    });
    // The direction has length 2 on purpose, to show that distances are in world units and not in
    // multiples of the direction.
    const Ray ray{{0, 0, -5}, {0, 0, 2}};
    auto hit = h.world().raycast(ray, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "near");
    // From z = -5 to the near face at 2 - 0.5 = 1.5; in multiples of the direction it would be
    // 3.25.
    EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    // With triggers left out, the ray goes through the near box to the sphere behind it.
    hit = h.world().raycast(ray, 100, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "far");
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    // A reach of 5 ends at z = 0, short of the box. Scaled by the direction's length it would end
    // at z = 5 and hit.
    EXPECT_FALSE(h.world().raycast(ray, 5));
}

TEST(PhysicsWorld, RaycastWithAZeroDirectionLogsAndHitsNothing) {
    PhysicsHarness h;
    h.load([&](Scene& s) { s.createObject("box").addComponent<BoxCollider>(); });
    // The box lies ahead of the start, but a zero direction cannot be normalised and points
    // nowhere.
    EXPECT_FALSE(h.world().raycast({{0, 0, -5}, {0, 0, 0}}, 10));
    EXPECT_EQ(linesContaining(h.log(), "non-zero direction"), 1);
}

TEST(PhysicsWorld, GravityCanBeChangedAndSwitchedOffPerBody) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeBall(s, "falls", {0, 0, 0});
        makeBall(s, "floats", {2, 0, 0}).getComponent<Rigidbody>()->setUseGravity(false);
    });
    EXPECT_EQ(h.world().gravity(), Vec3(0, -9.81f, 0));
    h.world().setGravity({0, 0, 2});
    h.stepSeconds(1);
    // Half of 2 times one second squared is 1 m; the tolerance leaves room for moving in finite
    // steps.
    EXPECT_NEAR(h.scene().find("falls")->transform().position().z, 1.0f, 0.05f);
    EXPECT_NEAR(h.scene().find("falls")->transform().position().y, 0.0f, 1e-4f);
    // Compared exactly: a body without gravity and without contacts must not move at all.
    EXPECT_EQ(h.scene().find("floats")->transform().position(), Vec3(2, 0, 0));
}

TEST(PhysicsWorld, ComponentsWithoutAWorldWarnAndStayInert) {
    // The plain harness, whose runtime gets no PhysicsWorld here.
    testing::SceneHarness h;
    h.load([&](Scene& s) { makeBall(s, "ball", {0, 1, 0}); });
    h.stepSeconds(1);
    EXPECT_EQ(h.scene().find("ball")->transform().position(), Vec3(0, 1, 0));
    // makeBall adds a collider and a Rigidbody, and each of them warns once.
    EXPECT_EQ(linesContaining(h.log(), "runtime has no PhysicsWorld"), 2);
}

// Tries to step the world from inside a contact hook.
class Restepper : public Component {
public:
    // The hook runs while the world is in a step, so this call would start a second step inside
    // the first.
    void onCollisionEnter(GameObject&) override { runtime().system<PhysicsWorld>()->step(0.02f); }
};

TEST(PhysicsWorld, SteppingFromAContactHookIsRefused) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        makeBall(s, "ball", {0, 0.2f, 0}).addComponent<Restepper>();
    });
    h.stepSeconds(1);
    // The ball lands once, so there is one refusal; the outer step carries on.
    EXPECT_EQ(linesContaining(h.log(), "called from a contact hook"), 1);
}

// Destroys its own object on the first collision, like the game's clean-up of stray pieces.
class DestroyOnContact : public Component {
public:
    // Asks for the destruction while the world is still reporting contacts.
    void onCollisionEnter(GameObject&) override { gameObject().destroy(); }
};

TEST(PhysicsWorld, ObjectsDestroyedByTheirContactHooksLeaveCleanly) {
    PhysicsHarness h;
    h.load([&](Scene& s) {
        makeFloor(s, 0);
        for (int i = 0; i < 20; ++i) {
            // Five columns 0.05 apart, with pieces 0.04 across that start at different heights, so
            // none overlap at first and the landings are spread over many steps.
            makeBall(s, "piece", {0.05f * static_cast<float>(i % 5), 0.1f + 0.05f * static_cast<float>(i), 0},
                     0.02f)
                .addComponent<DestroyOnContact>();
        }
    });
    h.stepSeconds(2);
    EXPECT_EQ(h.scene().find("piece"), nullptr);
    // Only the floor's body is left; a piece that kept its body in the world would raise the
    // count.
    EXPECT_EQ(h.world().bodyCount(), 1);
}

TEST(PhysicsWorld, SmallFastDropsStopOnThinFloorsAndFrozenMeshes) {
    // A drop 1.5 cm across falling from up to half a metre moves several times its size per step.
    for (bool mesh : {false, true}) {
        for (float height : {0.05f, 0.1f, 0.2f, 0.5f}) {
            PhysicsHarness h;
            GameObject* drop = nullptr;
            h.load([&](Scene& s) {
                GameObject& floor = s.createObject("floor");
                if (mesh) {
                    // The disc is 0.02 high and centred on the object, so its top is at 0.01.
                    addFrozenDisc(floor, 0.22f, 0.02f);
                } else {
                    // Scales the default unit box, which puts the top at half of 0.03.
                    floor.transform().setLocalScale({0.66f, 0.03f, 0.66f});
                    floor.addComponent<BoxCollider>();
                }
                // Slightly off centre, but well within both floors.
                drop = &makeBall(s, "drop", {0.03f, height, -0.03f}, 0.0075f);
            });
            h.stepSeconds(1.5);
            const float top = mesh ? 0.01f : 0.015f;
            EXPECT_NEAR(drop->transform().position().y, top + 0.0075f, 0.002f)
                << (mesh ? "frozen mesh" : "thin box") << " from " << height;
        }
    }
}

}  // namespace
}  // namespace engine
