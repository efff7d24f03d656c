#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

// A value picked at random between min and max (both included) for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    FloatRange() = default;
    // A constant.
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float low, float high) : min(low), max(high) {}
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class EmitterShape {
    Cone,    // from a disc of `radius`, spreading up to `angle` degrees off the object's forward (+z)
    Sphere,  // from inside a ball of `radius`, straight outwards
    Box,     // from inside a box of `boxSize`, along forward
};

struct ParticleSettings {
    // Length of one emission cycle in seconds; a looping system starts the next cycle at once.
    float duration = 5.0f;
    bool looping = true;
    // Plays whenever the object becomes active (and at load).
    bool playOnAwake = true;
    FloatRange startLifetime = 5.0f;
    // Metres per second along the shape's direction.
    FloatRange startSpeed = 5.0f;
    // Side of the drawn square in metres.
    FloatRange startSize = 1.0f;
    Color startColor = Color::white;
    // Multiplies the world's gravity (9.81 m/s² downwards); 0 floats, 1 falls.
    float gravityModifier = 0.0f;
    // Emission beyond this many living particles is dropped.
    int maxParticles = 1000;

    // Particles per second while playing.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    EmitterShape shape = EmitterShape::Cone;
    float angle = 25.0f;
    float radius = 1.0f;
    Vec3 boxSize{1.0f, 1.0f, 1.0f};

    // Multiplies the start colour, from startTint at birth to endTint at death (an alpha of 0 fades out).
    Color startTint = Color::white;
    Color endTint = Color::white;
    // Multiplies the size at death; it changes linearly over the life.
    float endSizeScale = 1.0f;

    // Drawn on each particle; a soft round dot when unset.
    std::optional<Sprite> sprite;
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float startSize = 1.0f;
    Color startColor = Color::white;
    float age = 0.0f;
    float lifetime = 1.0f;

    float normalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// Emits and moves particles on game time in its update hook; the renderer draws them as squares facing
// the camera, blended by alpha. Particles live in world space, so moving the emitter leaves them behind.
// Random values come from engine::Random, so a seeded run repeats exactly.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

    // Changes take effect from the next update; they do not restart the system.
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }

    // Starts a cycle from its beginning unless already playing. Living particles are kept.
    void play();
    // Stops emitting; living particles play out their lives.
    void stop();
    // Removes every living particle; playing goes on.
    void clear();
    // Emits count particles now, playing or not.
    void emit(int count);

    // From play until stop, or until a non-looping system's cycle is over and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return static_cast<float>(cycleTime_); }

    // The particle's colour and size now, with the over-lifetime changes applied.
    Color colorOf(const Particle& particle) const;
    float sizeOf(const Particle& particle) const;

    // Advances the particles by seconds of game time (update does this with the frame's delta).
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // Emits what the cycle owes for the time span [from, to) within one cycle.
    void emitFor(double from, double to);
    void spawn();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    double cycleTime_ = 0.0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
