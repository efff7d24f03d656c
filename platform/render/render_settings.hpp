#pragma once

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/runtime/system.hpp"

namespace engine {

class Runtime;

// Settings of the drawn world that belong to the run rather than to one object: the ambient light and
// the size of the screen the cameras draw into. Kept across scene loads; a scene that wants its own
// ambient light sets it when it is built.
class RenderSettings : public System {
public:
    // The runtime's settings, added as one of its systems on first use. Adding a system while the runtime
    // walks its systems is not allowed, so make the first call outside System hooks and the pointer hooks
    // they run: at start-up by the front end, or in a scene's set-up.
    static RenderSettings& of(Runtime& runtime);
    // The settings if they were added, else the defaults; safe anywhere.
    static const RenderSettings& read(const Runtime& runtime);

    // Light every lit surface gets from all sides.
    const Color& ambientLight() const { return ambientLight_; }
    void setAmbientLight(const Color& color) { ambientLight_ = color; }

    // The target in pixels that cameras map screen points into. The front end sets it when the window is
    // made or resized, and the renderer on every frame it draws; 1280 x 720 until then. Sides below 1 are
    // taken as 1.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(const Vec2& pixels);

private:
    Color ambientLight_{0.35f, 0.35f, 0.4f, 1.0f};
    Vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace engine
