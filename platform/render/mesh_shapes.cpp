/*
 * Builds the geometry of basic solids and flat shapes as Mesh values. A shape function checks its
 * sizes, raises segment counts that are too low, then writes rows of vertices with outward normals
 * into a local ShapeBuilder and joins neighbouring rows with bands of quads. The builder settles
 * the winding from those normals and hands its arrays over to Mesh::set at the end, so a builder
 * serves for one mesh. Round shapes write their first column twice, at 0 and at 360 degrees,
 * because the two copies need different texture coordinates. Sharp edges likewise come from
 * separate vertices at one position with different normals.
 */
#include "platform/render/mesh_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; build() turns every triangle to face the way its vertex normals
// point, so each shape only has to get its normals right.
class ShapeBuilder {
public:
    // Returns the index to use in triangle(), quad() or band(). The normal may have any length but
    // zero, since normalizing a zero vector gives NaN and the winding test in triangle() would
    // then mean nothing.
    std::uint32_t vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
        positions_.push_back(position);
        normals_.push_back(glm::normalize(normal));
        uvs_.push_back(uv);
        return static_cast<std::uint32_t>(positions_.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        // The cross product's length is twice the triangle's area, and it points out of the front
        // face under Mesh's winding rule. The test below compares the squared length, so triangles
        // with a cross product shorter than 1e-7 are dropped; their vertices stay in the arrays.
        const Vec3 face = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        // Pole rows of a sphere give zero-area triangles; they would only cost a draw.
        if (glm::dot(face, face) < 1e-14f) {
            return;
        }
        // The sum of the three normals stands for the outward side. For the +x face of a box the
        // corners run along +z and then +y, whose cross product is -x; the dot product with the
        // normal is negative, so b and c trade places.
        const Vec3 facing = normals_[a] + normals_[b] + normals_[c];
        if (glm::dot(face, facing) < 0.0f) {
            std::swap(b, c);
        }
        indices_.insert(indices_.end(), {a, b, c});
    }
    // a, b, c, d in order round the quad.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // Both triangles share the diagonal from a to c, so the corners must follow the outline; a
        // crossed order would make them overlap.
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Joins two rows of equally many vertices, starting at firstA and firstB, into a band of quads.
    void band(std::uint32_t firstA, std::uint32_t firstB, int count) {
        // count is the number of vertices in a row, not of quads: 25 vertices make 24 quads. The
        // rows are not closed into a loop, which is why round shapes pass segments + 1.
        for (int i = 0; i + 1 < count; ++i) {
            quad(firstA + i, firstA + i + 1, firstB + i + 1, firstB + i);
        }
    }
    // The index the next vertex() call will return. Callers read it before writing a row, to
    // remember where that row starts.
    std::uint32_t next() const { return static_cast<std::uint32_t>(positions_.size()); }
    Mesh build() {
        Mesh mesh;
        // The vectors are moved out, which leaves the builder spent. Since vertex() grows
        // positions, normals and uvs together and triangles use the indices it returned, the
        // lengths and index range that Mesh::set checks hold.
        mesh.set(std::move(positions_), std::move(normals_), std::move(uvs_), std::move(indices_));
        return mesh;
    }

private:
    // Parallel arrays: entry i of positions_, normals_ and uvs_ describes the same vertex.
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> indices_;
};

// NaN fails the comparison and infinity fails isfinite, so both are refused along with zero and
// negative values. Callers chain the checks with ||, so the first bad size logs and the rest are
// not tested.
bool positive(const char* shape, float value) {
    if (value > 0.0f && std::isfinite(value)) {
        return true;
    }
    Log::warning(std::string(shape) + ": sizes must be positive; the mesh is empty.");
    return false;
}

int atLeast(const char* shape, int segments, int least) {
    if (segments >= least) {
        return segments;
    }
    Log::warning(std::string(shape) + ": " + std::to_string(segments) + " segments are too few; using " +
                 std::to_string(least) + ".");
    return least;
}

