/*
 * Builds square pictures of furniture, decorations and a few interface marks from simple shapes.
 * Most go through `drawn`, which adds a shadow after the shapes; the tick, arrow and chevron skip
 * it. Fixed pictures live in function-local statics, while Tables depends on its arguments and
 * keeps one sprite per combination in a map. Painters hold copies of what they need, as they can
 * run after the function that made them has returned.
 */
#include "art/shop_art.hpp"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "platform/render/painter.hpp"
#include "platform/render/polygon_shapes.hpp"

namespace game::shop_art {
namespace {

using engine::Color;
using glm::vec2;

constexpr int kSize = 128;

// A square picture with a soft shadow under what `draw` draws, painted when first shown. `draw` is kept
// until then, so it captures by value.
template <class Draw>
engine::UiSprite drawn(Draw draw) {
    return engine::UiSprite::painted(kSize, kSize, [draw](engine::Image& image) {
        draw(image);
        engine::addDropShadow(image, {0, 3}, 3, Color(0.0f, 0.0f, 0.0f, 0.22f));
    });
}

const Color kInk = Color::hex(0x3A2E2A);
const Color kChrome = Color::hex(0xC9CED6);
const Color kWood = Color::hex(0xA8683C);
const Color kWoodDark = Color::hex(0x7A4A2A);
const Color kLeaf = Color::hex(0x4E9F3D);
const Color kLeafDark = Color::hex(0x2F7A2A);

// Packs a colour into one number that can serve as a map key: bytes 0x12, 0x34, 0x56 and 0x78 give
// 0x12345678. Colours that round to the same bytes get the same key. Each byte is widened before
// its shift, since shifting a plain int by 24 could run into the sign bit.
std::uint32_t pack(Color color) {
    const engine::Rgba8 c = color.toRgba8();
    return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

// `x` is the left edge of the back. The seat reaches 4 pixels further on each side, so the chair
// covers x - 4 to x + 22. Tables passes 12 and 98, which leaves 8 pixels free at both sides of the
// picture.
void chair(engine::Image& image, float x, Color color) {
    engine::fillRoundedRect(image, {x, 44}, {18, 40}, 6, color);
    engine::fillRoundedRect(image, {x - 4, 78}, {26, 10}, 4, color);
    engine::strokeLine(image, {x + 2, 88}, {x + 2, 110}, 4, kInk);
    engine::strokeLine(image, {x + 16, 88}, {x + 16, 110}, 4, kInk);
}

}  // namespace

engine::UiSprite Tables(Color top, Color chairs, bool round) {
    // Entries are never removed, so the map grows with each new combination of colours and shape.
    // Nothing locks it, so calls must not overlap on different threads.
    static std::map<std::tuple<std::uint32_t, std::uint32_t, bool>, engine::UiSprite> cache;
    // Looking up a new key inserts an empty sprite, and that emptiness is what marks it as not
    // built yet. `sprite` refers to the map's own entry, so the assignment below fills the cache.
    auto& sprite = cache[{pack(top), pack(chairs), round}];
    if (sprite.empty()) {
        // Captures the two colours and the shape by value, since the parameters are gone once this
        // function returns. The table top is painted last, over the chairs and the upper end of
        // the post.
        sprite = drawn([=](engine::Image& image) {
            chair(image, 12, chairs);
            chair(image, 98, chairs);
            engine::fillRoundedRect(image, {60, 66}, {8, 40}, 2, kChrome);
            engine::fillRoundedRect(image, {44, 104}, {40, 8}, 4, kChrome);
            if (round) {
                engine::fillEllipse(image, {64, 62}, {40, 12}, top);
                // The lighter surface sits 4 pixels higher and is slightly flatter, so the plain
                // colour shows below it as the table's edge.
                engine::fillEllipse(image, {64, 58}, {40, 10}, engine::lerp(top, Color::white, 0.25f));
            } else {
                engine::fillRoundedRect(image, {24, 52}, {80, 16}, 4, top);
                engine::fillRoundedRect(image, {24, 52}, {80, 6}, 3, engine::lerp(top, Color::white, 0.25f));
            }
        });
    }
    return sprite;
}

engine::UiSprite Plant() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        engine::fillEllipse(image, {64, 40}, {22, 26}, kLeafDark);
        engine::fillEllipse(image, {44, 56}, {22, 16}, kLeaf);
        engine::fillEllipse(image, {84, 56}, {22, 16}, kLeaf);
        engine::fillEllipse(image, {64, 30}, {14, 18}, kLeaf);
        const vec2 pot[] = {{38, 74}, {90, 74}, {82, 116}, {46, 116}};
        engine::fillPolygon(image, pot, Color::hex(0xD9703A));
        // The rim follows the pot and overlaps its top edge, and it also covers the lowest part of
        // the side leaves.
        engine::fillRoundedRect(image, {34, 70}, {60, 10}, 4, Color::hex(0xB85A2C));
    });
    return sprite;
}

