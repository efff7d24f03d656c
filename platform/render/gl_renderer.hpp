#pragma once

#include <memory>
#include <vector>

#include "platform/render/image.hpp"
#include "platform/render/screen_quad.hpp"

namespace engine {

class Runtime;

// Draws a runtime's world through its main camera, then a screen overlay on top, into whatever
// framebuffer is bound in the current OpenGL 3.3 core context. It knows nothing of windows: the front end
// makes the context (with a depth buffer, e.g. SDL_GL_DEPTH_SIZE 24), makes it current, calls draw once
// a frame after Runtime::frame, and swaps. Every call, the destructor included, needs the context it was
// made in to be current. It sets the OpenGL state it needs on every draw and leaves it so.
//
// The look: lit surfaces get a sky and ground ambient, a rim light, the key light (the brightest
// directional light) with its soft shadow map, a fill light and up to four point lights, added up in
// linear light and rolled off past white by a gentle tone curve. Unlit materials, sprites, particles and
// the overlay keep their colours exactly. In a still view the shadows read the map drawn in the frame
// before, so a caster's shadow follows it a frame late (GlShadowMaps).
class GlRenderer {
public:
    // Compiles the shaders in the current context. Without a context of OpenGL 3.3 or later, or when a
    // shader does not build, logs the reason and returns nullptr.
    static std::unique_ptr<GlRenderer> create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame into a target of widthPx x heightPx pixels: the main camera's view (opaque meshes,
    // then transparent meshes, sprites and particles back to front), then `overlay` in order, blended,
    // with no depth test. Sets the runtime's screen size (RenderSettings) to the target's. Without a
    // camera the view is black and a warning is logged once; a size below 1 logs a warning and draws
    // nothing.
    void draw(Runtime& runtime, int widthPx, int heightPx, const std::vector<ScreenQuad>& overlay);

    // Uploads now every texture and mesh the loaded scenes may draw, shown or hidden, and the pictures of
    // `overlay` (a scene's whole UI, hidden panels too), so that nothing is uploaded while the game plays.
    // Call it after a scene has loaded, before its first frame is drawn.
    void prepare(const Runtime& runtime, const std::vector<ScreenQuad>& overlay);

    // The last drawn frame as an image, top row first (ready for writePng); call it before swapping
    // buffers. Empty before the first draw.
    Image readPixels() const;

    // How meshes are shaded: the full look, or flat (texture times colour, no light and no shadow map),
    // which is what the look's cost is measured against.
    enum class Shading { Full, Flat };
    void setShading(Shading shading);

    // OpenGL draw calls of the last frame, and how many of them drew the shadow map.
    int drawCallCount() const;
    int shadowDrawCallCount() const;
    // Whether the last frame's view read the shadow map drawn in the frame before (a still view) rather
    // than its own.
    bool shadowsReadTheFrameBefore() const;
    // Textures now held and uploads so far; for tests and the debug overlay.
    int textureCount() const;
    int textureUploadCount() const;

private:
    struct State;
    explicit GlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
