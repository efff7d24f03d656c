/*
 * Paints the interface's pictures as shapes into small images and hands them out as sprites.
 * Pictures of fixed size sit in a function-local static, painted on the first call and returned on
 * later ones; RoundedPanel instead keeps a map of the sizes asked for so far. Within a picture the
 * order of calls matters, since later shapes cover earlier ones, and y grows downwards.
 */
#include "art/ui_art.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/painter.hpp"
#include "platform/render/polygon_shapes.hpp"

namespace game::art {
namespace {

using engine::Color;
using glm::vec2;

const Color kGold = Color::hex(0xF7C325);
const Color kGoldDark = Color::hex(0xC98A0B);
const Color kWhite = Color::white;

}  // namespace

engine::UiSprite RoundedPanel(engine::Vec2 size, float cornerRadius) {
    // Keyed by the drawn size so equal panels share one picture.
    static std::map<std::tuple<int, int, int>, engine::UiSprite> drawn;
    // Half size, rounded, and at least 4 pixels a side so that a tiny or zero element still has an
    // image. A 300 by 100 panel with corner 24 is drawn 150 by 50 with corner 12.
    const int width = std::max(4, static_cast<int>(std::lround(size.x * 0.5f)));
    const int height = std::max(4, static_cast<int>(std::lround(size.y * 0.5f)));
    const int radius = static_cast<int>(std::lround(cornerRadius * 0.5f));
    // Looking up a new key inserts an empty sprite, and that emptiness tells the first request
    // from later ones.
    auto& sprite = drawn[{width, height, radius}];
    if (sprite.empty()) {
        sprite = engine::UiSprite::painted(width, height, [width, height, radius](engine::Image& image) {
            engine::fillRoundedRect(image, {0, 0}, {width, height}, static_cast<float>(radius), kWhite);
        });
    }
    return sprite;
}

engine::UiSprite Circle() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(128, 128, [](engine::Image& image) {
        engine::fillCircle(image, {64, 64}, 62, kWhite);
    });
    return sprite;
}

engine::UiSprite Coin() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(128, 128, [](engine::Image& image) {
        engine::fillCircle(image, {64, 64}, 60, kGoldDark);
        // The face is 4 pixels smaller and 4 higher than the dark disc: their tops meet at y 4,
        // while 8 pixels of dark edge show below, from 116 to 124.
        engine::fillCircle(image, {64, 60}, 56,
                           engine::Paint::radial({52, 44}, 70, Color::hex(0xFFE27A), kGold));
        engine::fillRing(image, {64, 60}, 44, 38, kGoldDark.withAlpha(0.7f));
        const auto star = engine::starPolygon({64, 62}, 26, 11, 5);
        engine::fillPolygon(image, star, Color::hex(0xFFF3C0));
    });
    return sprite;
}

engine::UiSprite Star() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(128, 128, [](engine::Image& image) {
        const auto star = engine::starPolygon({64, 68}, 60, 26, 5);
        engine::fillPolygon(image, star,
                            engine::Paint::linear({64, 8}, {64, 120}, Color::hex(0xFFE680), kGold));
        engine::strokePolygon(image, star, 4, kGoldDark);
    });
    return sprite;
}

engine::UiSprite Store() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(128, 128, [](engine::Image& image) {
        engine::fillRoundedRect(image, {22, 54}, {84, 62}, 6, Color::hex(0xFFF6E8));
        engine::fillRoundedRect(image, {52, 78}, {24, 38}, 4, Color::hex(0x8A5A3C));
        engine::fillRoundedRect(image, {30, 66}, {18, 16}, 3, Color::hex(0x9ED8F0));
        engine::fillRoundedRect(image, {80, 66}, {18, 16}, 3, Color::hex(0x9ED8F0));
        // The awning: red and white stripes with scalloped edges.
        for (int i = 0; i < 6; ++i) {
            // Six stripes of 16.7 run from x 14 to 114.2, the even ones red. Each scallop is a
            // circle with half a stripe as its radius, centred on the stripe's lower edge at y 52,
            // so it hangs down to about 60.
            const float x = 14.0f + i * 16.7f;
            const Color stripe = i % 2 == 0 ? Color::hex(0xE8484A) : kWhite;
            engine::fillRoundedRect(image, {x, 26}, {16.7f, 26}, 0, stripe);
            engine::fillCircle(image, {x + 8.35f, 52}, 8.35f, stripe);
        }
        // Drawn after the stripes to cover their square top edges at y 26; the bar spans 16 to 28.
        engine::fillRoundedRect(image, {10, 16}, {108, 12}, 6, Color::hex(0xB83236));
    });
    return sprite;
}

engine::UiSprite AdBadge() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(128, 128, [](engine::Image& image) {
        engine::fillCircle(image, {64, 64}, 60, kWhite);
        const vec2 triangle[] = {{50, 38}, {50, 90}, {94, 64}};
        engine::fillPolygon(image, triangle, Color::hex(0x2FA84F));
    });
    return sprite;
}

engine::UiSprite SpeechBubble() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(240, 160, [](engine::Image& image) {
        engine::fillRoundedRect(image, {4, 4}, {232, 128}, 40, kWhite);
        // The tail starts at y 120, inside the bubble that ends at 132, so the two white shapes
        // join without a seam.
        const vec2 tail[] = {{40, 120}, {84, 120}, {22, 156}};
        engine::fillPolygon(image, tail, kWhite);
        engine::addDropShadow(image, {0, 3}, 4, Color(0.0f, 0.0f, 0.0f, 0.25f));
    });
    return sprite;
}

engine::UiSprite NoteCard() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(200, 160, [](engine::Image& image) {
        engine::fillRoundedRect(image, {6, 12}, {188, 142}, 10, Color::hex(0xFFF7D6));
        for (int line = 0; line < 4; ++line) {
            const float y = 62.0f + line * 22.0f;
            engine::strokeLine(image, {22, y}, {178, y}, 2, Color::hex(0xB7D3E8));
        }
        // The pin reaches from y 6 to 26, across the card's top edge at 12.
        engine::fillCircle(image, {100, 16}, 10, Color::hex(0xE8484A));
        engine::addDropShadow(image, {0, 3}, 4, Color(0.0f, 0.0f, 0.0f, 0.25f));
    });
    return sprite;
}

}  // namespace game::art
