/*
 * Paints the round buttons, the card and the wide button of a panel as sprites, with nothing
 * cached: every call makes a new one. The round ones begin with `roundButton`, which lays down the
 * face and its shadow, and then draw an icon on top in a flat colour. All icons are therefore
 * placed around that face's centre, (64, 60), not the middle of the square.
 */
#include "art/settings_art.hpp"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/painter.hpp"
#include "platform/render/polygon_shapes.hpp"

namespace game {

namespace {

using engine::Color;
using engine::Image;
using glm::vec2;

const Color kCream = Color::hex(0xFFF4DC);
const Color kBrown = Color::hex(0x7A4A25);
const Color kShadow{0.2f, 0.1f, 0.05f, 0.45f};
const Color kOnGreen = Color::hex(0x5DBB4A);
const Color kOffGrey = Color::hex(0x9A948C);
const Color kOrange = Color::hex(0xF39A2B);
const Color kRed = Color::hex(0xD9473B);

constexpr int kIconSide = 128;

// A round button face with a darker rim and a shadow below, leaving the centre free for an icon, on a
// clear kIconSide square.
void roundButton(Image& image, Color face) {
    // The centre sits 4 pixels above the middle to make room below: the disc ends at y = 114, and
    // the shadow is moved down by another 4 and blurred.
    const vec2 centre{64, 60};
    const Color rim{face.r * 0.7f, face.g * 0.7f, face.b * 0.7f, 1};
    // The painter's functions are called without `engine::` because the compiler finds them
    // through the Image argument. `starPolygon` takes no engine type, so it needs the prefix.
    fillCircle(image, centre, 54, rim);
    fillCircle(image, centre, 48, engine::Paint::linear({64, 12}, {64, 108}, face, rim));
    // Added before any icon is drawn, so the icon looks printed on the face and casts no shadow of
    // its own.
    addDropShadow(image, {0, 4}, 4, kShadow);
}

void drawNote(Image& image, Color ink) {
    fillEllipse(image, {50, 82}, {13, 10}, ink);
    fillEllipse(image, {80, 74}, {13, 10}, ink);
    strokeLine(image, {61, 82}, {61, 36}, 6, ink);
    strokeLine(image, {91, 74}, {91, 28}, 6, ink);
    // The beam rises 8 pixels from left to right, as the two heads do, so both stems keep the same
    // length.
    strokeLine(image, {61, 38}, {91, 30}, 9, ink);
}

void drawSpeaker(Image& image, Color ink) {
    const std::vector<vec2> cone{{36, 50}, {50, 50}, {68, 34}, {68, 86}, {50, 70}, {36, 70}};
    fillPolygon(image, cone, ink);
    // Both waves are centred on the cone's wide edge and span 45 degrees above and below the
    // horizontal, so they open to the right.
    strokeArc(image, {68, 60}, 14, -45, 45, 5, ink);
    strokeArc(image, {68, 60}, 26, -45, 45, 5, ink);
}

void drawPhone(Image& image, Color ink) {
    strokeRoundedRect(image, {50, 30}, {28, 52}, 6, 5, ink);
    fillCircle(image, {64, 74}, 3, ink);
    // Buzz marks either side.
    strokeLine(image, {40, 44}, {36, 52}, 4, ink);
    strokeLine(image, {36, 52}, {40, 60}, 4, ink);
    strokeLine(image, {88, 44}, {92, 52}, 4, ink);
    strokeLine(image, {92, 52}, {88, 60}, 4, ink);
}

}  // namespace

engine::UiSprite paintGearButton() {
    return engine::UiSprite::painted(kIconSide, kIconSide, [](Image& image) {
        roundButton(image, kCream);
        const vec2 centre{64, 60};
        std::vector<vec2> teeth;
        const int count = 8;
        // 32 points, 11.25 degrees apart. Points 0 and 1 lie at radius 36 and form a tooth's flat
        // top, points 2 and 3 lie at 27 and form the gap, and point 4 starts the next tooth at 45
        // degrees. The cast matters: integer division would make every angle zero.
        for (int i = 0; i < count * 4; ++i) {
            // Each tooth: two points on the outer radius, two on the inner.
            const float angle = (static_cast<float>(i) / (count * 4)) * 6.2831853f;
            const float radius = (i % 4 == 0 || i % 4 == 1) ? 36.0f : 27.0f;
            teeth.push_back(centre + radius * vec2(std::cos(angle), std::sin(angle)));
        }
        fillPolygon(image, teeth, kBrown);
        fillCircle(image, centre, 11, kCream);
    });
}

engine::UiSprite paintSettingsCard() {
    return engine::UiSprite::painted(400, 480, [](Image& image) {
        fillRoundedRect(image, {12, 10}, {376, 452}, 36, kBrown);
        // Inset by 8 pixels on each side, which leaves the brown beneath as an even border.
        fillRoundedRect(image, {20, 18}, {360, 436}, 30,
                        engine::Paint::linear({0, 18}, {0, 454}, kCream, Color::hex(0xF6E3BC)));
        addDropShadow(image, {0, 6}, 6, kShadow);
    });
}

engine::UiSprite paintSwitchFace(SettingsIcon icon, bool on) {
    return engine::UiSprite::painted(kIconSide, kIconSide, [icon, on](Image& image) {
        roundButton(image, on ? kOnGreen : kOffGrey);
        const Color ink = Color::white;
        switch (icon) {
            case SettingsIcon::Music:
                drawNote(image, ink);
                break;
            case SettingsIcon::SoundEffects:
                drawSpeaker(image, ink);
                break;
            case SettingsIcon::Haptics:
                drawPhone(image, ink);
                break;
        }
        if (!on) {
            // The wider grey stroke must come first. It leaves 2 pixels of grey on each side of
            // the white one, which separates the bar from the white icon it crosses.
            strokeLine(image, {34, 30}, {94, 90}, 9, kOffGrey);
            strokeLine(image, {34, 30}, {94, 90}, 5, ink);
        }
    });
}

engine::UiSprite paintRateButton() {
    return engine::UiSprite::painted(320, 112, [](Image& image) {
        fillRoundedRect(image, {8, 6}, {304, 92}, 46, Color::hex(0xB86A12));
        // Starts at the same top as the darker shape but is 6 pixels shorter, so a dark lip shows
        // along the bottom. Each corner radius is half its shape's height, which makes the ends
        // fully round.
        fillRoundedRect(image, {8, 6}, {304, 86}, 43,
                        engine::Paint::linear({0, 6}, {0, 92}, Color::hex(0xFFB54A), kOrange));
        // Centred on the face's height, 6 + 43 = 49, and kept near the left end, so the rest of
        // the button stays plain.
        const auto star = engine::starPolygon({60, 49}, 28, 12, 5);
        fillPolygon(image, star, Color::white);
        addDropShadow(image, {0, 4}, 4, kShadow);
    });
}

engine::UiSprite paintCloseButton() {
    return engine::UiSprite::painted(kIconSide, kIconSide, [](Image& image) {
        roundButton(image, kRed);
        strokeLine(image, {46, 42}, {82, 78}, 10, Color::white);
        strokeLine(image, {82, 42}, {46, 78}, 10, Color::white);
    });
}

}  // namespace game
