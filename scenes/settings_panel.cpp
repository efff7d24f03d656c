/*
 * Keeps the panel's visibility and the game's pause in step through UIManager. The panel's own
 * active state is the only record of being open, so Toggle and onDestroy read it through IsOpen.
 */
#include "scenes/settings_panel.hpp"

#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"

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
    // Hiding comes first and does not depend on Manager, so a panel without one still closes.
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
