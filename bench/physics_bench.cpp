// Physics step cost through our layer, against plain Bullet set up the same way in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/runtime/runtime.hpp"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kDropRadius = 0.02f;
constexpr int kHeapSteps = 100;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A heap of small spheres: ten layers over a square, slightly jittered, just above the floor.
std::vector<Vec3> heapPositions(int count) {
    // Rounded up so that a layer is a full square, which can leave fewer than ten layers: 500
    // spheres give a side of 8, so 64 to a layer and 8 layers, the last partly filled.
    const int side = static_cast<int>(std::ceil(std::sqrt(count / 10.0)));
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
        const int layer = i / (side * side);
        const int cell = i % (side * side);
        // 0.042 between centres leaves 0.002 between spheres 0.04 wide. The jitter of up to 0.004
        // on each can close that gap, so some neighbours may start slightly overlapped.
        const float spacing = 2.1f * kDropRadius;
        out.push_back({(static_cast<float>(cell % side) - side / 2.0f) * spacing + jitter(rng),
                       kDropRadius * 1.5f + static_cast<float>(layer) * spacing,
                       (static_cast<float>(cell / side) - side / 2.0f) * spacing + jitter(rng)});
    }
    return out;
}

// ---- Our layer ----

struct OurScene {
    Runtime runtime;
    PhysicsWorld* world = nullptr;
    std::vector<Transform*> bodies;

    explicit OurScene(const std::function<void(Scene&, OurScene&)>& build) {
        world = &runtime.addSystem(std::make_unique<PhysicsWorld>());
        // The scene function holds build by reference, and build may be a temporary of the caller,
        // so it has to run inside this constructor, during start(0), and not later.
        runtime.sceneManager().registerScene("bench", 0, [&](Scene& s) { build(s, *this); });
        runtime.start(0);
        world->syncTransforms();
    }
};

void addFloor(Scene& s) {
    // A box 1 thick centred at -0.5 puts the top at y = 0. RawWorld's floor has the same size,
    // given as half extents 10, 0.5, 10.
    GameObject& floor = s.createObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider>(Vec3(20, 1, 20));
}

// ---- Plain Bullet, configured as PhysicsWorld configures itself ----

// Bullet's own defaults.
constexpr float kBulletBroadphaseMargin = 0.05f;
constexpr float kBulletContactBreakingThreshold = 0.02f;

