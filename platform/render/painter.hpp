#pragma once

#include <span>

#include <glm/vec2.hpp>

#include "platform/render/color.hpp"
#include "platform/render/image.hpp"

namespace engine {

// How a shape is filled: one colour, or a two-colour linear or radial gradient. Gradients blend in
// premultiplied alpha, so fading a colour to transparent shows no dark fringe. Coordinates are image
// pixels (y down), the same space as the shape's.
class Paint {
public:
    // Implicit on purpose: anywhere a paint is wanted a plain colour will do.
    Paint(Color color) : kind_(Kind::Solid), from_(color), to_(color) {}

    // fromColor at `from`, toColor at `to`, clamped beyond both ends. from == to paints fromColor.
    static Paint linear(glm::vec2 from, glm::vec2 to, Color fromColor, Color toColor);
    // centerColor at `center`, edgeColor at `radius` and beyond. radius <= 0 paints edgeColor.
    static Paint radial(glm::vec2 center, float radius, Color centerColor, Color edgeColor);

    Color at(glm::vec2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Paint(Kind kind, glm::vec2 start, glm::vec2 end, Color from, Color to)
        : kind_(kind), start_(start), end_(end), from_(from), to_(to) {}

    Kind kind_;
    glm::vec2 start_{0.0f};
    glm::vec2 end_{0.0f};
    Color from_;
    Color to_;
};

// Anti-aliased shape drawing into an Image. Positions and sizes are in pixels with y down; pixel (x, y)
// is sampled at its centre (x + 0.5, y + 0.5), and an edge fades over one pixel. Shapes are blended over
// what is there and clipped to the image. A negative size or a non-finite number logs a warning and draws
// nothing; a zero size draws nothing.

void fillCircle(Image& image, glm::vec2 center, float radius, const Paint& paint);
// The band between innerRadius and outerRadius; innerRadius 0 is a full disc.
void fillRing(Image& image, glm::vec2 center, float outerRadius, float innerRadius, const Paint& paint);
void fillEllipse(Image& image, glm::vec2 center, glm::vec2 radii, const Paint& paint);

// cornerRadius is clamped to half the shorter side; 0 gives square corners.
void fillRoundedRect(Image& image, glm::vec2 topLeft, glm::vec2 size, float cornerRadius, const Paint& paint);
// An outline `width` pixels thick lying inside the rectangle's edge, so fill and outline of the same
// rectangle line up.
void strokeRoundedRect(Image& image, glm::vec2 topLeft, glm::vec2 size, float cornerRadius, float width,
                       const Paint& paint);

// A segment from a to b widened by `radius` on every side (round ends).
void fillCapsule(Image& image, glm::vec2 a, glm::vec2 b, float radius, const Paint& paint);
// A line `width` pixels thick with round caps.
void strokeLine(Image& image, glm::vec2 a, glm::vec2 b, float width, const Paint& paint);
// A circular arc `width` pixels thick with round caps, over the angles between startDegrees and
// endDegrees (either order). 0 degrees points right and angles grow clockwise on screen (towards +y), so
// 30..150 is a smile below the centre and 210..330 a frown above it. A span of 360 or more is a ring.
void strokeArc(Image& image, glm::vec2 center, float radius, float startDegrees, float endDegrees,
               float width, const Paint& paint);

// A closed polygon, convex or not, filled by the even-odd rule. Fewer than 3 points logs a warning.
void fillPolygon(Image& image, std::span<const glm::vec2> points, const Paint& paint);
// The closed outline of a polygon, `width` pixels thick, centred on its edges.
void strokePolygon(Image& image, std::span<const glm::vec2> points, float width, const Paint& paint);

// Puts a soft shadow of the image's current content underneath it: its alpha, moved by `offset`,
// blurred over about blurRadius pixels and tinted `color`. Leave a margin round the content for the
// shadow to fall in; whatever falls outside the image is lost.
void addDropShadow(Image& image, glm::vec2 offset, float blurRadius, Color color);

}  // namespace engine
