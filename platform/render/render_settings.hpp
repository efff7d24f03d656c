#pragma once

#include "platform/core/math.hpp"
#include "platform/render/color.hpp"
#include "platform/runtime/system.hpp"

namespace engine {

class Runtime;

// Settings of the drawn world that belong to the run rather than to one object: the ambient and rim
// light, how far shadows reach, and the size of the screen the cameras draw into. Kept across scene loads;
// a scene that wants its own light sets it when it is built.
class RenderSettings : public System {
public:
    // The runtime's settings, added as one of its systems on first use. Adding a system while the runtime
    // walks its systems is not allowed, so make the first call outside System hooks and the pointer hooks
    // they run: at start-up by the front end, or in a scene's set-up.
    static RenderSettings& of(Runtime& runtime);
    // The settings if they were added, else the defaults; safe anywhere.
    static const RenderSettings& read(const Runtime& runtime);

    // Light every lit surface gets from all sides: the sky's from above and the ground's from below,
    // blended by the way the surface faces. setAmbientLight gives both one colour.
    const Color& ambientLight() const { return ambientLight_; }
    const Color& groundLight() const { return groundLight_; }
    void setAmbientLight(const Color& color) { ambientLight_ = groundLight_ = color; }
    void setAmbientGradient(const Color& sky, const Color& ground) {
        ambientLight_ = sky;
        groundLight_ = ground;
    }
    // Light on the edges that surfaces turn away from the camera, so shapes stand out from what is behind
    // them; black (the default) is none.
    const Color& rimLight() const { return rimLight_; }
    void setRimLight(const Color& color) { rimLight_ = color; }
    // How far from the camera the key light's shadows reach, in metres; values of 0 or less are taken as
    // a tenth of a metre. The shadow map spreads over this much of the view, so shorter is sharper.
    float shadowDistance() const { return shadowDistance_; }
    void setShadowDistance(float metres) { shadowDistance_ = metres > 0.1f ? metres : 0.1f; }

    // The target in pixels that cameras map screen points into. The front end sets it when the window is
    // made or resized, and the renderer on every frame it draws; 1280 x 720 until then. Sides below 1 are
    // taken as 1.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(const Vec2& pixels);

private:
    Color ambientLight_{0.35f, 0.35f, 0.4f, 1.0f};
    Color groundLight_{0.35f, 0.35f, 0.4f, 1.0f};
    Color rimLight_ = Color::black;
    float shadowDistance_ = 10.0f;
    Vec2 screenSize_{1280.0f, 720.0f};
};

}  // namespace engine
