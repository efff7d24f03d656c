#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The world is left-handed: x right, y up, z forward.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

// Euler angles in degrees: z about world z, then x about world x, then y about world y (q = qy * qx * qz).
Quat eulerToQuat(const Vec3& degrees);
// Inverse of eulerToQuat; each angle in [0, 360).
Vec3 quatToEuler(const Quat& q);
// Rotation turning forward (0, 0, 1) towards direction, keeping up as close to `up` as it can.
Quat lookRotation(const Vec3& direction, const Vec3& up = kUp);
Quat angleAxis(float degrees, const Vec3& axis);

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Shortest signed difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);

float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float clamp01(float v);
float lerpUnclamped(float a, float b, float t);
// Where value sits between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);

}  // namespace engine
