/*
 * Paints small pictures shape by shape into pixel images and hands them out as sprites. Shared
 * helpers draw the parts of the faces, while bottles and toppings are picked from tables by index.
 * Each public function keeps its result in a function-local static, so the sprite is built on the
 * first call and reused by later ones. Later shapes cover earlier ones, so everything is laid down
 * back to front, and where a shadow is wanted `finish` comes last, because it works from what is
 * already painted. y grows downwards, so angles run clockwise from the right.
 */
#include "art/order_art.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/painter.hpp"
#include "platform/render/polygon_shapes.hpp"

namespace game::art {
namespace {

using engine::Color;
using engine::Image;
using engine::Paint;
using glm::vec2;

constexpr float kPi = 3.14159265358979f;
// Points per curved outline: smooth at icon size, and few enough that drawing at start-up stays quick.
constexpr int kCurve = 24;
const Color kShadow(0.0f, 0.0f, 0.0f, 0.28f);
const Color kFeature = Color::hex(0x4A2A12);

// Points of an ellipse turned by `degrees` (clockwise on screen), from one angle of its own to another.
std::vector<vec2> ellipseArc(vec2 center, vec2 radii, float degrees, float fromDegrees, float toDegrees,
                             int segments = 20) {
    const float turn = degrees * kPi / 180.0f;
    std::vector<vec2> points;
    // Both ends are included, so the default 20 segments give 21 points. An arc from 0 to 180
    // degrees therefore closes as a polygon with a straight edge between its two ends.
    for (int i = 0; i <= segments; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * i / segments) * kPi / 180.0f;
        // The point is found on the ellipse's own axes first, then turned about the origin and
        // moved to the centre. With `degrees` at 90, the point (r, 0) lands at (0, r), straight
        // below the centre.
        const vec2 p{radii.x * std::cos(a), radii.y * std::sin(a)};
        points.push_back(center + vec2(p.x * std::cos(turn) - p.y * std::sin(turn),
                                       p.x * std::sin(turn) + p.y * std::cos(turn)));
    }
    return points;
}

// A full outline for a polygon fill. The arc's points at 0 and 360 degrees coincide, so the last
// is dropped, leaving 20 distinct corners.
std::vector<vec2> turnedEllipse(vec2 center, vec2 radii, float degrees) {
    auto points = ellipseArc(center, radii, degrees, 0.0f, 360.0f);
    points.pop_back();
    return points;
}

// A square of side `side` turned by `degrees`.
std::vector<vec2> turnedSquare(vec2 center, float side, float degrees) {
    const float turn = degrees * kPi / 180.0f;
    std::vector<vec2> points;
    // The corners go round the square in order; a crossed order would give a bow tie instead of a
    // square.
    for (const vec2 corner : {vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, 1)}) {
        const vec2 p = corner * (side * 0.5f);
        points.push_back(center + vec2(p.x * std::cos(turn) - p.y * std::sin(turn),
                                       p.x * std::sin(turn) + p.y * std::cos(turn)));
    }
    return points;
}

// --- Faces: 184 x 200 pixels, the face a disc in the middle.

constexpr vec2 kFaceSize{184, 200};
// Every face mirrors its features about x = 92, so each pair of x positions adds up to 184. The
// disc spans 8 to 176 across and 16 to 184 down, which leaves a margin for the shadow.
constexpr vec2 kFaceCenter{92, 100};
constexpr float kFaceRadius = 84;

constexpr int kFaceWidth = static_cast<int>(kFaceSize.x);
constexpr int kFaceHeight = static_cast<int>(kFaceSize.y);

// The first layer of every face; features go on top of it. The gradient starts up and to the left
// of the centre, so the light seems to come from there. The farthest rim point is about 122 pixels
// from that start, just past the gradient's 120, so the lower right reaches the full dark colour.
void faceBase(Image& image, Color light, Color dark) {
    engine::fillCircle(image, kFaceCenter, kFaceRadius,
                       Paint::radial(kFaceCenter - vec2(24, 30), 120, light, dark));
    engine::fillRing(image, kFaceCenter, kFaceRadius, kFaceRadius - 4, dark.withAlpha(0.8f));
}

