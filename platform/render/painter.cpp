/*
 * Draws soft-edged shapes into an Image, in pixel coordinates. A drawing function checks its
 * numbers, works out a box round the shape and describes the shape as a signed distance function;
 * a shared loop then visits the pixels in that box, turns distance into coverage and blends in the
 * paint's colour at the pixel's centre. Bad input logs a warning and leaves the image as it was,
 * while a size of zero draws nothing without a word. The drop shadow takes another path: it blurs
 * the image's own alpha and rebuilds the picture with the shadow underneath.
 */
#include "platform/render/painter.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Scales the colour by its alpha, the form in which colours of different opacity can be mixed;
// unpremultiply() undoes it.
Color premultiply(const Color& c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Color unpremultiply(const Color& c) {
    // Without alpha there is no colour to recover, and the division would be by zero.
    if (c.a <= 0.0f) {
        return Color::clear;
    }
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

bool finite(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// Shared check for every shape: logs misuse, and reports whether there is anything to draw.
bool drawable(const char* what, std::initializer_list<float> numbers, std::initializer_list<float> sizes) {
    // numbers may be negative or zero, sizes may not, so callers put a value for which 0 is
    // meaningful into numbers. This check comes first because NaN would slip through both
    // comparisons below.
    if (!finite(numbers) || !finite(sizes)) {
        Log::warning(std::string(what) + ": got a NaN or infinite number; nothing drawn");
        return false;
    }
    if (std::any_of(sizes.begin(), sizes.end(), [](float s) { return s < 0.0f; })) {
        Log::warning(std::string(what) + ": sizes must not be negative; nothing drawn");
        return false;
    }
    // A zero size is no misuse, so it returns false without a warning. An empty list passes.
    return std::none_of(sizes.begin(), sizes.end(), [](float s) { return s == 0.0f; });
}

// Pixel range [x0, x1) x [y0, y1) that a shape inside [lo, hi] (plus its one-pixel soft edge) can touch.
struct PixelBounds {
    // The upper ends are exclusive, so a shape wholly outside the image gives an empty range and
    // the loops do not run.
    int x0, y0, x1, y1;
};

PixelBounds boundsOf(const Image& image, glm::vec2 lo, glm::vec2 hi) {
    // Clamp in float first: converting a float far outside int range is undefined.
    auto clampTo = [](float v, int limit) { return static_cast<int>(std::clamp(v, 0.0f, float(limit))); };
    // For a circle at x = 10 with radius 3, lo.x is 7 and hi.x is 13, giving 6 to 14, so pixels 6
    // to 13 are visited. The lower bound is clamped to the full width, not width - 1, so that a
    // shape past the right edge yields nothing.
    return {clampTo(std::floor(lo.x - 1.0f), image.width()), clampTo(std::floor(lo.y - 1.0f), image.height()),
            clampTo(std::ceil(hi.x + 1.0f), image.width()), clampTo(std::ceil(hi.y + 1.0f), image.height())};
}

// Draws a shape given as a signed distance (negative inside, in pixels): an edge pixel is covered by
// how far its centre lies inside, which fades the edge over one pixel.
template <typename Distance>
void fillByDistance(Image& image, glm::vec2 lo, glm::vec2 hi, const Paint& paint, Distance distance) {
    PixelBounds b = boundsOf(image, lo, hi);
    for (int y = b.y0; y < b.y1; ++y) {
        for (int x = b.x0; x < b.x1; ++x) {
            // Pixel (x, y) covers a unit square, so its centre lies half a pixel in.
            glm::vec2 p(x + 0.5f, y + 0.5f);
            // A distance of -0.5 or less is full coverage, 0 is half and 0.5 or more is none. A
            // centre lying 2.9 from the middle of a circle of radius 3 has distance -0.1 and gets
            // 0.6.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0.0f) {
                image.blendPixel(x, y, paint.at(p), coverage);
            }
        }
    }
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    // t is where p falls along the segment, held to 0..1 so that points beyond an end measure to
    // that end. For equal ends it is 0 and the result is the distance to a, which avoids dividing
    // by zero.
    float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

float roundedRectDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
    // Folds the four quadrants into one and measures from the box left after taking the radius off
    // each side. With half (10, 5) and radius 2, a point 11 to the right of the centre gives q =
    // (3, -3).
    glm::vec2 q = glm::abs(p - center) - (half - glm::vec2(radius));
    // The first term counts outside the inner box, the second inside it, where it is negative;
    // taking off radius moves the edge out again. The point above gives 3 + 0 - 2 = 1, one pixel
    // outside, and the centre gives 0 - 3 - 2 = -5.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float polygonEdgeDistance(glm::vec2 p, std::span<const glm::vec2> points) {
    float best = std::numeric_limits<float>::max();
    // j trails i by one and starts at the last point, so the edge that closes the polygon is
    // measured too.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        best = std::min(best, segmentDistance(p, points[j], points[i]));
    }
    return best;
}

bool insidePolygon(glm::vec2 p, std::span<const glm::vec2> points) {
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        glm::vec2 a = points[j];
        glm::vec2 b = points[i];
        // Counts the edges that a ray from p towards +x crosses; an odd number means inside, so
        // areas covered twice by a self-crossing outline count as outside. Comparing with > on
        // both ends counts a corner shared by two edges correctly and skips level edges, which
        // also keeps b.y - a.y from being zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

bool polygonDrawable(const char* what, std::span<const glm::vec2> points) {
    if (points.size() < 3) {
        Log::warning(std::string(what) + ": a polygon needs at least 3 points, got " +
                     std::to_string(points.size()) + "; nothing drawn");
        return false;
    }
    for (glm::vec2 p : points) {
        if (!finite({p.x, p.y})) {
            Log::warning(std::string(what) + ": got a NaN or infinite point; nothing drawn");
            return false;
        }
    }
    return true;
}

void polygonBounds(std::span<const glm::vec2> points, glm::vec2& lo, glm::vec2& hi) {
    // Reads the first point unasked, so callers run polygonDrawable() beforehand.
    lo = hi = points[0];
    for (glm::vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

// Three box blurs in a row approximate a Gaussian; each pass is a running sum, so the cost does not grow
// with the radius. Samples outside the buffer count as transparent.
void boxBlur(std::vector<float>& values, int width, int height, int radius) {
    std::vector<float> line;
    // Blurs count lines of length samples each; index maps a line and a place on it to the buffer,
    // so one routine serves rows and columns.
    auto pass = [&](int count, int length, auto index) {
        line.resize(length);
        float scale = 1.0f / float(2 * radius + 1);
        for (int n = 0; n < count; ++n) {
            for (int i = 0; i < length; ++i) {
                // Works from a copy, because the results overwrite values while the running sum
                // still needs the old samples.
                line[i] = values[index(n, i)];
            }
            float sum = 0.0f;
            // Preloads the samples before the one that step 0 adds, so the sum then covers 0 to
            // radius. The limit matters when the radius exceeds the line.
            for (int i = 0; i < std::min(radius, length); ++i) {
                sum += line[i];
            }
            for (int i = 0; i < length; ++i) {
                if (i + radius < length) {
                    sum += line[i + radius];
                }
                values[index(n, i)] = sum * scale;
                if (i - radius >= 0) {
                    sum -= line[i - radius];
                }
            }
        }
    };
    for (int repeat = 0; repeat < 3; ++repeat) {
        pass(height, width, [width](int row, int i) { return row * width + i; });
        pass(width, height, [width](int column, int i) { return i * width + column; });
    }
}

}  // namespace

Paint Paint::linear(glm::vec2 from, glm::vec2 to, Color fromColor, Color toColor) {
    return Paint(Kind::Linear, from, to, fromColor, toColor);
}

Paint Paint::radial(glm::vec2 center, float radius, Color centerColor, Color edgeColor) {
    // Stores the radius as the x distance between the two points; at() reads it back from there.
    return Paint(Kind::Radial, center, center + glm::vec2(radius, 0.0f), centerColor, edgeColor);
}

Color Paint::at(glm::vec2 point) const {
    float t = 0.0f;
    if (kind_ == Kind::Solid) {
        return from_;
    }
    if (kind_ == Kind::Linear) {
        glm::vec2 axis = end_ - start_;
        float lengthSquared = glm::dot(axis, axis);
        // Projects the point onto the axis: from (0, 0) to (10, 0), the point (5, 7) gives 50 /
        // 100 = 0.5. When both ends coincide the start colour is used.
        t = lengthSquared > 0.0f ? glm::dot(point - start_, axis) / lengthSquared : 0.0f;
    } else {
        float radius = end_.x - start_.x;
        t = radius > 0.0f ? glm::length(point - start_) / radius : 1.0f;
    }
    // Beyond either end of the gradient the end colour carries on.
    t = std::clamp(t, 0.0f, 1.0f);
    // Mixing premultiplied keeps a fade from darkening: halfway from opaque red to transparent
    // black the mix is (0.5, 0, 0, 0.5), which comes back as pure red at half alpha. Mixing the
    // plain colours would give dark red.
    return unpremultiply(lerp(premultiply(from_), premultiply(to_), t));
}

void fillCircle(Image& image, glm::vec2 center, float radius, const Paint& paint) {
    if (!drawable("fillCircle", {center.x, center.y}, {radius})) {
        return;
    }
    fillByDistance(image, center - radius, center + radius, paint,
                   [&](glm::vec2 p) { return glm::length(p - center) - radius; });
}

void fillRing(Image& image, glm::vec2 center, float outerRadius, float innerRadius, const Paint& paint) {
    // innerRadius goes with the plain numbers because 0 is allowed for it; among the sizes it
    // would end the call. Its range is checked separately below.
    if (!drawable("fillRing", {center.x, center.y, innerRadius}, {outerRadius})) {
        return;
    }
    if (innerRadius < 0.0f || innerRadius > outerRadius) {
        Log::warning("fillRing: innerRadius must lie in [0, outerRadius]; nothing drawn");
        return;
    }
    // The ring is a band round its middle circle. Radii 10 and 6 give middle 8 and half width 2,
    // so a point 9 from the centre has distance 1 - 2 = -1.
    float middle = (outerRadius + innerRadius) * 0.5f;
    float halfWidth = (outerRadius - innerRadius) * 0.5f;
    fillByDistance(image, center - outerRadius, center + outerRadius, paint,
                   [&](glm::vec2 p) { return std::abs(glm::length(p - center) - middle) - halfWidth; });
}

void fillEllipse(Image& image, glm::vec2 center, glm::vec2 radii, const Paint& paint) {
    if (!drawable("fillEllipse", {center.x, center.y}, {radii.x, radii.y})) {
        return;
    }
    // A first-order distance estimate: exact on the axes and close enough elsewhere for a one-pixel edge.
    fillByDistance(image, center - radii, center + radii, paint, [&](glm::vec2 p) {
        glm::vec2 q = p - center;
        float k0 = glm::length(q / radii);
        float k1 = glm::length(q / (radii * radii));
        // With radii (10, 5), a point 12 to the right gives k0 = 1.2 and k1 = 0.12, hence 1.2 *
        // 0.2 / 0.12 = 2. At the exact centre k1 is 0, so the distance to the nearest edge is
        // returned instead of 0 / 0.
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
    });
}

void fillRoundedRect(Image& image, glm::vec2 topLeft, glm::vec2 size, float cornerRadius,
                     const Paint& paint) {
    if (!drawable("fillRoundedRect", {topLeft.x, topLeft.y, cornerRadius}, {size.x, size.y})) {
        return;
    }
    glm::vec2 half = size * 0.5f;
    // A negative radius becomes a square corner, and one that is too large stops at half the
    // shorter side, which makes round ends.
    float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    fillByDistance(image, topLeft, topLeft + size, paint,
                   [&](glm::vec2 p) { return roundedRectDistance(p, topLeft + half, half, radius); });
}

void strokeRoundedRect(Image& image, glm::vec2 topLeft, glm::vec2 size, float cornerRadius, float width,
                       const Paint& paint) {
    if (!drawable("strokeRoundedRect", {topLeft.x, topLeft.y, cornerRadius}, {size.x, size.y, width})) {
        return;
    }
    glm::vec2 half = size * 0.5f;
    float radius = std::clamp(cornerRadius, 0.0f, std::min(half.x, half.y));
    fillByDistance(image, topLeft, topLeft + size, paint, [&](glm::vec2 p) {
        float d = roundedRectDistance(p, topLeft + half, half, radius);
        // The stroke lies wholly inside the rectangle, from its edge to width further in: with
        // width 4, distances 0 and -4 both give 0 and -2 gives -2. That is why the box passed
        // above is not widened.
        return std::abs(d + width * 0.5f) - width * 0.5f;
    });
}

void fillCapsule(Image& image, glm::vec2 a, glm::vec2 b, float radius, const Paint& paint) {
    if (!drawable("fillCapsule", {a.x, a.y, b.x, b.y}, {radius})) {
        return;
    }
    // Equal ends work too, and draw a circle.
    fillByDistance(image, glm::min(a, b) - radius, glm::max(a, b) + radius, paint,
                   [&](glm::vec2 p) { return segmentDistance(p, a, b) - radius; });
}

void strokeLine(Image& image, glm::vec2 a, glm::vec2 b, float width, const Paint& paint) {
    // Checked here as well as in fillCapsule(), so that a warning names the function that was
    // called. The line has round ends that reach half the width past a and b.
    if (!drawable("strokeLine", {a.x, a.y, b.x, b.y}, {width})) {
        return;
    }
    fillCapsule(image, a, b, width * 0.5f, paint);
}

void strokeArc(Image& image, glm::vec2 center, float radius, float startDegrees, float endDegrees,
               float width, const Paint& paint) {
    if (!drawable("strokeArc", {center.x, center.y, startDegrees, endDegrees}, {radius, width})) {
        return;
    }
    // The order of the angles does not matter: the arc runs from the smaller to the larger, in the
    // direction from +x towards +y.
    float start = std::min(startDegrees, endDegrees);
    float sweep = std::abs(endDegrees - startDegrees);
    float halfWidth = width * 0.5f;
    auto pointAt = [&](float degrees) {
        float r = degrees * kPi / 180.0f;
        return center + radius * glm::vec2(std::cos(r), std::sin(r));
    };
    glm::vec2 first = pointAt(start);
    glm::vec2 last = pointAt(start + sweep);
    fillByDistance(image, center - (radius + halfWidth), center + (radius + halfWidth), paint,
                   [&](glm::vec2 p) {
                       glm::vec2 q = p - center;
                       float angle = std::atan2(q.y, q.x) * 180.0f / kPi;
                       // How far past the start the pixel lies, brought into 0..360. For an arc
                       // from 350 to 370, a pixel at 5 degrees gives -345; fmod keeps the sign, so
                       // 360 is added, and 15 is within the sweep of 20.
                       float along = std::fmod(angle - start, 360.0f);
                       if (along < 0.0f) {
                           along += 360.0f;
                       }
                       // Within the sweep the distance is to the circle, outside it to the nearer
                       // end point, which rounds the ends. A sweep of 360 or more is a whole ring.
                       float d = (sweep >= 360.0f || along <= sweep)
                                     ? std::abs(glm::length(q) - radius)
                                     : std::min(glm::length(p - first), glm::length(p - last));
                       return d - halfWidth;
                   });
}

void fillPolygon(Image& image, std::span<const glm::vec2> points, const Paint& paint) {
    if (!polygonDrawable("fillPolygon", points)) {
        return;
    }
    glm::vec2 lo, hi;
    polygonBounds(points, lo, hi);
    fillByDistance(image, lo, hi, paint, [&](glm::vec2 p) {
        // The edge distance has no sign, so the inside test supplies it.
        float d = polygonEdgeDistance(p, points);
        return insidePolygon(p, points) ? -d : d;
    });
}

void strokePolygon(Image& image, std::span<const glm::vec2> points, float width, const Paint& paint) {
    if (!polygonDrawable("strokePolygon", points) || !drawable("strokePolygon", {}, {width})) {
        return;
    }
    glm::vec2 lo, hi;
    polygonBounds(points, lo, hi);
    float halfWidth = width * 0.5f;
    // The line is centred on the outline, half the width to each side, so the box grows by that
    // much. Corners come out round, as distance to a corner point is the same in all directions.
    fillByDistance(image, lo - halfWidth, hi + halfWidth, paint,
                   [&](glm::vec2 p) { return polygonEdgeDistance(p, points) - halfWidth; });
}

void addDropShadow(Image& image, glm::vec2 offset, float blurRadius, Color color) {
    // blurRadius is among the plain numbers because 0 is allowed and gives a hard shadow; a
    // negative one is clamped to 0 further down.
    if (!drawable("addDropShadow", {offset.x, offset.y, blurRadius, color.r, color.g, color.b, color.a},
                  {}) ||
        image.empty()) {
        return;
    }
    int w = image.width();
    int h = image.height();
    // Whole-pixel offsets: the blur softens the edge anyway.
    int dx = static_cast<int>(std::lround(std::clamp(offset.x, float(-w), float(w))));
    // An offset of a full side already pushes the shadow out of the picture, so clamping there
    // changes nothing visible and keeps the conversion to int in range.
    int dy = static_cast<int>(std::lround(std::clamp(offset.y, float(-h), float(h))));
    std::vector<float> alpha(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Looks back to where the shadow's pixel came from: with dx = 3, column 5 reads column
            // 2. Places whose source lies outside the image stay at 0.
            int sx = x - dx;
            int sy = y - dy;
            if (image.contains(sx, sy)) {
                alpha[static_cast<std::size_t>(y) * w + x] = image.pixel(sx, sy).a / 255.0f;
            }
        }
    }
    // Each of the three blur passes spreads by the box radius, so a third of blurRadius makes them
    // reach about that far together: 12 gives boxes of 4. Values below 1.5 round to 0 and skip the
    // blur.
    int boxRadius =
        static_cast<int>(std::lround(std::clamp(blurRadius, 0.0f, float(Image::kMaxSide)) / 3.0f));
    if (boxRadius > 0) {
        boxBlur(alpha, w, h, boxRadius);
    }
    // A separate image of the same size, as the original is still needed for the top layer. Shadow
    // that would fall beyond the edges is cut off.
    Image shadowed(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float a = alpha[static_cast<std::size_t>(y) * w + x];
            shadowed.setPixel(x, y, color.withAlpha(color.a * a));
        }
    }
    // The original goes on after the shadow, which puts it on top; only then is the caller's image
    // replaced.
    shadowed.blit(image, 0, 0);
    image = std::move(shadowed);
}

}  // namespace engine