engine::UiSprite Clock() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        engine::fillCircle(image, {64, 62}, 48, Color::hex(0xD9383A));
        engine::fillCircle(image, {64, 62}, 40, Color::hex(0xFFF8EC));
        for (int i = 0; i < 12; ++i) {
            const float a = glm::radians(i * 30.0f);
            // Measures the angle clockwise from twelve o'clock: 0 degrees gives (0, -1), straight
            // up, and 90 degrees gives (1, 0), to the right.
            const vec2 d{std::sin(a), -std::cos(a)};
            engine::fillCircle(image, vec2{64, 62} + d * 33.0f, 2.5f, kInk);
        }
        engine::strokeLine(image, {64, 62}, {64, 36}, 5, kInk);
        engine::strokeLine(image, {64, 62}, {84, 70}, 4, kInk);
        // Painted after the hands to cover the point where they meet.
        engine::fillCircle(image, {64, 62}, 5, Color::hex(0xD9383A));
    });
    return sprite;
}

engine::UiSprite Painting() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        engine::fillRoundedRect(image, {14, 22}, {100, 82}, 4, Color::hex(0xC98A0B));
        engine::fillRoundedRect(
            image, {22, 30}, {84, 66}, 2,
            engine::Paint::linear({0, 30}, {0, 96}, Color::hex(0x9ED8F0), Color::hex(0xFFE2B8)));
        // The outline's sides and base lie exactly on the edges of the sky, x = 22 and 106 and y =
        // 96, so the hills fill the view without running over the frame.
        const vec2 hills[] = {{22, 96}, {22, 76}, {48, 60}, {70, 78}, {88, 66}, {106, 76}, {106, 96}};
        engine::fillPolygon(image, hills, Color::hex(0x76B852));
        engine::fillCircle(image, {84, 46}, 9, Color::hex(0xF7C325));
    });
    return sprite;
}

engine::UiSprite Lamps() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        for (float x : {36.0f, 92.0f}) {
            engine::strokeLine(image, {x, 6}, {x, 48}, 3, kInk);
            // The glow spans y = 72 to 96 and is painted before the shade, which ends at 78 and
            // hides its top, so the light seems to come from inside. The gradient fades over 20
            // pixels but the circle stops at 12, so its edge is still faintly visible.
            engine::fillCircle(image, {x, 84}, 12,
                               engine::Paint::radial({x, 84}, 20, Color::hex(0xFFF3B0),
                                                     Color::hex(0xFFD23F).withAlpha(0.0f)));
            const vec2 shade[] = {{x - 8, 48}, {x + 8, 48}, {x + 24, 78}, {x - 24, 78}};
            engine::fillPolygon(image, shade, Color::hex(0x2FA8A0));
        }
    });
    return sprite;
}

engine::UiSprite NeonSign() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        engine::fillRoundedRect(image, {10, 26}, {108, 76}, 14, Color::hex(0x2A2438));
        engine::strokeRoundedRect(image, {16, 32}, {96, 64}, 10, 4, Color::hex(0x3DE0FF));
        // A short stack of pancakes in pink light.
        for (int i = 0; i < 3; ++i) {
            // The centres are at y = 80, 70 and 60 and each pancake is 14 high, so neighbours
            // overlap by 4 pixels and the stack has no gaps.
            engine::fillEllipse(image, {64, 80.0f - i * 10.0f}, {26, 7}, Color::hex(0xFF5FB0));
        }
        engine::fillRoundedRect(image, {58, 46}, {12, 8}, 3, Color::hex(0xFFE066));
    });
    return sprite;
}