// Both highlights shift 3 pixels to the right instead of mirroring, so that the two eyes catch the
// same light. For radii (10, 13) at y = 92 the highlight sits at y = 86.8 with a radius of 3.8.
void eyes(Image& image, float y, vec2 radii) {
    for (const float x : {62.0f, 122.0f}) {
        engine::fillEllipse(image, {x, y}, radii, kFeature);
        engine::fillCircle(image, {x + 3, y - radii.y * 0.4f}, radii.x * 0.38f, Color::white);
    }
}

void cheeks(Image& image) {
    for (const float x : {44.0f, 140.0f}) {
        engine::fillEllipse(image, {x, 122}, {14, 9}, Color::hex(0xFF7A8A, 0.5f));
    }
}

// Call this after all the drawing: anything painted later would have no shadow and would lie over
// the one already made.
void finish(Image& image) {
    engine::addDropShadow(image, {0, 3}, 4, kShadow);
}

const Color kSunny = Color::hex(0xFFE680);
const Color kSunnyDark = Color::hex(0xF2A81D);

// --- Icons: 256 x 256 pixels.

constexpr int kIcon = 256;

struct SyrupLook {
    Color light;
    Color dark;
    Color cap;
};

// The index is the `kind` passed to SyrupIcon. The last entry is also the one drawn with a flame
// and the one that unknown kinds fall back to, so the order can't change by itself.
const std::array<SyrupLook, 4> kSyrups{{
    {Color::hex(0x9A5A34), Color::hex(0x4A240F), Color::hex(0xFFF1DC)},
    {Color::hex(0xFF7C9C), Color::hex(0xC21E4C), Color::hex(0xFFFFFF)},
    {Color::hex(0xF7B54A), Color::hex(0xB5650E), Color::hex(0x7A4A1E)},
    {Color::hex(0xFF5A3C), Color::hex(0xA3120C), Color::hex(0x2E8B3A)},
}};

// Paints a bottle centred on x = 128, from the neck outwards. `look` colours the glass, the cap
// and the drop on the label; `hot` swaps that drop for a flame with fixed colours.
void bottle(Image& image, const SyrupLook& look, bool hot) {
    const Paint glass = Paint::linear({78, 0}, {178, 0}, look.light, look.dark);
    // The neck runs from y = 56 to 106 and goes first, so that the cap, ending at 60, and the
    // body, starting at 92, cover its ends without a gap.
    engine::fillRoundedRect(image, {106, 56}, {44, 50}, 10, look.dark);
    engine::fillRoundedRect(image, {98, 26}, {60, 34}, 10, look.cap);
    engine::strokeRoundedRect(image, {98, 26}, {60, 34}, 10, 3, Color(0.0f, 0.0f, 0.0f, 0.15f));
    engine::fillRoundedRect(image, {74, 92}, {108, 146}, 30, glass);
    engine::fillCapsule(image, {92, 116}, {92, 206}, 6, Color(1.0f, 1.0f, 1.0f, 0.35f));
    engine::fillRoundedRect(image, {88, 136}, {80, 72}, 16, Color::hex(0xFFF8EC));
    if (hot) {
        // A flame on the hot sauce's label.
        engine::fillPolygon(image, engine::dropPolygon({128, 174}, 19, 54, kCurve), Color::hex(0xFF7A1A));
        // The smaller yellow drop must follow the orange one, or the flame would have no bright
        // core.
        engine::fillPolygon(image, engine::dropPolygon({128, 182}, 10, 30, kCurve), Color::hex(0xFFD23F));
    } else {
        engine::fillPolygon(image, engine::dropPolygon({128, 172}, 17, 50, kCurve),
                            Paint::linear({0, 150}, {0, 196}, look.light, look.dark));
        engine::fillCircle(image, {122, 176}, 4, Color(1.0f, 1.0f, 1.0f, 0.6f));
    }
    finish(image);
}

