/*
 * Drives a particle system through a test scene and checks how many particles live, when the
 * system stops, and how particles move and fade. Time passes in fixed frames of 1/60 s through the
 * harness, or in one jump through simulate(), which makes exact counts possible. Most tests start
 * from settings that emit nothing and keep particles alive for 100 s, then switch on the one
 * feature under test. Randomness matters only where directions or speeds vary, and the repeat test
 * seeds it.
 */
#include "platform/render/particle_system.hpp"

#include <gtest/gtest.h>

#include "platform/core/random.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

using testing::SceneHarness;

// A system that lives long enough to count what it emitted.
ParticleSettings counting() {
    ParticleSettings s;
    s.startLifetime = 100.0f;
    // With no steady rate, particles come only from what a test adds: bursts, its own rate or
    // emit().
    s.rateOverTime = 0.0f;
    s.duration = 1.0f;
    return s;
}

// Puts the system into a newly loaded scene. The returned reference points into that scene, so the
// harness has to outlive it.
ParticleSystem& addSystem(SceneHarness& h, ParticleSettings settings) {
    ParticleSystem* system = nullptr;
    h.load(
        [&](Scene& s) { system = &s.createObject("fx").addComponent<ParticleSystem>(std::move(settings)); });
    return *system;
}

TEST(ParticleSystem, RateOverTimeEmitsTheExactCountOverFixedSteps) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // At 10 per second a particle is due every 6 frames: 5 frames give none and 6 give one. The
    // fraction has to be carried from frame to frame, or slow rates would never emit.
    for (const Case& c :
         {Case{10, 60, 10}, Case{10, 6, 1}, Case{10, 5, 0}, Case{30, 30, 15}, Case{60, 1, 1}}) {
        ParticleSettings s = counting();
        s.rateOverTime = c.rate;
        s.duration = 10.0f;
        SceneHarness h;
        ParticleSystem& fx = addSystem(h, s);
        h.step(c.frames);
        EXPECT_EQ(fx.particleCount(), c.expected) << c.rate << "/s over " << c.frames << " frames";
    }
}

TEST(ParticleSystem, BurstsFireOncePerCycleAndRepeatWhenLooping) {
    ParticleSettings s = counting();
    // The fields are time, count, repeats and the interval between repeats: 5 particles at 0 s,
    // then 3 at 0.5 s and 3 more at 0.6 s.
    s.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.1f}};
    s.looping = true;
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    h.step(1);
    EXPECT_EQ(fx.particleCount(), 5);
    h.stepSeconds(0.5);
    EXPECT_EQ(fx.particleCount(), 8);
    h.stepSeconds(0.1);
    EXPECT_EQ(fx.particleCount(), 11);
    // The next cycle starts at 1 s.
    h.stepSeconds(0.45);
    // About 1.07 s have passed, so the first burst has fired again, 11 + 5, while the second is
    // not due before 1.5 s.
    EXPECT_EQ(fx.particleCount(), 16);
}

TEST(ParticleSystem, NonLoopingSystemStopsEmittingAndEndsWhenTheLastParticleDies) {
    ParticleSettings s = counting();
    s.looping = false;
    s.startLifetime = 0.5f;
    s.bursts = {{0.0f, 4}};
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    h.stepSeconds(0.25);
    EXPECT_EQ(fx.particleCount(), 4);
    EXPECT_TRUE(fx.isPlaying());
    h.stepSeconds(0.5);
    // The burst lived for 0.5 s and is gone by 0.75 s, but the system itself runs on until its
    // cycle of 1 s is over.
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_TRUE(fx.isPlaying()) << "the cycle lasts 1 s";
    h.stepSeconds(0.5);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_FALSE(fx.isEmitting());
    h.stepSeconds(1.0);
    EXPECT_EQ(fx.particleCount(), 0);

    fx.play();
    h.step(1);
    EXPECT_EQ(fx.particleCount(), 4) << "play after the end starts a new cycle";
}

