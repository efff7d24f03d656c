/*
 * Passes the current pointer position to the UI system; without one the answer is false.
 */
#include "kitchen/pointer_over_ui.hpp"

#include "platform/ui/ui_system.hpp"

namespace game {

bool IsPointerOverUIObject(engine::Runtime& runtime) {
    engine::UiSystem* ui = runtime.system<engine::UiSystem>();
    return ui && ui->pointerOverUi(runtime.input().pointerPosition());
}

}  // namespace game