// Member order matters: world keeps pointers to the dispatcher, broadphase, solver and
// configuration above it, and the bodies point at the shapes above them. Members are destroyed in
// reverse, so users go before what they use.
struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(10, 0.5f, 10)};
    btSphereShape sphere{kDropRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // Collision groups as PhysicsWorld uses them: dynamic, fixed (kinematic or frozen), static.
    static constexpr int kDynamic = 1, kFixed = 2, kStatic = 4, kQuery = 32, kAll = 31;

    // untuned keeps Bullet's metre-scale broadphase margin and contact threshold, to show what tuning buys.
    explicit RawWorld(bool untuned = false) {
        // These two are Bullet globals, not settings of this world: they hold for the whole
        // process until something sets them again.
        gDbvtMargin = untuned ? kBulletBroadphaseMargin : physics_tuning::kBroadphaseMargin;
        gContactBreakingThreshold =
            untuned ? kBulletContactBreakingThreshold : physics_tuning::kContactBreakingThreshold;
        // Bullet looks up a pair's algorithm by the order of its two shape types, so both orders
        // are registered; m_swapped tells the second creator that the box comes first.
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        world.setGravity(btVector3(0, -9.81f, 0));
        // With this off, Bullet refreshes bounds only for active bodies, which is why a newly
        // placed kinematic body has to be awake for a step.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = physics_tuning::kSplitImpulsePenetration;
        world.getDispatchInfo().m_allowedCcdPenetration = physics_tuning::kContinuousAllowedPenetration;
        floorShape.setMargin(0.04f);
        auto floor =
            std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &floorShape));
        const btTransform pose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
        floor->setWorldTransform(pose);
        floor->setInterpolationWorldTransform(pose);
        floor->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet keeps a pair only if each body's mask holds the other's group, so a change to one
        // mask may need its counterpart changed too.
        world.addRigidBody(floor.get(), kStatic, kDynamic | 8 | kQuery);
        // Bullet puts a static body to sleep when it is added, and activate without force leaves
        // static and kinematic bodies as they are; hence true, and after addRigidBody.
        floor->activate(true);
        woken.push_back(floor.get());
        bodies.push_back(std::move(floor));
    }
    ~RawWorld() {
        for (auto& b : bodies) {
            world.removeRigidBody(b.get());
        }
    }

    // Adds one body per call, after the floor, so sphere i of a heap is bodies[i + 1]. Frozen
    // spheres get mass 0 and no inertia. The angular damping below turns a per-step factor into
    // Bullet's per-second one: drag times step is 0.05 * 0.02 = 0.001, and Bullet raises 1 -
    // damping to the power of the step, so each step multiplies the spin by 1 / 1.001.
    void addSphere(const Vec3& p, bool frozen) {
        btVector3 inertia(0, 0, 0);
        if (!frozen) {
            sphere.calculateLocalInertia(1, inertia);
        }
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(frozen ? 0 : 1, nullptr, &sphere, inertia));
        const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        // Bullet sweeps bounds from the interpolation pose, which starts at the origin.
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        if (frozen) {
            body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // The mask leaves out kFixed and kStatic: frozen spheres pair neither with one another
            // nor with the floor, so a fully frozen heap has no contacts to solve.
            world.addRigidBody(body.get(), kFixed, kDynamic | 8 | 16 | kQuery);
        } else {
            // Without this flag addRigidBody would overwrite the body's own gravity with the
            // world's, so it is set before the body is added.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, -9.81f, 0));
            body->setCcdMotionThreshold(kDropRadius * physics_tuning::kContinuousThreshold);
            body->setCcdSweptSphereRadius(kDropRadius * physics_tuning::kContinuousSweptRadius);
            body->setSleepingThresholds(physics_tuning::kSleepLinearVelocity,
                                        physics_tuning::kSleepAngularVelocity);
            // Angular drag 0.05 per second, as Rigidbody's default.
            body->setDamping(0, 1 - std::pow(1 / (1 + kStep * 0.05f), 1 / kStep));
            world.addRigidBody(body.get(), kDynamic, kAll | kQuery);
        }
        body->activate(true);
        if (frozen) {
            woken.push_back(body.get());
        }
        bodies.push_back(std::move(body));
    }

    // As PhysicsWorld does: kinematic bodies that were added or moved are awake for one step only.
    void step() {
        // Bullet's contact callbacks are process-wide; our world's must not run, or be timed, here.
        const ContactStartedCallback started = gContactStartedCallback;
        const ContactEndedCallback ended = gContactEndedCallback;
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
        // Zero substeps makes Bullet take exactly one step of kStep, with no remainder of time
        // carried over to the next call.
        world.stepSimulation(kStep, 0);
        gContactStartedCallback = started;
        gContactEndedCallback = ended;
        for (btRigidBody* body : woken) {
            body->setActivationState(ISLAND_SLEEPING);
        }
        woken.clear();
    }

    std::vector<btRigidBody*> woken;
};

// ---- Heap of small spheres ----

void runHeap(benchmark::State& state, bool frozen) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<Vec3> positions = heapPositions(count);
    // Both worlds get the same heap and are stepped in turn within one loop, so that changes in
    // machine load fall on both; their end positions are compared afterwards.
    RawWorld raw;
    for (const Vec3& p : positions) {
        raw.addSphere(p, frozen);
    }
    // The floor comes first and the spheres follow in the same order as in raw: contact solving
    // depends on the order of bodies, and the end positions are compared for equality.
    OurScene ours([&](Scene& s, OurScene& scene) {
        addFloor(s);
        for (const Vec3& p : positions) {
            GameObject& drop = s.createObject("drop");
            drop.transform().setPosition(p);
            drop.addComponent<SphereCollider>(kDropRadius);
            Rigidbody& rb = drop.addComponent<Rigidbody>();
            if (frozen) {
                rb.setConstraints(RigidbodyConstraints::FreezeAll);
            }
            scene.bodies.push_back(&drop.transform());
        }
    });
    double rawTotal = 0;
    double ourTotal = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        raw.step();
        rawTotal += millisecondsSince(start);
        start = Clock::now();
        ours.world->step(kStep);
        const double ourMs = millisecondsSince(start);
        ourTotal += ourMs;
        // Only our step is reported as the iteration's time, in seconds; Bullet's goes to the
        // raw_ms counter.
        state.SetIterationTime(ourMs / 1000);
    }
    // The two simulations must agree for the ratio to mean anything.
    float divergence = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const btVector3& p = raw.bodies[i + 1]->getWorldTransform().getOrigin();
        divergence =
            std::max(divergence, glm::length(ours.bodies[i]->position() - Vec3(p.x(), p.y(), p.z())));
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ourTotal / steps;
    state.counters["raw_ms"] = rawTotal / steps;
    state.counters["overhead"] = ourTotal / rawTotal;
    state.counters["divergence_m"] = divergence;
    // An exact comparison: both sides are meant to do the same arithmetic, so a difference of any
    // size fails the run.
    if (divergence != 0) {
        state.SkipWithError("our layer and plain Bullet ended apart, so the ratio compares unlike runs");
    }
}

