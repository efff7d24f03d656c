/*
 * Finds or creates the runtime's settings system, and gives read-only callers shared defaults when
 * none was added.
 */
#include "platform/render/render_settings.hpp"

#include <memory>

#include "platform/runtime/runtime.hpp"

namespace engine {

RenderSettings& RenderSettings::of(Runtime& runtime) {
    if (auto* existing = runtime.system<RenderSettings>()) {
        return *existing;
    }
    return runtime.addSystem(std::make_unique<RenderSettings>());
}

const RenderSettings& RenderSettings::read(const Runtime& runtime) {
    static const RenderSettings defaults;
    const RenderSettings* added = runtime.system<RenderSettings>();
    return added ? *added : defaults;
}

void RenderSettings::setScreenSize(const Vec2& pixels) {
    // Each side is clamped by itself, so (0, 600) becomes (1, 600).
    screenSize_ = glm::max(pixels, Vec2(1.0f));
}

}  // namespace engine
