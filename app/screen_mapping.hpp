#pragma once

#include "platform/core/math.hpp"

namespace app {

// Where the front end's coordinates meet the engine's: engine screen points are drawable pixels with
// (0, 0) at the bottom left.

// A point given as fractions of the window from its top-left corner (input scripts, touch screens).
engine::Vec2 fractionToPixels(engine::Vec2 fraction, int width, int height);

// A mouse position in window points from the top-left corner to the centre of that point in drawable
// pixels, so a high-DPI drawable larger than the window still gets the right spot.
engine::Vec2 windowPointToPixels(int x, int y, int windowWidth, int windowHeight, int drawableWidth,
                                 int drawableHeight);

}  // namespace app
