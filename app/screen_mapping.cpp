/*
 * Converts positions measured down from the top-left corner into drawable pixels measured up from
 * the bottom left, which is why both functions flip y.
 */
#include "app/screen_mapping.hpp"

namespace app {

engine::Vec2 fractionToPixels(engine::Vec2 fraction, int width, int height) {
    return {fraction.x * static_cast<float>(width), (1.0f - fraction.y) * static_cast<float>(height)};
}

engine::Vec2 windowPointToPixels(int x, int y, int windowWidth, int windowHeight, int drawableWidth,
                                 int drawableHeight) {
    if (windowWidth < 1 || windowHeight < 1) {
        return {0, 0};
    }
    const double scaleX = static_cast<double>(drawableWidth) / windowWidth;
    const double scaleY = static_cast<double>(drawableHeight) / windowHeight;
    // The 0.5 aims at the middle of the point: x = 10 with a drawable twice as wide gives 21.
    return {static_cast<float>((x + 0.5) * scaleX), static_cast<float>(drawableHeight - (y + 0.5) * scaleY)};
}

}  // namespace app