// A flat round face at height y, facing up or down.
void addCap(ShapeBuilder& b, float radius, float y, bool up, int segments) {
    // The cap has vertices of its own even where a cylinder's side already has a rim there,
    // because its normals point along y and the side's point outwards. Sharing them would shade
    // the edge as if it were round.
    const Vec3 normal(0, up ? 1.0f : -1.0f, 0);
    const std::uint32_t centre = b.vertex(Vec3(0, y, 0), normal, Vec2(0.5f));
    const std::uint32_t first = b.next();
    for (int i = 0; i <= segments; ++i) {
        const float angle = 2.0f * kPi * i / segments;
        const Vec3 p(std::cos(angle) * radius, y, std::sin(angle) * radius);
        // Maps the disc flat onto the texture: p.x runs from -radius to radius, so p.x / (2 *
        // radius) runs from -0.5 to 0.5 and the coordinate from 0 to 1.
        b.vertex(p, normal, Vec2(0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)));
    }
    for (int i = 0; i < segments; ++i) {
        b.triangle(centre, first + i, first + i + 1);
    }
}

// Rows of a round body from the top pole down: each row is a polar angle and a height offset.
struct Row {
    // Angle from the +y axis in radians: 0 is the top pole, half of pi the equator and pi the
    // bottom pole.
    float polar;
    // Added to the height after the sphere point is found, which lets a capsule pull its two
    // halves apart.
    float yOffset;
};

void addRoundRows(ShapeBuilder& b, float radius, const std::vector<Row>& rows, int segments,
                  float totalHeight) {
    // First vertex of the row above; not read until the second row, when it has been set.
    std::uint32_t previous = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::uint32_t first = b.next();
        for (int i = 0; i <= segments; ++i) {
            const float azimuth = 2.0f * kPi * i / segments;
            // A unit direction from the row's own centre, so it serves both as the normal and,
            // scaled by radius, as the position.
            const Vec3 n(std::sin(rows[r].polar) * std::cos(azimuth), std::cos(rows[r].polar),
                         std::sin(rows[r].polar) * std::sin(azimuth));
            const Vec3 p = n * radius + Vec3(0, rows[r].yOffset, 0);
            // u follows the turn round the axis. v follows the height, not the polar angle: it is
            // 1 at the top, where p.y is half of totalHeight, and 0 at the bottom.
            b.vertex(p, n, Vec2(static_cast<float>(i) / segments, 0.5f + p.y / totalHeight));
        }
        if (r > 0) {
            b.band(previous, first, segments + 1);
        }
        previous = first;
    }
}

// Where grid lines cross one side of a rounded box's face, from -half to +half: evenly spaced over the flat
// middle, and in the rounded strips spaced so that the rounding turns in equal angles (each face takes
// the first 45 degrees of its edges' quarter turn; the neighbouring face the rest).
std::vector<float> faceLines(float half, float radius, float cell, int bevelSegments) {
    const float flat = half - radius;
    // The small subtraction keeps rounding error from adding a cell: a flat width of 0.8 with
    // cells of 0.1 may divide to slightly over 8 and must still give 8. At least one cell is kept,
    // so when the rounding takes the whole side (flat is 0) two lines coincide and triangle()
    // drops what lies between them.
    const int cells = std::max(1, static_cast<int>(std::ceil(2.0f * flat / cell - 1e-4f)));
    std::vector<float> lines;
    if (radius > 0.0f) {
        for (int k = bevelSegments; k > 0; --k) {
            // Counts down so that the lines ascend. At k = bevelSegments the tangent of 45 degrees
            // is 1 and the line is at -half; with three segments the next ones lie at 0.577 and
            // 0.268 of the radius beyond the flat part. k stops at 1 because the loop below adds
            // the line at -flat itself.
            lines.push_back(-flat - radius * std::tan(0.25f * kPi * k / bevelSegments));
        }
    }
    for (int i = 0; i <= cells; ++i) {
        lines.push_back(-flat + 2.0f * flat * i / cells);
    }
    if (radius > 0.0f) {
        for (int k = 1; k <= bevelSegments; ++k) {
            lines.push_back(flat + radius * std::tan(0.25f * kPi * k / bevelSegments));
        }
    }
    return lines;
}

}  // namespace