engine::UiSprite Jukebox() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        engine::fillRoundedRect(image, {28, 20}, {72, 98}, 34, Color::hex(0xD9383A));
        engine::fillRoundedRect(
            image, {36, 30}, {56, 48}, 26,
            engine::Paint::linear({0, 30}, {0, 78}, Color::hex(0xFFE066), Color::hex(0xF28C28)));
        for (int i = 0; i < 3; ++i) {
            engine::fillRoundedRect(image, {40, 84.0f + i * 9.0f}, {48, 5}, 2, kChrome);
        }
        // Covers the last pixels of the rounded body, which ends at y = 118, so that it stands on
        // a flat foot.
        engine::fillRoundedRect(image, {24, 110}, {80, 10}, 4, kInk);
    });
    return sprite;
}

engine::UiSprite CheckerTiles() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Adding row and column makes the colour alternate in both directions; using the
                // column alone would give stripes.
                const Color tile = (x + y) % 2 == 0 ? Color::hex(0xF5F1E8) : Color::hex(0x2B2B33);
                // Tiles are 24 pixels wide at a spacing of 24 with square corners, so they meet
                // without gaps from 16 to 112, just inside the frame.
                engine::fillRoundedRect(image, {16.0f + x * 24, 16.0f + y * 24}, {24, 24}, 0, tile);
            }
        }
        engine::strokeRoundedRect(image, {14, 14}, {100, 100}, 6, 3, kInk);
    });
    return sprite;
}

engine::UiSprite Rug() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        // The ovals share a centre and go from largest to smallest; in the opposite order the
        // largest would hide the others.
        engine::fillEllipse(image, {64, 66}, {54, 38}, Color::hex(0xB83236));
        engine::fillEllipse(image, {64, 66}, {42, 28}, Color::hex(0xE8484A));
        engine::fillEllipse(image, {64, 66}, {26, 16}, Color::hex(0xF7C325));
    });
    return sprite;
}

engine::UiSprite Mat() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        engine::fillRoundedRect(image, {14, 34}, {100, 62}, 10, Color::hex(0x4FB8B0));
        engine::strokeRoundedRect(image, {22, 42}, {84, 46}, 6, 4, Color::hex(0xFFF8EC));
        engine::fillCircle(image, {64, 65}, 10, Color::hex(0xFFF8EC));
    });
    return sprite;
}

engine::UiSprite Planks() {
    static const engine::UiSprite sprite = drawn([](engine::Image& image) {
        for (int i = 0; i < 5; ++i) {
            const Color plank = i % 2 == 0 ? kWood : engine::lerp(kWood, kWoodDark, 0.35f);
            // Planks are 18 high at a spacing of 20, which leaves a clear 2-pixel gap between
            // them.
            engine::fillRoundedRect(image, {14, 16.0f + i * 20}, {100, 18}, 3, plank);
            // The seam's place cycles through x = 40, 58 and 76, so neighbouring planks never have
            // their seams in line. It stops 2 pixels short of the plank's upper and lower edges.
            engine::strokeLine(image, {40.0f + (i % 3) * 18, 18.0f + i * 20},
                               {40.0f + (i % 3) * 18, 32.0f + i * 20}, 2, kWoodDark);
        }
    });
    return sprite;
}

engine::UiSprite Tick() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(kSize, kSize, [](engine::Image& image) {
        engine::fillCircle(image, {64, 64}, 60, Color::hex(0x2FA84F));
        const vec2 tick[] = {{34, 66}, {56, 88}, {96, 42}};
        // Both strokes use the middle point, so they join into one mark. Move that point in the
        // array and the two stay connected.
        engine::strokeLine(image, tick[0], tick[1], 14, Color::white);
        engine::strokeLine(image, tick[1], tick[2], 14, Color::white);
    });
    return sprite;
}

engine::UiSprite BackArrow() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(kSize, kSize, [](engine::Image& image) {
        // The shaft and both barbs start from the same tip at (34, 64), and the barbs mirror each
        // other 30 pixels above and below it.
        engine::strokeLine(image, {34, 64}, {98, 64}, 16, Color::white);
        engine::strokeLine(image, {34, 64}, {64, 34}, 16, Color::white);
        engine::strokeLine(image, {34, 64}, {64, 94}, 16, Color::white);
    });
    return sprite;
}

engine::UiSprite Chevron() {
    static const engine::UiSprite sprite = engine::UiSprite::painted(kSize, kSize, [](engine::Image& image) {
        // The two strokes meet at (64, 82), below their outer ends at y = 46, so the mark points
        // down.
        engine::strokeLine(image, {28, 46}, {64, 82}, 16, Color::white);
        engine::strokeLine(image, {64, 82}, {100, 46}, 16, Color::white);
    });
    return sprite;
}

}  // namespace game::shop_art