void strawberry(Image& image, vec2 center, float radius) {
    // A drop upside down: the point at the bottom.
    auto body = engine::dropPolygon(center, radius, radius * 2.5f, kCurve);
    // Mirrors the outline about the berry's centre line: with the centre at y = 112, a point at 74
    // moves to 150.
    for (vec2& p : body) {
        p.y = 2.0f * center.y - p.y;
    }
    engine::fillPolygon(image, body,
                        Paint::radial(center - vec2(radius * 0.4f, radius * 0.6f), radius * 1.8f,
                                      Color::hex(0xFF6B6B), Color::hex(0xC8102E)));
    // Three rows of three seeds that narrow towards the tip, with the middle row shifted sideways
    // so the seeds don't line up. For a radius of 38 the outer seeds lie 17.1 pixels either side
    // in the top row and about 7.5 in the bottom one.
    for (int row = 0; row < 3; ++row) {
        for (int column = -1; column <= 1; ++column) {
            const float width = 1.0f - row * 0.28f;
            const vec2 seed = center + vec2(column * radius * 0.45f * width + (row % 2) * radius * 0.2f,
                                            -radius * 0.2f + row * radius * 0.45f);
            engine::fillEllipse(image, seed, {2.4f, 3.6f}, Color::hex(0xFFE9A0));
        }
    }
    const vec2 top = center - vec2(0, radius * 1.05f);
    engine::fillPolygon(image, engine::starPolygon(top, radius * 0.62f, radius * 0.25f, 5, 36),
                        Color::hex(0x3FA34D));
    engine::fillCapsule(image, top, top - vec2(-3, radius * 0.45f), 3.5f, Color::hex(0x2E7D32));
}

// The lower, larger berry is painted last, so it stands in front of the other two.
void strawberries(Image& image) {
    strawberry(image, {84, 112}, 38);
    strawberry(image, {172, 116}, 38);
    strawberry(image, {128, 158}, 42);
}

void chocolate(Image& image) {
    struct Piece {
        vec2 at;
        float side;
        float turn;
    };
    const Piece pieces[] = {{{92, 100}, 70, -14}, {{168, 112}, 62, 22}, {{122, 172}, 74, 8}};
    for (const Piece& piece : pieces) {
        engine::fillPolygon(image, turnedSquare(piece.at, piece.side, piece.turn), Color::hex(0x4A230E));
        // The lit top of a piece is a square 0.74 times as wide, moved up and left so that more of
        // the dark base shows at the lower right. Its gradient runs along the picture's diagonal
        // and ignores the turn, so all pieces are lit from the same side.
        engine::fillPolygon(
            image, turnedSquare(piece.at - vec2(3, 4), piece.side * 0.74f, piece.turn),
            Paint::linear(piece.at - vec2(piece.side * 0.4f), piece.at + vec2(piece.side * 0.4f),
                          Color::hex(0x8B4E2A), Color::hex(0x5E2F14)));
    }
}

void blueberries(Image& image) {
    const vec2 berries[] = {{88, 100}, {160, 94}, {62, 164}, {128, 150}, {190, 158}, {124, 206}};
    for (const vec2 at : berries) {
        engine::fillCircle(image, at, 34,
                           Paint::radial(at - vec2(12, 14), 48, Color::hex(0x8FB0FF), Color::hex(0x23338C)));
        engine::fillPolygon(image, engine::starPolygon(at - vec2(0, 16), 10, 4, 5), Color::hex(0x141C4F));
        engine::fillCircle(image, at + vec2(-13, 6), 5, Color(1.0f, 1.0f, 1.0f, 0.25f));
    }
}

void sprinkles(Image& image) {
    const Color colours[] = {Color::hex(0xFF6FA8), Color::hex(0xFFD23F), Color::hex(0x4FC3F7),
                             Color::hex(0x7ED957), Color::hex(0xFFFFFF), Color::hex(0xFF9A3C),
                             Color::hex(0xB07CFF)};
    // A fixed scatter over a disc, so the icon is the same on every run.
    for (int i = 0; i < 34; ++i) {
        // The square root spreads the sprinkles evenly by area; a plain linear radius would crowd
        // them in the middle. The first lies about 11.6 pixels out and the last about 95.3. With
        // half a length of 13 and a radius of 6.5 added, even the outermost stays inside the
        // picture.
        const float radius = 96.0f * std::sqrt((i + 0.5f) / 34.0f);
        // A step of about 137.5 degrees, the golden angle, keeps successive sprinkles from lining
        // up in spokes.
        const float angle = i * 2.39996f;
        const vec2 at = vec2(128, 132) + radius * vec2(std::cos(angle), std::sin(angle));
        const float turn = i * 1.7f;
        const vec2 half = 13.0f * vec2(std::cos(turn), std::sin(turn));
        // Each sprinkle's own faint shadow goes down just before it, so it falls on the sprinkles
        // already painted. The shadow from `finish` lies only under the whole heap.
        engine::fillCapsule(image, at - half + vec2(0, 2), at + half + vec2(0, 2), 6.5f,
                            Color(0, 0, 0, 0.18f));
        // The 7 is the length of `colours` and must change with it.
        engine::fillCapsule(image, at - half, at + half, 6.5f, colours[i % 7]);
    }
}

}  // namespace

