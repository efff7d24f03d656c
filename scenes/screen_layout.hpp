#pragma once

// Where the scenes' UI may go, in units of the 1080 x 1920 reference canvas (scaled to fit, so a landscape
// window of 1280 x 720 shows a unit as 0.375 px).
namespace game::layout {

// The banner advertisement docks at the bottom centre, 150 units high; what the player presses stands
// clear of it.
inline constexpr float kAboveBanner = 170.0f;
// Anything pressable is at least this wide and high: 48 px in a 1280 x 720 window.
inline constexpr float kMinPress = 130.0f;

}  // namespace game::layout
