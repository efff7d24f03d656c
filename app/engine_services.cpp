#include "app/engine_services.hpp"

namespace app {

// The UI layer and the renderer are plugged in here as they join the build.

std::unique_ptr<UiHost> createUiHost(engine::Runtime& /*runtime*/) {
    return nullptr;
}

std::unique_ptr<FrameRenderer> createFrameRenderer() {
    return nullptr;
}

}  // namespace app