engine::UiSprite SadFace() {
    static const engine::UiSprite sprite =
        engine::UiSprite::painted(kFaceWidth, kFaceHeight, [](Image& image) {
            faceBase(image, Color::hex(0xFFEFA0), Color::hex(0xE8B33A));
            // The brows rise towards the middle, from y = 64 to 52, which gives the worried look.
            // AngryFace slopes them the other way.
            engine::strokeLine(image, {44, 64}, {76, 52}, 8, kFeature);
            engine::strokeLine(image, {108, 52}, {140, 64}, 8, kFeature);
            eyes(image, 92, {10, 13});
            // The arc is the top of a circle centred below the mouth: its middle is at y = 132 and
            // its ends near 144, so the corners turn down.
            engine::strokeArc(image, {92, 168}, 36, 222, 318, 9, kFeature);
            engine::fillPolygon(
                image, engine::dropPolygon({134, 122}, 10, 30, kCurve),
                Paint::linear({0, 106}, {0, 136}, Color::hex(0xBFE8FF), Color::hex(0x3DA5F0)));
            finish(image);
        });
    return sprite;
}

engine::UiSprite AngryFace() {
    static const engine::UiSprite sprite =
        engine::UiSprite::painted(kFaceWidth, kFaceHeight, [](Image& image) {
            faceBase(image, Color::hex(0xFFA07A), Color::hex(0xD92B1E));
            engine::strokeLine(image, {42, 56}, {80, 74}, 11, Color::hex(0x3A1208));
            engine::strokeLine(image, {104, 74}, {142, 56}, 11, Color::hex(0x3A1208));
            // Drawn here instead of with `eyes`, so these have no highlight and take the darker
            // brown of the brows.
            for (const float x : {64.0f, 120.0f}) {
                engine::fillEllipse(image, {x, 96}, {10, 11}, Color::hex(0x3A1208));
            }
            engine::strokeArc(image, {92, 174}, 40, 218, 322, 10, Color::hex(0x3A1208));
            finish(image);
        });
    return sprite;
}

engine::UiSprite GoodFace() {
    static const engine::UiSprite sprite =
        engine::UiSprite::painted(kFaceWidth, kFaceHeight, [](Image& image) {
            faceBase(image, kSunny, kSunnyDark);
            eyes(image, 82, {11, 16});
            // This arc is the bottom of its circle, lowest at y = 150 with ends near 128, so the
            // corners turn up.
            engine::strokeArc(image, {92, 108}, 42, 28, 152, 10, kFeature);
            cheeks(image);
            finish(image);
        });
    return sprite;
}

engine::UiSprite HeartEyesFace() {
    static const engine::UiSprite sprite =
        engine::UiSprite::painted(kFaceWidth, kFaceHeight, [](Image& image) {
            faceBase(image, kSunny, kSunnyDark);
            for (const float x : {60.0f, 124.0f}) {
                engine::fillPolygon(image, engine::heartPolygon({x, 80}, 50, kCurve), Color::hex(0xFF2E55));
                engine::fillCircle(image, {x - 10, 72}, 5, Color(1.0f, 1.0f, 1.0f, 0.7f));
            }
            // A wide open smile with a tongue.
            engine::fillPolygon(image, ellipseArc({92, 116}, {44, 36}, 0, 0, 180), Color::hex(0x5A2312));
            engine::fillEllipse(image, {92, 138}, {18, 9}, Color::hex(0xFF7A8A));
            // The teeth share the mouth's centre and width but are only 8 pixels deep, so they
            // fill a strip along its straight upper edge. They follow the mouth fill, which would
            // otherwise hide them.
            engine::fillPolygon(image, ellipseArc({92, 116}, {44, 8}, 0, 0, 180), Color::white);
            finish(image);
        });
    return sprite;
}