Mesh boxMesh(const Vec3& size) {
    if (!positive("boxMesh", size.x) || !positive("boxMesh", size.y) || !positive("boxMesh", size.z)) {
        return {};
    }
    ShapeBuilder b;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two in-face axes (u across, v up).
    const struct {
        // u points to the right for a viewer who faces the side from outside with v upwards, so
        // the texture is not mirrored on any of the six faces.
        Vec3 normal, u, v;
    } faces[] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                 {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        // The products work per component: the normal picks the half size along its own axis, and
        // u and v pick the other two. Four vertices per face, 24 in all, keep the normals flat and
        // the edges sharp.
        const Vec3 c = f.normal * h;
        const Vec3 du = f.u * h;
        const Vec3 dv = f.v * h;
        const std::uint32_t a = b.vertex(c - du - dv, f.normal, {0, 0});
        const std::uint32_t bb = b.vertex(c + du - dv, f.normal, {1, 0});
        const std::uint32_t cc = b.vertex(c + du + dv, f.normal, {1, 1});
        const std::uint32_t d = b.vertex(c - du + dv, f.normal, {0, 1});
        b.quad(a, bb, cc, d);
    }
    return b.build();
}

Mesh planeMesh(float width, float depth, int subdivisions) {
    if (!positive("planeMesh", width) || !positive("planeMesh", depth)) {
        return {};
    }
    subdivisions = atLeast("planeMesh", subdivisions, 1);
    ShapeBuilder b;
    const int n = subdivisions + 1;
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            // Dividing by subdivisions rather than n puts the last row and column at exactly 1, so
            // the vertices reach both edges of the plane.
            const Vec2 uv(static_cast<float>(col) / subdivisions, static_cast<float>(row) / subdivisions);
            b.vertex(Vec3((uv.x - 0.5f) * width, 0, (uv.y - 0.5f) * depth), Vec3(0, 1, 0), uv);
        }
    }
    for (int row = 0; row + 1 < n; ++row) {
        // The builder was empty, so the vertex at (row, col) has index row * n + col and a row
        // starts at row * n. Adding vertices before the grid would break this.
        b.band(static_cast<std::uint32_t>(row * n), static_cast<std::uint32_t>((row + 1) * n), n);
    }
    return b.build();
}

Mesh gridMesh(const Vec2& size, float cell) {
    if (!positive("gridMesh", size.x) || !positive("gridMesh", size.y) || !positive("gridMesh", cell)) {
        return {};
    }
    // Rounds the count up so that cells come out no wider than asked, apart from the small
    // tolerance against rounding error: a width of 1 with cell 0.3 gives 4 columns of 0.25. The
    // two directions are divided separately, so cells need not be square.
    const int columns = std::max(1, static_cast<int>(std::ceil(size.x / cell - 1e-4f)));
    const int rows = std::max(1, static_cast<int>(std::ceil(size.y / cell - 1e-4f)));
    ShapeBuilder b;
    for (int row = 0; row <= rows; ++row) {
        for (int col = 0; col <= columns; ++col) {
            const Vec2 uv(static_cast<float>(col) / columns, static_cast<float>(row) / rows);
            b.vertex(Vec3((uv.x - 0.5f) * size.x, 0, (uv.y - 0.5f) * size.y), Vec3(0, 1, 0), uv);
        }
    }
    for (int row = 0; row < rows; ++row) {
        b.band(static_cast<std::uint32_t>(row * (columns + 1)),
               static_cast<std::uint32_t>((row + 1) * (columns + 1)), columns + 1);
    }
    return b.build();
}

Mesh quadMesh(const Vec2& size) {
    if (!positive("quadMesh", size.x) || !positive("quadMesh", size.y)) {
        return {};
    }
    ShapeBuilder b;
    const Vec3 n(0, 0, -1);
    const Vec2 h = size * 0.5f;
    // Corners go round from the lower left as seen by a camera looking along +z, with texture (0,
    // 0) there and (1, 1) at the upper right.
    const std::uint32_t a = b.vertex({-h.x, -h.y, 0}, n, {0, 0});
    const std::uint32_t bb = b.vertex({h.x, -h.y, 0}, n, {1, 0});
    const std::uint32_t c = b.vertex({h.x, h.y, 0}, n, {1, 1});
    const std::uint32_t d = b.vertex({-h.x, h.y, 0}, n, {0, 1});
    b.quad(a, bb, c, d);
    return b.build();
}

