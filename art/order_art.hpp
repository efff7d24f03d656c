#pragma once

#include "platform/ui/ui_sprite.hpp"

// Pictures of the order and of the verdicts, drawn in code at start-up in their own colours. Each is drawn
// once per process and shared.
namespace game::art {

// The four verdict faces, a little taller than wide like their places on the result rows.
engine::UiSprite SadFace();
engine::UiSprite AngryFace();
engine::UiSprite GoodFace();
engine::UiSprite HeartEyesFace();

// A syrup bottle: 0 chocolate, 1 strawberry, 2 maple (the order's values), 3 hot sauce. Any other kind
// draws the hot sauce.
engine::UiSprite SyrupIcon(int kind);
// A topping: 0 strawberries, 1 chocolate, 2 blueberries, 3 sprinkles (the order's values). Any other kind
// draws the sprinkles.
engine::UiSprite ToppingIcon(int kind);
// A pancake tossed over its pan: the flip row of the result.
engine::UiSprite FlipIcon();

// Particle pictures: a heart, and a few scraps of coloured paper.
engine::UiSprite Heart();
engine::UiSprite Confetti();

}  // namespace game::art