engine::UiSprite SyrupIcon(int kind) {
    static const std::array<engine::UiSprite, 4> sprites = [] {
        std::array<engine::UiSprite, 4> drawn;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // The index is captured by value, so the painter keeps its own number even if it runs
            // after the loop has ended.
            drawn[i] = engine::UiSprite::painted(kIcon, kIcon,
                                                 [i](Image& image) { bottle(image, kSyrups[i], i == 3); });
        }
        return drawn;
    }();
    // The range is tested before the cast, because a negative kind would become a huge index.
    // Kinds -1 and 4 both give entry 3.
    return sprites[kind >= 0 && kind < 4 ? static_cast<std::size_t>(kind) : 3];
}

engine::UiSprite ToppingIcon(int kind) {
    static const std::array<engine::UiSprite, 4> sprites = [] {
        // The order of these functions defines the topping numbers. They leave out the shadow,
        // which the painter below adds once for the whole pile.
        constexpr std::array<void (*)(Image&), 4> draws{strawberries, chocolate, blueberries, sprinkles};
        std::array<engine::UiSprite, 4> drawn;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // Copies the function pointer out of the local table, so the painter doesn't depend on
            // `draws` after this lambda returns.
            drawn[i] = engine::UiSprite::painted(kIcon, kIcon, [draw = draws[i]](Image& image) {
                draw(image);
                finish(image);
            });
        }
        return drawn;
    }();
    return sprites[kind >= 0 && kind < 4 ? static_cast<std::size_t>(kind) : 3];
}

engine::UiSprite FlipIcon() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(kIcon, kIcon, [](engine::Image& image) {
        // The pan, seen a little from above.
        engine::fillCapsule(image, {196, 204}, {246, 190}, 9, Color::hex(0x6B4A2F));
        // Covers the inner end of the handle, which is why the handle is painted first.
        engine::fillEllipse(image, {120, 204}, {86, 28}, Color::hex(0x2B2B33));
        engine::fillEllipse(image, {120, 198}, {74, 20}, Color::hex(0x4A4A55));
        // The pancake in the air, turning.
        engine::fillPolygon(image, turnedEllipse({124, 104}, {66, 22}, -18), Color::hex(0xB8782E));
        // The paler top is smaller and 6 pixels higher than the brown shape beneath, which stays
        // visible below it as the pancake's edge.
        engine::fillPolygon(image, turnedEllipse({124, 98}, {62, 18}, -18),
                            Paint::radial({110, 92}, 70, Color::hex(0xF6C66E), Color::hex(0xD9913A)));
        // The toss: an arc over the pan ending in an arrow head.
        engine::strokeArc(image, {124, 150}, 104, 200, 300, 9, Color::hex(0xF28C28));
        // The angle, centre and radius repeat those of the arc above and must change with them. At
        // 300 degrees the tip comes to about (176, 60), and the triangle around it points right
        // and slightly down, the way the arc is heading.
        const float end = 300.0f * kPi / 180.0f;
        const vec2 tip = vec2(124, 150) + 104.0f * vec2(std::cos(end), std::sin(end));
        const vec2 head[] = {tip + vec2(16, 4), tip + vec2(-10, -14), tip + vec2(-4, 18)};
        engine::fillPolygon(image, head, Color::hex(0xF28C28));
        finish(image);
    });
    return sprite;
}

engine::UiSprite Heart() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(64, 64, [](engine::Image& image) {
        engine::fillPolygon(image, engine::heartPolygon({32, 33}, 58, kCurve),
                            Paint::radial({22, 22}, 40, Color::hex(0xFF8FA6), Color::hex(0xE8184A)));
    });
    return sprite;
}

// One picture holds four scraps of different colours and turns, so a single particle already looks
// like several. Like Heart, it has no shadow.
engine::UiSprite Confetti() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(64, 64, [](engine::Image& image) {
        engine::fillPolygon(image, turnedSquare({18, 20}, 14, 20), Color::hex(0xFF4D8D));
        engine::fillPolygon(image, turnedSquare({46, 16}, 12, -35), Color::hex(0x3EC1F3));
        engine::fillPolygon(image, turnedSquare({42, 46}, 14, 10), Color::hex(0xFFD23F));
        engine::fillPolygon(image, turnedSquare({16, 48}, 11, 50), Color::hex(0x7ED957));
    });
    return sprite;
}

}  // namespace game::art
