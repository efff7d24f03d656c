#pragma once

#include "platform/core/math.hpp"
#include "platform/render/frustum.hpp"

namespace engine {

class Camera;

// Where the key light's shadow map looks: an orthographic box along the light round what the camera sees
// up to a distance, reaching back towards the light for the casters above it.
struct ShadowView {
    // World to the shadow map's clip space, for drawing casters.
    Mat4 viewProjection{1.0f};
    // World to shadow-map coordinates: xy in [0, 1] across the map, z the depth the map stores.
    Mat4 toMap{1.0f};
    // The side of one texel in metres.
    float texel = 0.0f;

    Frustum frustum() const { return Frustum(viewProjection); }
};

// How far back towards the light the box reaches beyond what the camera sees, in metres.
inline constexpr float kShadowCasterReach = 12.0f;

// Fits the box to the camera's view from its near plane out to `distance` (or its far plane if nearer),
// for a light travelling along `direction`, on a square map of mapSize texels. The box's size is rounded
// up to whole quarter metres and its corner to whole texels, so shadows hold still while the camera moves
// a little. A direction of zero length is taken as straight down.
ShadowView fitShadowView(const Camera& camera, Vec3 direction, float distance, int mapSize);

}  // namespace engine