Mesh discMesh(float radius, int segments) {
    if (!positive("discMesh", radius)) {
        return {};
    }
    ShapeBuilder b;
    addCap(b, radius, 0.0f, true, atLeast("discMesh", segments, 3));
    return b.build();
}

Mesh cylinderMesh(float radius, float height, int segments) {
    if (!positive("cylinderMesh", radius) || !positive("cylinderMesh", height)) {
        return {};
    }
    segments = atLeast("cylinderMesh", segments, 3);
    ShapeBuilder b;
    const float h = height * 0.5f;
    const std::uint32_t top = b.next();
    // The side alone: ring 0 is the upper rim and ring 1 the lower. Normals have no y part, and
    // the caps add rims of their own below.
    for (int ring = 0; ring < 2; ++ring) {
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * kPi * i / segments;
            const Vec3 n(std::cos(angle), 0, std::sin(angle));
            b.vertex(n * radius + Vec3(0, ring == 0 ? h : -h, 0), n,
                     Vec2(static_cast<float>(i) / segments, ring == 0 ? 1.0f : 0.0f));
        }
    }
    b.band(top, top + segments + 1, segments + 1);
    addCap(b, radius, h, true, segments);
    addCap(b, radius, -h, false, segments);
    return b.build();
}

Mesh sphereMesh(float radius, int segments, int rings) {
    if (!positive("sphereMesh", radius)) {
        return {};
    }
    segments = atLeast("sphereMesh", segments, 3);
    rings = atLeast("sphereMesh", rings, 2);
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        // One row more than rings, both poles included: 16 rings give 17 rows, 11.25 degrees
        // apart.
        rows.push_back({kPi * r / rings, 0.0f});
    }
    ShapeBuilder b;
    addRoundRows(b, radius, rows, segments, 2 * radius);
    return b.build();
}

Mesh capsuleMesh(float radius, float height, int segments, int rings) {
    if (!positive("capsuleMesh", radius) || !positive("capsuleMesh", height)) {
        return {};
    }
    segments = atLeast("capsuleMesh", segments, 3);
    // Each cap gets half the rings, and an odd one is lost: 7 rings give 3 per cap. The minimum of
    // 2 leaves at least one.
    const int capRings = atLeast("capsuleMesh", rings, 2) / 2;
    height = std::max(height, 2 * radius);
    // Half the length of the straight part, and the height of the upper cap's centre: radius 0.5
    // and height 2 give 0.5. When the height was raised to 2 * radius it is 0, and the band
    // between the equators has no area and is dropped.
    const float halfBody = height * 0.5f - radius;
    std::vector<Row> rows;
    // The equator comes twice, once per cap; the band between them is the straight body.
    for (int r = 0; r <= capRings; ++r) {
        rows.push_back({0.5f * kPi * r / capRings, halfBody});
    }
    for (int r = 0; r <= capRings; ++r) {
        rows.push_back({0.5f * kPi * (1.0f + static_cast<float>(r) / capRings), -halfBody});
    }
    ShapeBuilder b;
    addRoundRows(b, radius, rows, segments, height);
    return b.build();
}

Mesh torusMesh(float ringRadius, float tubeRadius, int segments, int tubeSegments) {
    if (!positive("torusMesh", ringRadius) || !positive("torusMesh", tubeRadius)) {
        return {};
    }
    segments = atLeast("torusMesh", segments, 3);
    tubeSegments = atLeast("torusMesh", tubeSegments, 3);
    ShapeBuilder b;
    const int n = tubeSegments + 1;
    for (int i = 0; i <= segments; ++i) {
        const float around = 2.0f * kPi * i / segments;
        const Vec3 out(std::cos(around), 0, std::sin(around));
        for (int j = 0; j < n; ++j) {
            const float tube = 2.0f * kPi * j / tubeSegments;
            // Already of unit length, as out and the y axis are perpendicular unit vectors
            // weighted by cosine and sine. Tube angle 0 is the outermost point of the ring.
            const Vec3 normal = out * std::cos(tube) + Vec3(0, std::sin(tube), 0);
            b.vertex(out * ringRadius + normal * tubeRadius, normal,
                     Vec2(static_cast<float>(i) / segments, static_cast<float>(j) / tubeSegments));
        }
        if (i > 0) {
            // Rows follow one another from index 0, so loop i starts at i * n. It can only be
            // joined once it is written, hence after the inner loop.
            b.band(static_cast<std::uint32_t>((i - 1) * n), static_cast<std::uint32_t>(i * n), n);
        }
    }
    return b.build();
}

