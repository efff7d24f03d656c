#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/screen_quad.hpp"
#include "platform/runtime/runtime.hpp"

namespace app {

// Draws the runtime into the current OpenGL context. Made and destroyed while that context is current.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the scene, then the overlay quads on top, into the framebuffer of width x height pixels.
    virtual void draw(engine::Runtime& runtime, int width, int height,
                      const std::vector<engine::ScreenQuad>& overlay) = 0;
    // Uploads everything the loaded scene may draw, `overlay` being its whole UI; call after a scene loads.
    virtual void prepare(engine::Runtime& runtime, const std::vector<engine::ScreenQuad>& overlay) = 0;
    // Draw calls the last draw issued.
    virtual long drawCalls() const = 0;
    // Reads back the frame just drawn and writes it as a PNG. False on failure, with the reason logged.
    virtual bool writeScreenshot(const std::filesystem::path& file, int width, int height) = 0;
};

// The UI layer as the application sees it. Its system dispatches the pointer inside the frame; the host
// only hands it the window size and takes out what to draw and what to dump.
class UiHost {
public:
    virtual ~UiHost() = default;
    // Drawable size in pixels; the canvases scale to it.
    virtual void setWindowSize(int width, int height) = 0;
    // The canvases flattened into quads, in drawing order.
    virtual std::vector<engine::ScreenQuad> collectQuads() = 0;
    // Quads of every element, hidden ones too, for uploading their pictures up front.
    virtual std::vector<engine::ScreenQuad> collectAllQuads() = 0;
    // One compact JSON object per UI element, each line ending in '\n'.
    virtual std::string dumpLines() = 0;
};

// The engine modules the application plugs in beyond the core and sound.
//
// Adds the UI system to the runtime; call before the first scene loads.
std::unique_ptr<UiHost> createUiHost(engine::Runtime& runtime);
// Needs a current OpenGL 3.3 core context; nullptr, with the reason logged, when the renderer cannot run
// in it.
std::unique_ptr<FrameRenderer> createFrameRenderer();

}  // namespace app
