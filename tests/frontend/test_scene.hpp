#pragma once

#include "platform/core/scene_manager.hpp"
#include "platform/render/color.hpp"

namespace frontend_check {

// The colours and places the checks look for, in one spot.
inline constexpr engine::Color kBoxColor{0.95f, 0.45f, 0.10f};
inline constexpr engine::Color kBackgroundColor{0.15f, 0.15f, 0.18f};
inline constexpr engine::Color kButtonColor{0.10f, 0.20f, 0.60f};
inline constexpr engine::Color kLabelColor{1.0f, 1.0f, 1.0f};
inline constexpr const char* kButtonName = "PressButton";
inline constexpr const char* kLabelName = "Label";
inline constexpr const char* kLabelText = "Press me";

// One scene, "FrontendCheck" at build index 0: a coloured box in the middle of the view, a sprite near
// the top, and a button with a text label near the bottom whose listener counts presses.
void registerTestScene(engine::SceneManager& scenes);

// Presses the button's listener saw since the program started.
int buttonPresses();

}  // namespace frontend_check
