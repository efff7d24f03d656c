/*
 * Connects the application to the engine's UI and OpenGL renderer through thin adapters that
 * forward their calls. The two differ in ownership: the UI adapter refers to a system that the
 * runtime keeps, while the renderer adapter owns its renderer and takes it along when destroyed.
 */
#include "app/engine_services.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {
namespace {

// The runtime owns the system; the host only points at it, so it must go before the runtime does.
class UiSystemHost final : public UiHost {
public:
    explicit UiSystemHost(engine::UiSystem& ui) : ui_(ui) {}

    void setWindowSize(int width, int height) override {
        ui_.setWindowSize({static_cast<float>(width), static_cast<float>(height)});
    }
    std::vector<engine::ScreenQuad> collectQuads() override {
        std::vector<engine::ScreenQuad> quads;
        ui_.collectQuads(quads);
        return quads;
    }
    std::vector<engine::ScreenQuad> collectAllQuads() override {
        std::vector<engine::ScreenQuad> quads;
        ui_.collectAllQuads(quads);
        return quads;
    }
    std::string dumpLines() override { return ui_.dumpLines(); }

private:
    engine::UiSystem& ui_;
};

class GlFrameRenderer final : public FrameRenderer {
public:
    explicit GlFrameRenderer(std::unique_ptr<engine::GlRenderer> renderer) : renderer_(std::move(renderer)) {}

    void draw(engine::Runtime& runtime, int width, int height,
              const std::vector<engine::ScreenQuad>& overlay) override {
        renderer_->draw(runtime, width, height, overlay);
    }
    void prepare(engine::Runtime& runtime, const std::vector<engine::ScreenQuad>& overlay) override {
        renderer_->prepare(runtime, overlay);
    }
    long drawCalls() const override { return renderer_->drawCallCount(); }
    bool writeScreenshot(const std::filesystem::path& file, int width, int height) override {
        const engine::Image frame = renderer_->readPixels();
        // The pixels have the size of the last draw, which can differ from the window's after a
        // resize. A frame of 1280 x 720 is refused when 1920 x 1080 is asked for, and no file is
        // written.
        if (frame.width() != width || frame.height() != height) {
            engine::Log::error("Cannot write the screenshot: the last frame drawn was " +
                               std::to_string(frame.width()) + " x " + std::to_string(frame.height()) +
                               ", not the window's " + std::to_string(width) + " x " +
                               std::to_string(height));
            return false;
        }
        return engine::writePng(file.string(), frame);
    }

private:
    std::unique_ptr<engine::GlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<UiHost> createUiHost(engine::Runtime& runtime) {
    // The runtime takes the system over and gives back a reference, which is what the host is
    // built on.
    auto& ui = runtime.addSystem(std::make_unique<engine::UiSystem>(runtime));
    return std::make_unique<UiSystemHost>(ui);
}

std::unique_ptr<FrameRenderer> createFrameRenderer() {
    auto renderer = engine::GlRenderer::create();
    // Passes the failure on, as an adapter around a null renderer would only fail later, at its
    // first use.
    if (!renderer) {
        return nullptr;
    }
    return std::make_unique<GlFrameRenderer>(std::move(renderer));
}

}  // namespace app
