/*
 * Builds outlines of stars, hearts and drops as point lists in image space, with y down. Each
 * function checks its input first and returns an empty list after a warning if it is unusable. The
 * outlines are left open: the first point is not repeated at the end, so whoever draws them must
 * join last to first.
 */
#include "platform/render/polygon_shapes.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include <glm/common.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Positions and angles in numbers need only be finite, while sizes must also be above zero; this
// keeps the later divisions by a size or span well defined.
bool usable(const char* what, std::initializer_list<float> numbers, std::initializer_list<float> sizes) {
    for (float v : numbers) {
        if (!std::isfinite(v)) {
            Log::warning(std::string(what) + ": got a NaN or infinite number; no points");
            return false;
        }
    }
    for (float s : sizes) {
        if (!std::isfinite(s) || s <= 0.0f) {
            Log::warning(std::string(what) + ": sizes must be positive; no points");
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<glm::vec2> starPolygon(glm::vec2 center, float outerRadius, float innerRadius, int points,
                                   float rotationDegrees) {
    if (!usable("starPolygon", {center.x, center.y, rotationDegrees}, {outerRadius, innerRadius})) {
        return {};
    }
    if (points < 2) {
        Log::warning("starPolygon: a star needs at least 2 tips, got " + std::to_string(points) +
                     "; no points");
        return {};
    }
    std::vector<glm::vec2> out;
    out.reserve(static_cast<std::size_t>(points) * 2);
    // Half the angle between two tips, since tips and inner corners alternate: 5 points give 10
    // corners, 36 degrees apart.
    float step = kPi / float(points);
    // Angle 0 points right and y grows down, so taking off 90 degrees puts the first tip straight
    // up when rotationDegrees is 0.
    float first = (rotationDegrees - 90.0f) * kPi / 180.0f;
    for (int i = 0; i < points * 2; ++i) {
        float radius = i % 2 == 0 ? outerRadius : innerRadius;
        float angle = first + step * float(i);
        out.push_back(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return out;
}

std::vector<glm::vec2> heartPolygon(glm::vec2 center, float width, int segments) {
    if (!usable("heartPolygon", {center.x, center.y}, {width})) {
        return {};
    }
    if (segments < 8) {
        Log::warning("heartPolygon: needs at least 8 segments, got " + std::to_string(segments) +
                     "; no points");
        return {};
    }
    // The classic heart curve; y is negated so the tip points down in image space.
    std::vector<glm::vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    // Starts inside out, so the first point replaces both; the raw curve stays within about 17
    // units of the origin.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < segments; ++i) {
        // t = 0 gives the notch at (0, -5) and t = pi the tip at (0, 17), which is sampled exactly
        // when segments is even.
        float t = 2.0f * kPi * float(i) / float(segments);
        float s = std::sin(t);
        glm::vec2 p(16.0f * s * s * s, -(13.0f * std::cos(t) - 5.0f * std::cos(2 * t) -
                                         2.0f * std::cos(3 * t) - std::cos(4 * t)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        out.push_back(p);
    }
    // Measured from the sampled points, so the result is as wide as asked even with few segments.
    // With 8, x runs from -16 to 16, and a width of 64 gives a scale of 2.
    float scale = width / (hi.x - lo.x);
    glm::vec2 middle = (lo + hi) * 0.5f;
    for (glm::vec2& p : out) {
        // The middle of the bounding box lands on center, not the curve's own origin.
        p = center + (p - middle) * scale;
    }
    return out;
}

std::vector<glm::vec2> dropPolygon(glm::vec2 center, float radius, float height, int segments) {
    if (!usable("dropPolygon", {center.x, center.y}, {radius, height})) {
        return {};
    }
    if (segments < 8) {
        Log::warning("dropPolygon: needs at least 8 segments, got " + std::to_string(segments) +
                     "; no points");
        return {};
    }
    glm::vec2 circle(center.x, center.y + height * 0.5f - radius);
    glm::vec2 tip(center.x, center.y - height * 0.5f);
    // Equals height - radius. For radius 10 and height 30 it is 20, so tangent is acos(0.5), or 60
    // degrees, and the arc runs from 60 to 300 degrees.
    float reach = circle.y - tip.y;
    // The two sides run from the tip to where they touch the round bottom; a short drop is just a circle.
    float tangent = reach > radius ? std::acos(radius / reach) : 0.0f;
    std::vector<glm::vec2> out;
    if (reach > radius) {
        out.push_back(tip);
    }
    // Angles measured from straight up (towards the tip), running clockwise round the bottom.
    float from = tangent;
    float to = 2.0f * kPi - tangent;
    // Inclusive, so both tangent points are present; with the tip that makes segments + 2 points,
    // and the plain circle ends up with segments.
    for (int i = 0; i <= segments; ++i) {
        float angle = from + (to - from) * float(i) / float(segments);
        // Sine for x and negated cosine for y make angle 0 point up and growing angles turn
        // clockwise on screen.
        out.push_back(circle + radius * glm::vec2(std::sin(angle), -std::cos(angle)));
    }
    if (reach <= radius) {
        out.pop_back();  // the full circle's last point repeats its first
    }
    return out;
}

}  // namespace engine