TEST(ParticleSystem, StopKeepsLivingParticlesAndClearRemovesThem) {
    ParticleSettings s = counting();
    s.rateOverTime = 60.0f;
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    h.step(10);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
    h.step(10);
    // Ten frames at 60 per second made ten particles, and the ten frames after stop() neither add
    // nor remove one.
    EXPECT_EQ(fx.particleCount(), 10);
    fx.clear();
    EXPECT_EQ(fx.particleCount(), 0);
}

TEST(ParticleSystem, PlayOnAwakeOffWaitsForPlayAndDeactivationClears) {
    ParticleSettings s = counting();
    s.playOnAwake = false;
    s.rateOverTime = 60.0f;
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    h.step(5);
    EXPECT_EQ(fx.particleCount(), 0);
    fx.play();
    h.step(5);
    EXPECT_EQ(fx.particleCount(), 5);
    // Deactivating does more than stop(): it also removes the living particles.
    fx.gameObject().setActive(false);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isPlaying());
}

TEST(ParticleSystem, MaxParticlesCapsEmission) {
    ParticleSettings s = counting();
    s.maxParticles = 3;
    s.bursts = {{0.0f, 10}};
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    h.step(1);
    // The cap cuts the burst short at three and does not refuse it as a whole.
    EXPECT_EQ(fx.particleCount(), 3);
}

TEST(ParticleSystem, ParticlesMoveAlongForwardFallWithGravityAndFade) {
    ParticleSettings s = counting();
    s.shape = EmitterShape::Box;
    // A box without size puts the particle exactly at the emitter, so the expected position has no
    // random part.
    s.boxSize = Vec3(0.0f);
    s.startSpeed = 2.0f;
    s.gravityModifier = 1.0f;
    s.startLifetime = 2.0f;
    s.startTint = Color::white;
    s.endTint = Color::white.withAlpha(0.0f);
    s.endSizeScale = 0.0f;
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    fx.transform().setPosition({0, 10, 0});
    fx.emit(1);
    fx.simulate(1.0f);
    // Taken after simulate(), because stepping may change the particle list and leave an earlier
    // reference dangling.
    const Particle& p = fx.particles().front();
    EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);
    // The single step of 1 s changes the velocity before the position, so the drop is the full
    // 9.81 and not the 4.9 of free fall. Two steps of half a second would give about 7.36.
    EXPECT_NEAR(p.position.y, 10.0f - 9.81f, 1e-3f);
    // One second is half of the lifetime of 2 s, so alpha and size are both halfway to zero.
    EXPECT_NEAR(fx.colorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(fx.sizeOf(p), 0.5f, 1e-5f);
}

TEST(ParticleSystem, SeededRunsRepeatExactly) {
    auto run = [] {
        ParticleSettings s = counting();
        s.rateOverTime = 50.0f;
        s.startSpeed = FloatRange(1.0f, 3.0f);
        s.shape = EmitterShape::Cone;
        SceneHarness h;
        // The generator is shared, so each run seeds it again before the system exists and can
        // draw from it.
        Random::seed(42);
        ParticleSystem& fx = addSystem(h, s);
        h.step(30);
        std::vector<Vec3> positions;
        for (const Particle& p : fx.particles()) {
            positions.push_back(p.position);
        }
        return positions;
    };
    const auto first = run();
    // 50 per second over 30 frames, or half a second, makes 25.
    EXPECT_EQ(first.size(), 25u);
    EXPECT_EQ(first, run());
}

TEST(ParticleSystem, ConeDirectionsStayInsideTheAngle) {
    ParticleSettings s = counting();
    s.angle = 30.0f;
    s.radius = 0.5f;
    SceneHarness h;
    ParticleSystem& fx = addSystem(h, s);
    // The particles are checked without any step in between, so their positions still lie on the
    // base of the cone.
    fx.emit(200);
    for (const Particle& p : fx.particles()) {
        const Vec3 d = glm::normalize(p.velocity);
        // The angle is measured from the axis to the side, so the z part of a unit direction is at
        // least cos 30, about 0.866.
        EXPECT_GE(d.z, std::cos(glm::radians(30.0f)) - 1e-5f);
        EXPECT_LE(glm::length(Vec2(p.position)), 0.5f + 1e-5f);
    }
}

}  // namespace
}  // namespace engine
