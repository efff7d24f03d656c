/*
 * Paints sprites and one tiling image in code from simple shapes and per-pixel formulas. Each
 * public function does its painting inside a function-local static, so the work happens once, on
 * the first call, and later calls hand back the kept result. Within an image the order of drawing
 * matters, since later shapes cover earlier ones and shadows are added last, when the outline is
 * complete.
 */
#include "art/feel_art.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/image.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/polygon_shapes.hpp"

namespace game::art {
namespace {

using engine::Color;
using glm::vec2;

constexpr float kTau = 6.2831853f;

// Moves the image into shared, constant storage, so its pixels can't be changed through the sprite
// once painting is done.
engine::UiSprite share(engine::Image image) {
    return engine::UiSprite::whole(std::make_shared<const engine::Image>(std::move(image)));
}

}  // namespace

engine::UiSprite SideSpeechBubble() {
    static const engine::UiSprite sprite = [] {
        engine::Image image(260, 160);
        engine::fillRoundedRect(image, {28, 4}, {228, 148}, 40, Color::white);
        // The tail's base is at x = 34, 6 px inside the body's left edge at 28, so the two white
        // shapes overlap without a seam.
        const vec2 tail[] = {{34, 40}, {34, 84}, {2, 30}};
        engine::fillPolygon(image, tail, Color::white);
        engine::addDropShadow(image, {0, 3}, 4, Color(0.0f, 0.0f, 0.0f, 0.25f));
        return share(std::move(image));
    }();
    return sprite;
}

engine::UiSprite PointingHand() {
    static const engine::UiSprite sprite = [] {
        const Color skin = Color::hex(0xFFE0C2);
        const Color line = Color::hex(0x7A4A25);
        engine::Image image(128, 160);
        // The finger points down at the image's bottom middle, from a fist with its thumb at the side.
        engine::fillCapsule(image, {64, 60}, {64, 142}, 16, line);
        // Each part is painted in the line colour and again 4 px smaller in the skin colour, which
        // leaves a 4 px outline: here radius 16, then 12.
        engine::fillCapsule(image, {64, 60}, {64, 142}, 12, skin);
        engine::fillCapsule(image, {32, 46}, {40, 82}, 13, line);
        engine::fillCapsule(image, {32, 46}, {40, 82}, 9, skin);
        // The fist comes after the finger and thumb so that it covers the places where they join
        // it.
        engine::fillRoundedRect(image, {36, 8}, {70, 72}, 24, line);
        engine::fillRoundedRect(image, {40, 12}, {62, 64}, 20, skin);
        for (int i = 0; i < 3; ++i) {
            const float x = 50.0f + i * 14.0f;
            engine::strokeLine(image, {x, 18}, {x, 40}, 3, line);
        }
        engine::fillEllipse(image, {64, 146}, {7, 4}, Color::hex(0xF7C9A8));
        engine::addDropShadow(image, {3, 4}, 4, Color(0.0f, 0.0f, 0.0f, 0.3f));
        return share(std::move(image));
    }();
    return sprite;
}

engine::UiSprite TapRing() {
    static const engine::UiSprite sprite = [] {
        engine::Image image(128, 128);
        // The outer radius of 60 leaves 4 px of clear margin on each side of the 128 px image.
        engine::fillRing(image, {64, 64}, 60, 50, Color::white);
        return share(std::move(image));
    }();
    return sprite;
}

engine::UiSprite Rays() {
    static const engine::UiSprite sprite = [] {
        constexpr int kSide = 256;
        constexpr int kRays = 14;
        engine::Image image(kSide, kSide);
        const vec2 centre{kSide * 0.5f, kSide * 0.5f};
        for (int i = 0; i < kRays; ++i) {
            const float from = kTau * static_cast<float>(i) / kRays;
            // Each wedge fills half of its slot: 14 slots of about 25.7 degrees give a ray of 12.9
            // and an equal gap.
            const float to = from + kTau / kRays * 0.5f;
            // The wedge reaches 130 px, past the 128 where the paint has faded out. Its outer edge
            // is a straight chord whose middle lies about 129.2 px from the centre, so that edge
            // never shows.
            const vec2 wedge[] = {centre, centre + 130.0f * vec2(std::cos(from), std::sin(from)),
                                  centre + 130.0f * vec2(std::cos(to), std::sin(to))};
            engine::fillPolygon(image, wedge,
                                engine::Paint::radial(centre, 128, Color::white.withAlpha(0.9f),
                                                      Color::white.withAlpha(0.0f)));
        }
        return share(std::move(image));
    }();
    return sprite;
}

std::vector<engine::UiSprite> SparkleFrames() {
    static const std::vector<engine::UiSprite> frames = [] {
        constexpr int kFrames = 8;
        const Color gold = Color::hex(0xFFE066);
        std::vector<engine::UiSprite> made;
        for (int f = 0; f < kFrames; ++f) {
            // Dividing by kFrames - 1 makes t run from exactly 0 in the first frame to exactly 1
            // in the last.
            const float t = static_cast<float>(f) / (kFrames - 1);
            engine::Image image(128, 128);
            for (int i = 0; i < 6; ++i) {
                // Six stars, 60 degrees apart, drift outwards from 16 to 56 px while they turn by
                // 0.6 radians and shrink from 14 to 5.6. At the end they reach 61.6 px from the
                // centre, still inside the 64 px half-width.
                const float angle = kTau * i / 6.0f + t * 0.6f;
                const float reach = 16.0f + 40.0f * t;
                const vec2 at = vec2(64, 64) + reach * vec2(std::cos(angle), std::sin(angle));
                const float size = 14.0f * (1.0f - 0.6f * t);
                engine::fillPolygon(image, engine::starPolygon(at, size, size * 0.35f, 4), gold);
            }
            // The bright middle shrinks away; the last frame has none.
            if (f + 1 < kFrames) {
                engine::fillPolygon(image,
                                    engine::starPolygon({64, 64}, 26.0f * (1.0f - t), 8.0f * (1.0f - t), 4),
                                    Color::white);
            }
            made.push_back(share(std::move(image)));
        }
        return made;
    }();
    return frames;
}

engine::UiSprite EdgeGlow() {
    static const engine::UiSprite sprite = [] {
        constexpr int kWidth = 90;
        constexpr int kHeight = 160;
        engine::Image image(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // Distance from the middle, near 0 at the centre line and near 1 at the border;
                // the 0.5 samples the pixel's centre. Scaling each axis by its own size gives the
                // glow the same relative depth on the long and short sides.
                const float dx = std::abs((x + 0.5f) / kWidth * 2.0f - 1.0f);
                const float dy = std::abs((y + 0.5f) / kHeight * 2.0f - 1.0f);
                const float edge = std::max(dx, dy);
                // Clear up to 55% of the way out, then rising to the border. Squaring a softens
                // the start: at edge = 0.775 a is 0.5 and the alpha 0.25.
                const float a = std::clamp((edge - 0.55f) / 0.45f, 0.0f, 1.0f);
                image.setPixel(x, y, Color::white.withAlpha(a * a));
            }
        }
        return share(std::move(image));
    }();
    return sprite;
}

