#include "app/engine_services.hpp"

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
    std::string dumpLines() override { return ui_.dumpLines(); }

private:
    engine::UiSystem& ui_;
};

}  // namespace

std::unique_ptr<UiHost> createUiHost(engine::Runtime& runtime) {
    auto& ui = runtime.addSystem(std::make_unique<engine::UiSystem>(runtime));
    return std::make_unique<UiSystemHost>(ui);
}

// The renderer is plugged in here once it joins the build.
std::unique_ptr<FrameRenderer> createFrameRenderer() {
    return nullptr;
}

}  // namespace app