void PhysicsHeap(benchmark::State& state) {
    runHeap(state, false);
}
void PhysicsHeapFrozen(benchmark::State& state) {
    runHeap(state, true);
}
// The step count is fixed, so each run covers the same 2 simulated seconds; manual time keeps the
// Bullet half of the loop out of the reported figure.
BENCHMARK(PhysicsHeap)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kHeapSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsHeapFrozen)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Iterations(kHeapSteps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same heap in plain Bullet with its metre-scale margins: the cost the small-body tuning removes.
void PhysicsHeapUntunedBullet(benchmark::State& state) {
    const std::vector<Vec3> positions = heapPositions(static_cast<int>(state.range(0)));
    RawWorld raw(true);
    for (const Vec3& p : positions) {
        raw.addSphere(p, false);
    }
    for (auto _ : state) {
        raw.step();
    }
    // RawWorld's constructor changed these globals, so the tuned values are put back for
    // benchmarks that run later.
    gDbvtMargin = physics_tuning::kBroadphaseMargin;
    gContactBreakingThreshold = physics_tuning::kContactBreakingThreshold;
}
BENCHMARK(PhysicsHeapUntunedBullet)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(kHeapSteps)
    ->Unit(benchmark::kMillisecond);

// ---- A busy kitchen ----

// A flat disc of radius r and thickness t, centred on its origin.
std::shared_ptr<const MeshData> pancakeMesh(float radius, float thickness, int segments) {
    auto mesh = std::make_shared<MeshData>();
    const float half = thickness / 2;
    // Vertices 0 and 1 are the face centres; segment i then owns 2 + 2i on top and 3 + 2i below.
    // With 32 segments that makes 66 vertices.
    mesh->vertices.push_back({0, half, 0});
    mesh->vertices.push_back({0, -half, 0});
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        mesh->vertices.push_back({radius * std::cos(a), half, radius * std::sin(a)});
        mesh->vertices.push_back({radius * std::cos(a), -half, radius * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) {
        const auto top = static_cast<std::uint32_t>(2 + 2 * i);
        // The modulo closes the ring: for the last of 32 segments, i = 31, the next top vertex is
        // 2 again.
        const auto nextTop = static_cast<std::uint32_t>(2 + 2 * ((i + 1) % segments));
        // Two cap triangles, then two for the rim, all wound counter-clockwise seen from outside
        // so that their normals point outwards.
        mesh->indices.insert(mesh->indices.end(), {0, nextTop, top, 1, top + 1, nextTop + 1});
        mesh->indices.insert(mesh->indices.end(), {top, nextTop, top + 1, nextTop, nextTop + 1, top + 1});
    }
    return mesh;
}

// A falling piece that goes back up to fall again when it lands, so that the number in the air stays the
// same.
class Recycle : public Component {
public:
    // Keeps a reference, so the generator must outlive the scene; PhysicsKitchen declares it
    // before the scene for that.
    explicit Recycle(std::mt19937& rng) : rng_(rng) {}
    void onCollisionEnter(GameObject& other) override {
        // Pieces also touch each other in the air; a landing is a touch of anything else. A piece that
        // lands on several at once goes up once: above the heap it has been sent up already.
        if (other.compareTag("falling") || transform().position().y > kSpawnFloor) {
            return;
        }
        ++landings;
        respawn();
    }
    void respawn() {
        std::uniform_real_distribution<float> across(-0.2f, 0.2f);
        std::uniform_real_distribution<float> up(kSpawnFloor, kSpawnFloor + 0.8f);
        transform().setPosition({across(rng_), up(rng_), across(rng_)});
        // Clears the speed of the fall, which would otherwise carry on from the new height. The
        // Rigidbody has to be on the object before respawn is called.
        getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    }

    // Shared by all pieces, and set to zero after the warm-up so that it counts measured steps
    // only.
    static inline long landings = 0;
    // Above the topping heap, whose highest layer is centred at 0.06 + 9 * 0.042 = 0.438, so a
    // piece over this height is not lying on it.
    static constexpr float kSpawnFloor = 0.6f;

private:
    std::mt19937& rng_;
};

constexpr int kKitchenWarmup = 150;

// Points of a square grid, `perSide` by `perSide`, `spacing` apart, centred on (x, z), at height y.
Vec3 gridPoint(int index, int perSide, float spacing, float x, float y, float z) {
    // Index 0 is the corner with the lowest x and z. With 13 a side and spacing 0.05, half is 6,
    // so x runs from -0.3 to 0.3 about the centre.
    const float half = static_cast<float>(perSide - 1) / 2;
    return {x + (static_cast<float>(index % perSide) - half) * spacing, y,
            z + (static_cast<float>(index / perSide) - half) * spacing};
}

void PhysicsKitchen(benchmark::State& state) {
    std::mt19937 rng(5);
    std::vector<Rigidbody*> batter;
    OurScene kitchen([&](Scene& s, OurScene&) {
        GameObject& plate = s.createObject("plate");
        plate.transform().setPosition({0, -0.01f, 0});
        plate.addComponent<BoxCollider>(Vec3(0.5f, 0.02f, 0.5f));
        GameObject& pancake = s.createObject("pancake");
        pancake.setTag("Pancake");
        pancake.transform().setPosition({0, 0.005f, 0});
        pancake.addComponent<MeshCollider>(pancakeMesh(0.12f, 0.01f, 32));
        pancake.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeAll);

        // Batter drops at rest in the pan, a little way off.
        GameObject& pan = s.createObject("pan");
        pan.transform().setPosition({1, -0.01f, 0});
        pan.addComponent<BoxCollider>(Vec3(0.8f, 0.02f, 0.8f));
        for (int i = 0; i < 150; ++i) {
            GameObject& drop = s.createObject("batter");
            // Centred one radius up, each drop touches the pan from the start, and 0.05 between
            // centres keeps drops 0.04 wide apart, so they can come to rest and sleep.
            drop.transform().setPosition(gridPoint(i, 13, 0.05f, 1, kDropRadius, 0));
            drop.addComponent<SphereCollider>(kDropRadius);
            Rigidbody& rb = drop.addComponent<Rigidbody>();
            rb.setAngularDrag(5);
            batter.push_back(&rb);
        }
        // Syrup that landed on the pancake and plate: kinematic and flattened, as the pancake leaves it.
        for (int i = 0; i < 500; ++i) {
            GameObject& drop = s.createObject("syrup");
            drop.setTag("liquids");
            drop.transform().setPosition(gridPoint(i, 23, 0.02f, 0, 0.012f, 0));
            drop.transform().setLocalScale({5, 0.5f, 5});
            drop.addComponent<SphereCollider>(0.005f);
            drop.addComponent<Rigidbody>().setKinematic(true);
        }
        // Topping pieces frozen where they landed: a heap of ten layers.
        for (int i = 0; i < 1000; ++i) {
            GameObject& piece = s.createObject("topping");
            piece.setTag("OnPancake");
            // Integer division puts 100 pieces in a layer: piece 250 is in layer 2, at y = 0.06 +
            // 0.084 = 0.144.
            const float layer = static_cast<float>(i / 100);
            piece.transform().setPosition(gridPoint(i % 100, 10, 0.042f, 0, 0.06f + layer * 0.042f, 0));
            piece.addComponent<SphereCollider>(kDropRadius);
            piece.addComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeAll);
        }
        // Falling syrup (the template's radius scaled by 4.3) and toppings.
        for (int i = 0; i < 100; ++i) {
            const bool syrup = i < 50;
            GameObject& piece = s.createObject(syrup ? "falling syrup" : "falling topping");
            piece.setTag("falling");
            if (syrup) {
                piece.transform().setLocalScale({4.3f, 4.3f, 4.3f});
                piece.addComponent<SphereCollider>(0.005f);
            } else {
                piece.addComponent<SphereCollider>(kDropRadius);
            }
            piece.addComponent<Rigidbody>();
            piece.addComponent<Recycle>(rng).respawn();
        }
    });
    // 150 steps are 3 simulated seconds, left untimed so that the batter can settle and falling
    // pieces begin to land.
    for (int i = 0; i < kKitchenWarmup; ++i) {
        kitchen.world->step(kStep);
    }
    std::vector<double> samples;
    Recycle::landings = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        kitchen.world->step(kStep);
        const double ms = millisecondsSince(start);
        samples.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    // Sorted for the percentiles: of 1000 samples, the median is index 500 and p99 is index 990.
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    state.counters["bodies"] = kitchen.world->bodyCount();
    state.counters["batter_asleep"] = static_cast<double>(
        std::count_if(batter.begin(), batter.end(), [](Rigidbody* rb) { return rb->isSleeping(); }));
    state.counters["landings_per_step"] =
        static_cast<double>(Recycle::landings) / static_cast<double>(samples.size());
}
BENCHMARK(PhysicsKitchen)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
