#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// Outlines of common sprite shapes as polygons for fillPolygon and strokePolygon, in image pixels (y down).
// Bad arguments (too few points, non-positive sizes) log a warning and return no points.

// `points` tips (at least 2) alternating with inner corners; the first tip points straight up and
// rotationDegrees turns the star clockwise.
std::vector<glm::vec2> starPolygon(glm::vec2 center, float outerRadius, float innerRadius, int points,
                                   float rotationDegrees = 0.0f);

// A heart `width` pixels wide (and about 0.9 of that tall) with its tip pointing down, centred in its
// bounding box; `segments` (at least 8) sets how smooth its curve is.
std::vector<glm::vec2> heartPolygon(glm::vec2 center, float width, int segments = 96);

// A drop with its point at the top and a round bottom of `radius`, `height` tall in all and centred in
// its bounding box. A height of at most 2 * radius gives a circle.
std::vector<glm::vec2> dropPolygon(glm::vec2 center, float radius, float height, int segments = 64);

}  // namespace engine
