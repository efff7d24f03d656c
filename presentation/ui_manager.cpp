/*
 * Two button handlers set the runtime's time scale outright, remembering no earlier value.
 */
#include "presentation/ui_manager.hpp"

#include "platform/runtime/runtime.hpp"

namespace game {

void UIManager::OnClickSettingsButton() {
    runtime().time().setTimeScale(0);
}

void UIManager::OnClickCancelButton() {
    runtime().time().setTimeScale(1);
}

}  // namespace game
