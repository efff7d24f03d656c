#include "scenes/settings_panel.hpp"

#include "platform/core/runtime.hpp"
#include "platform/input/input.hpp"

namespace game {

void SettingsPanelController::Open() {
    if (!Panel) {
        return;
    }
    Panel->setActive(true);
    if (Manager) {
        Manager->OnClickSettingsButton();
    }
}

void SettingsPanelController::Close() {
    if (!Panel) {
        return;
    }
    Panel->setActive(false);
    if (Manager) {
        Manager->OnClickCancelButton();
    }
}

void SettingsPanelController::Toggle() {
    if (IsOpen()) {
        Close();
    } else {
        Open();
    }
}

void SettingsPanelController::update() {
    if (runtime().input().keyPressedThisFrame(engine::Key::Escape)) {
        Toggle();
    }
}

void SettingsPanelController::onDestroy() {
    if (IsOpen() && Manager) {
        Manager->OnClickCancelButton();
    }
}

}  // namespace game
