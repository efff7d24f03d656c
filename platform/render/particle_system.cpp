/*
 * Runs a particle emitter on a cycle clock. simulate ages, moves and removes the living particles
 * first, then spends the same seconds on emission, cutting them at cycle ends and passing each
 * piece to emitFor, which turns rate and bursts into counts for emit and spawn. emitting_ gates
 * this timed emission, while playing_ stays set until stop, or until a finished system's last
 * particle is gone.
 */
#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;
// Shortest cycle; a zero duration would never move the cycle clock on.
constexpr double kShortestCycle = 0.01;
// Sums of frame deltas land a hair off the exact time; this keeps rate * time on the right whole count.
constexpr double kCountTolerance = 1e-6;

// Sorting the ends first lets a range given as (5, 2) work like (2, 5).
float pick(const FloatRange& range) {
    return Random::range(std::min(range.min, range.max), std::max(range.min, range.max));
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::play() {
    if (emitting_) {
        return;
    }
    cycleTime_ = 0.0;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) {
        spawn();
    }
}

Color ParticleSystem::colorOf(const Particle& particle) const {
    const float t = clamp01(particle.normalizedAge());
    return multiply(particle.startColor, lerp(settings_.startTint, settings_.endTint, t));
}

// A start size of 2 with endSizeScale 0.5 gives 2 * 0.75 = 1.5 at half life.
float ParticleSystem::sizeOf(const Particle& particle) const {
    const float t = clamp01(particle.normalizedAge());
    return particle.startSize * lerpUnclamped(1.0f, settings_.endSizeScale, t);
}

void ParticleSystem::onEnable() {
    if (settings_.playOnAwake) {
        play();
    }
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::update() {
    simulate(time().deltaTime());
}

void ParticleSystem::simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative time.
    if (!(seconds > 0.0f)) {
        return;
    }
    const Vec3 gravity(0.0f, -kGravity * settings_.gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so the move already includes this step's gravity.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // The dead go before emission, which frees their places under maxParticles; new particles are
    // not aged or moved until the next call.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const double duration = std::max<double>(settings_.duration, kShortestCycle);
    double remaining = seconds;
    while (emitting_ && remaining > 0.0) {
        // With duration 5 and looping on, 12 seconds from a fresh cycle run as pieces of 5, 5 and
        // 2, so a long frame loses no cycle.
        const double piece = std::min(remaining, duration - cycleTime_);
        emitFor(cycleTime_, cycleTime_ + piece);
        cycleTime_ += piece;
        remaining -= piece;
        if (cycleTime_ >= duration) {
            cycleTime_ = 0.0;
            emitting_ = settings_.looping;
        }
    }
    // Emission may have ended many frames ago; the system counts as playing until its last
    // particle dies.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::emitFor(double from, double to) {
    const double rate = std::max(0.0f, settings_.rateOverTime);
    // The difference of two running totals carries fractions across frames: at rate 10, the span
    // 0.25 to 0.35 owes floor(3.5) - floor(2.5) = 1, with no remainder to store.
    const auto owed = static_cast<long>(std::floor(rate * to + kCountTolerance)) -
                      static_cast<long>(std::floor(rate * from + kCountTolerance));
    emit(static_cast<int>(owed));
    for (const ParticleBurst& burst : settings_.bursts) {
        for (int cycle = 0; cycle < burst.cycles; ++cycle) {
            const double at = burst.time + static_cast<double>(cycle) * burst.interval;
            // Half open, so a burst on the border of two pieces fires once; one timed at or after
            // the cycle's duration does not fire.
            if (at >= from && at < to) {
                emit(burst.count);
            }
        }
    }
}

void ParticleSystem::spawn() {
    if (particleCount() >= settings_.maxParticles) {
        return;
    }
    Vec3 local(0.0f);
    Vec3 direction(0.0f, 0.0f, 1.0f);
    switch (settings_.shape) {
        case EmitterShape::Cone: {
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands
            // at half the radius, which encloses a quarter of the area.
            const float along = std::sqrt(Random::value());
            const float around = Random::range(0.0f, 2.0f * kPi);
            const Vec2 spoke(std::cos(around), std::sin(around));
            local = Vec3(spoke * (along * settings_.radius), 0.0f);
            // Particles from the rim spread the most, as from a nozzle.
            const float tilt = glm::radians(settings_.angle) * along;
            direction = Vec3(spoke * std::sin(tilt), std::cos(tilt));
            break;
        }
        case EmitterShape::Sphere: {
            local = Random::insideUnitSphere() * settings_.radius;
            const float length = glm::length(local);
            // A point at the very centre has no outward direction, so it goes up instead of
            // dividing by zero.
            direction = length > 1e-6f ? local / length : Vec3(0.0f, 1.0f, 0.0f);
            break;
        }
        case EmitterShape::Box:
            // Braces draw x, y, z in this order on every compiler; a constructor call's arguments may not.
            local = Vec3{Random::range(-0.5f, 0.5f), Random::range(-0.5f, 0.5f), Random::range(-0.5f, 0.5f)} *
                    settings_.boxSize;
            break;
    }
    Particle p;
    p.position = transform().transformPoint(local);
    const Vec3 worldDirection = transform().transformDirection(direction);
    // Normalizing makes startSpeed alone set the speed, whatever length the transformed direction
    // has.
    p.velocity = glm::normalize(worldDirection) * pick(settings_.startSpeed);
    p.lifetime = pick(settings_.startLifetime);
    p.startSize = pick(settings_.startSize);
    p.startColor = settings_.startColor;
    if (p.lifetime > 0.0f) {
        particles_.push_back(p);
    }
}

}  // namespace engine