Mesh roundedBoxMesh(const Vec3& size, float radius, float cell, int bevelSegments) {
    if (!positive("roundedBoxMesh", size.x) || !positive("roundedBoxMesh", size.y) ||
        !positive("roundedBoxMesh", size.z) || !positive("roundedBoxMesh", cell)) {
        return {};
    }
    const Vec3 half = size * 0.5f;
    // A larger radius would turn the inner box inside out, and glm::clamp below needs its lower
    // bound not to exceed the upper.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    bevelSegments = atLeast("roundedBoxMesh", bevelSegments, 1);
    const Vec3 inner = half - Vec3(radius);
    ShapeBuilder b;
    // Each face: its normal and two in-face axes.
    const struct {
        // Axis numbers (0 x, 1 y, 2 z) that index the vectors below; side tells which of the two
        // opposite faces it is.
        int axis, u, v;
        float side;
    } faces[] = {{0, 2, 1, 1.0f},  {0, 2, 1, -1.0f}, {1, 0, 2, 1.0f},
                 {1, 0, 2, -1.0f}, {2, 0, 1, 1.0f},  {2, 0, 1, -1.0f}};
    for (const auto& f : faces) {
        const std::vector<float> us = faceLines(half[f.u], radius, cell, bevelSegments);
        const std::vector<float> vs = faceLines(half[f.v], radius, cell, bevelSegments);
        const std::uint32_t first = b.next();
        for (std::size_t j = 0; j < vs.size(); ++j) {
            for (std::size_t i = 0; i < us.size(); ++i) {
                Vec3 p(0.0f);
                p[f.axis] = half[f.axis] * f.side;
                p[f.u] = us[i];
                p[f.v] = vs[j];
                // Pushed out from the box inside the rounding, the point lands on the rounded surface.
                const Vec3 core = glm::clamp(p, -inner, inner);
                // On the flat middle this points straight along the face axis and the point stays
                // put. With half sizes of 0.5 and radius 0.1, an edge point at (0.5, 0.5, 0) has
                // its core at (0.4, 0.4, 0) and moves in to about (0.471, 0.471, 0). The
                // neighbouring face finds the same point and normal, so no seam shows in the
                // shading.
                const Vec3 out = p - core;
                Vec3 normal(0.0f);
                normal[f.axis] = f.side;
                if (radius > 0.0f && glm::dot(out, out) > 0.0f) {
                    normal = glm::normalize(out);
                    p = core + normal * radius;
                }
                // Uses the grid lines from before the point was moved, so the coordinates run from
                // 0 to 1 over the full side, rounding included.
                const Vec2 uv((us[i] + half[f.u]) / size[f.u], (vs[j] + half[f.v]) / size[f.v]);
                b.vertex(p, normal, uv);
            }
        }
        const auto row = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            b.band(first + j * row, first + (j + 1) * row, static_cast<int>(row));
        }
    }
    return b.build();
}

