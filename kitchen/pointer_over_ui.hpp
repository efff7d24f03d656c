#pragma once

#include "platform/runtime/runtime.hpp"

namespace game {

// Whether the primary pointer is over a user-interface element now: the UI raycast at the current pointer
// position hits at least one raycast target. The hand-held tools ask it on press, drag and release so that
// presses on buttons and panels never reach them. False when the runtime has no UI system (no UI, nothing
// under the pointer). Nothing is cached between calls.
bool IsPointerOverUIObject(engine::Runtime& runtime);

}  // namespace game
