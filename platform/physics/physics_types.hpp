#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ray.hpp"

namespace engine {

class Collider;
class GameObject;

// Rays need not be normalised for casting; a zero direction hits nothing.

// The nearest collider a ray met. The pointers are valid for the current call only; keep a Ref if the
// hit must outlive it.
struct RaycastHit {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    // Unit surface normal at the hit, facing the ray.
    Vec3 normal{0, 0, 0};
    // Metres from the ray's origin.
    float distance = 0;
};

// A triangle mesh for a MeshCollider: three indices per triangle into vertices, in the object's local space.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// How Rigidbody::addForce reads its vector. Force and Acceleration act over the next physics step;
// Impulse and VelocityChange change the velocity at once when that step begins.
enum class ForceMode {
    Force,           // newtons
    Acceleration,    // metres per second squared, whatever the mass
    Impulse,         // newton seconds
    VelocityChange,  // metres per second, whatever the mass
};

// Per-axis freezes of a Rigidbody, along and about the world axes. Combine with |.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
// True when every axis of mask is frozen in constraints.
constexpr bool hasFreeze(RigidbodyConstraints constraints, RigidbodyConstraints mask) {
    return (constraints & mask) == mask;
}

}  // namespace engine