Mesh latheMesh(const std::vector<Vec2>& profile, int segments) {
    if (profile.size() < 2) {
        Log::warning("latheMesh: a profile needs two points or more; the mesh is empty.");
        return {};
    }
    for (const Vec2& p : profile) {
        // Written as a negated comparison so that a NaN radius is refused too.
        if (!(p.x >= 0.0f) || !std::isfinite(p.y)) {
            Log::warning("latheMesh: profile radii must be 0 or more; the mesh is empty.");
            return {};
        }
    }
    segments = atLeast("latheMesh", segments, 3);
    // The outward normal of each step along the profile, or none for a repeated point.
    const auto stepNormal = [&](std::size_t i) -> std::optional<Vec2> {
        // Turning the step (dx, dy) into (dy, -dx) gives its right-hand side: walking up the
        // outside, (0, 1) becomes (1, 0), away from the axis. A profile walked the other way would
        // turn its normals, and with them the triangles, inwards.
        const Vec2 d = profile[i + 1] - profile[i];
        if (glm::dot(d, d) < 1e-12f) {
            return std::nullopt;
        }
        return glm::normalize(Vec2(d.y, -d.x));
    };
    // Distance walked along the profile up to each point. Dividing by the total spreads v by
    // length, so closely spaced points do not stretch the texture.
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i) {
        along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    }
    ShapeBuilder b;
    std::uint32_t previous = 0;
    for (std::size_t r = 0; r < profile.size(); ++r) {
        // A repeated point's step has no normal, so each copy takes its own side's: the crease.
        Vec2 n(0.0f);
        // Adds the unit normals of the steps before and after the point, which gives their middle
        // direction once normalized. The two ends have one step only.
        if (r > 0) {
            n += stepNormal(r - 1).value_or(Vec2(0.0f));
        }
        if (r + 1 < profile.size()) {
            n += stepNormal(r).value_or(Vec2(0.0f));
        }
        // Neither step had a normal, or the two cancelled out. Any unit vector will do to keep NaN
        // out of the mesh.
        if (glm::dot(n, n) < 1e-12f) {
            n = Vec2(0.0f, 1.0f);
        }
        n = glm::normalize(n);
        const std::uint32_t first = b.next();
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2.0f * kPi * i / segments;
            const Vec3 around(std::cos(angle), 0.0f, std::sin(angle));
            b.vertex(around * profile[r].x + Vec3(0.0f, profile[r].y, 0.0f),
                     around * n.x + Vec3(0.0f, n.y, 0.0f),
                     Vec2(static_cast<float>(i) / segments, along[r] / along.back()));
        }
        if (r > 0) {
            // Bands between two copies of a point, or between two rows on the axis, have no area
            // and vanish in triangle(), so neither needs a case here.
            b.band(previous, first, segments + 1);
        }
        previous = first;
    }
    return b.build();
}

Mesh roundedCylinderMesh(float radius, float height, float edgeRadius, int segments, int edgeSegments) {
    if (!positive("roundedCylinderMesh", radius) || !positive("roundedCylinderMesh", height)) {
        return {};
    }
    edgeRadius = std::clamp(edgeRadius, 0.0f, std::min(radius, height * 0.5f));
    edgeSegments = atLeast("roundedCylinderMesh", edgeSegments, 1);
    const float h = height * 0.5f;
    // Radius of the flat part of each end; 0 when the rounding takes in the whole end.
    const float flat = radius - edgeRadius;
    constexpr int kEndRings = 3;
    std::vector<Vec2> profile;
    // Starts at the middle of the underside and walks outwards, as latheMesh needs to have the
    // outside on its right. The last point, (flat, -h), is where the rim begins.
    for (int i = 0; i <= kEndRings; ++i) {
        profile.push_back({flat * i / kEndRings, -h});
    }
    // With edgeRadius 0, flat equals radius and the loop above has already placed (radius, -h)
    // once; the else branch adds the second copy that makes the crease.
    if (edgeRadius > 0.0f) {
        // Round the lower rim, straight up the side, round the upper rim.
        for (float centreY : {-h + edgeRadius, h - edgeRadius}) {
            const float from = centreY < 0.0f ? -90.0f : 0.0f;
            for (int k = centreY < 0.0f ? 1 : 0; k <= edgeSegments; ++k) {
                const float angle = glm::radians(from + 90.0f * k / edgeSegments);
                profile.push_back(
                    {flat + edgeRadius * std::cos(angle), centreY + edgeRadius * std::sin(angle)});
            }
        }
    } else {
        // Each rim given twice is a sharp crease.
        profile.insert(profile.end(), {{radius, -h}, {radius, h}, {radius, h}});
    }
    // Starts one ring in, because both branches above end on the upper rim's inner point, and
    // finishes on the axis, which closes the top.
    for (int i = kEndRings - 1; i >= 0; --i) {
        profile.push_back({flat * i / kEndRings, h});
    }
    // segments is checked there, so a warning about too few of them names latheMesh.
    return latheMesh(profile, segments);
}

}  // namespace engine