engine::UiSprite WarmGlow() {
    static const engine::UiSprite sprite = [] {
        const Color warm = Color::hex(0xFFE27A);
        engine::Image image(128, 128);
        // The outer colour is the same warm tone with zero alpha, so only the opacity changes
        // towards the rim.
        engine::fillCircle(image, {64, 64}, 64,
                           engine::Paint::radial({64, 64}, 64, warm, warm.withAlpha(0.0f)));
        return share(std::move(image));
    }();
    return sprite;
}

engine::UiSprite DashedRing() {
    static const engine::UiSprite sprite = [] {
        engine::Image image(128, 128);
        constexpr int kDashes = 16;
        for (int i = 0; i < kDashes; ++i) {
            const float from = 360.0f * i / kDashes;
            // Each of the 16 slots spans 22.5 degrees, of which the dash takes 55%, about 12.4,
            // and the rest is gap.
            engine::strokeArc(image, {64, 64}, 56, from, from + 360.0f / kDashes * 0.55f, 7, Color::white);
        }
        return share(std::move(image));
    }();
    return sprite;
}

// Ripples that tile: every wave has a whole number of periods across the image.
std::shared_ptr<const engine::Image> WaterRipples() {
    static const std::shared_ptr<const engine::Image> ripples = [] {
        constexpr int kSide = 128;
        const Color deep = Color::hex(0x2F7FB8);
        const Color light = Color::hex(0x8FD3F0);
        engine::Image image(kSide, kSide);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float u = static_cast<float>(x) / kSide;
                const float v = static_cast<float>(y) / kSide;
                // Three waves across u, swayed sideways by two periods along v. The factors 3 and
                // 2 must stay whole numbers or the edges won't meet when tiled; 0.35 is only the
                // strength of the sway and may be any value.
                const float wave = std::sin(kTau * (3 * u + 0.35f * std::sin(kTau * 2 * v)));
                // Maps the wave to 0..1, then the sixth power narrows the bright crests: halfway
                // up, 0.5 becomes about 0.016. The blend below therefore runs from 0.15 to 0.75
                // and stays mostly near the deep colour.
                const float crest = std::pow(0.5f + 0.5f * wave, 6.0f);
                image.setPixel(x, y, engine::lerp(deep, light, 0.15f + 0.6f * crest));
            }
        }
        return std::make_shared<const engine::Image>(std::move(image));
    }();
    return ripples;
}

}  // namespace game::art
