#include "scenes/upgrade_backdrop.hpp"

#include <array>
#include <cmath>
#include <memory>

#include "platform/render/painter.hpp"
#include "platform/render/polygon_shapes.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/scene_kit.hpp"

namespace game {
namespace {

using engine::Color;
using glm::vec2;

// A fifth of the reference canvas; the rays and dots are soft enough to be scaled up.
constexpr int kWidth = 216;
constexpr int kHeight = 384;

std::shared_ptr<const engine::Image> paintBurst() {
    engine::Image image(kWidth, kHeight, Color::hex(0xF6B04A));
    const vec2 centre(kWidth * 0.5f, kHeight * 0.48f);
    // Every other wedge of a fan of rays reaching past the corners.
    constexpr int kRays = 18;
    const float reach = static_cast<float>(kHeight);
    for (int i = 0; i < kRays; i += 2) {
        const float a = glm::radians(360.0f * i / kRays);
        const float b = glm::radians(360.0f * (i + 1) / kRays);
        const std::array<vec2, 3> wedge{centre, centre + reach * vec2(std::cos(a), std::sin(a)),
                                        centre + reach * vec2(std::cos(b), std::sin(b))};
        engine::fillPolygon(image, wedge, Color::hex(0xF9C763));
    }
    // A warm glow behind the panel, fading into the rays.
    engine::fillCircle(
        image, centre, kWidth * 0.75f,
        engine::Paint::radial(centre, kWidth * 0.75f, Color::hex(0xFFF1CF), Color::hex(0xFFF1CF, 0.0f)));
    const std::array<Color, 4> party{Color::hex(0xE8484A), Color::hex(0x2FA8A0), Color::hex(0xFFFFFF),
                                     Color::hex(0x7A5BD6)};
    // Confetti scattered where the panel leaves room, placed by a fixed rule so every run looks the same.
    for (int i = 0; i < 46; ++i) {
        const float x = std::fmod(37.0f * i + 11.0f, static_cast<float>(kWidth));
        const float y = std::fmod(71.0f * i + 5.0f, static_cast<float>(kHeight));
        if (std::abs(y - centre.y) < kHeight * 0.2f) {
            continue;
        }
        const Color c = party[i % party.size()];
        if (i % 3 == 0) {
            engine::fillPolygon(image, engine::starPolygon({x, y}, 5.0f, 2.2f, 5), Color::hex(0xFFF6D8));
        } else {
            engine::fillCapsule(image, {x, y}, {x + 3.0f * ((i % 2) ? 1.0f : -1.0f), y + 4.0f}, 1.6f, c);
        }
    }
    return std::make_shared<const engine::Image>(std::move(image));
}

}  // namespace

void AddUpgradeBackdrop(engine::Scene& scene, engine::Transform& canvas) {
    static const engine::UiSprite burst = engine::UiSprite::whole(paintBurst());
    auto& backdrop =
        kit::Image(scene, "UpgradeBackdrop", canvas, {{0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f}}, burst);
    auto& rect = *backdrop.rectTransform();
    rect.setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.setSizeDelta({0.0f, 0.0f});
}

}  // namespace game
