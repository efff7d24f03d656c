#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace engine {

// Procedural meshes centred on the origin, in metres. Round shapes stand on the y axis. A size that is
// not positive logs a warning and gives an empty mesh; too few segments are raised to the least that
// makes the shape (3 round, 2 from pole to pole) with a warning.

Mesh boxMesh(const Vec3& size = Vec3(1.0f));
// Flat in the xz plane facing +y, split into subdivisions x subdivisions squares.
Mesh planeMesh(float width = 1.0f, float depth = 1.0f, int subdivisions = 1);
// Flat in the xz plane facing +y, size.x wide and size.y deep, split into squares no wider than `cell`:
// a floor or (turned) a wall that light looked up at the vertices can fall across.
Mesh gridMesh(const Vec2& size, float cell);
// Flat in the xy plane facing -z, towards a camera looking along +z.
Mesh quadMesh(const Vec2& size = Vec2(1.0f));
// Flat round in the xz plane facing +y.
Mesh discMesh(float radius = 0.5f, int segments = 32);
// Closed at both ends.
Mesh cylinderMesh(float radius = 0.5f, float height = 1.0f, int segments = 24);
Mesh sphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);
// height is the whole length, caps included; it is raised to 2 * radius when shorter.
Mesh capsuleMesh(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 16);
// A ring round the y axis: ringRadius to the middle of the tube, tubeRadius of the tube.
Mesh torusMesh(float ringRadius = 0.5f, float tubeRadius = 0.15f, int segments = 32, int tubeSegments = 12);

// A box whose edges and corners are rounded to `radius` (at most half its smallest side), smooth-shaded
// round them in bevelSegments steps per quarter turn. Its flat faces are split into squares no wider
// than `cell`, so that light looked up at the vertices (shadows, point lights) follows across them. A
// radius of 0 gives sharp edges.
Mesh roundedBoxMesh(const Vec3& size, float radius, float cell = 0.1f, int bevelSegments = 3);

// A cylinder standing on the y axis, centred on the origin, whose rims are rounded to edgeRadius (at most
// half its height and its radius) in edgeSegments steps; its flat ends are split into rings so that light
// looked up at the vertices spreads over them.
Mesh roundedCylinderMesh(float radius, float height, float edgeRadius, int segments = 32,
                         int edgeSegments = 3);

// The surface swept by turning `profile` round the y axis: points (radius, height) that walk over the
// outside of the shape with the outside on their right, e.g. from the middle of a plate's foot outwards,
// up its rim and back in over the top. Normals are smooth along the profile; a point given twice makes a
// sharp crease there. Points at radius 0 close the shape. Fewer than two points, or a negative radius,
// log a warning and give an empty mesh.
Mesh latheMesh(const std::vector<Vec2>& profile, int segments = 32);

}  // namespace engine
