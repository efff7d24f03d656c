#pragma once

#include <memory>
#include <vector>

#include "platform/render/image.hpp"

#include "platform/ui/ui_sprite.hpp"

// Pictures of the guidance and the effects, drawn in code like the rest of the UI art, once per process.
// White shapes are tinted by their image's colour.
namespace game::art {

// A white speech bubble whose tail points left, for an order beside a customer's face.
engine::UiSprite SideSpeechBubble();
// A hand with its finger pointing down, as a player's finger on the glass.
engine::UiSprite PointingHand();
// A white ring, for a tap's ripple.
engine::UiSprite TapRing();
// White rays round a centre, for the backdrop of a celebration.
engine::UiSprite Rays();
// Frames of a sparkle that bursts and fades, for a flip-book.
std::vector<engine::UiSprite> SparkleFrames();
// White at the edges of the picture, clear in its middle: tinted, it flashes the screen's edges.
engine::UiSprite EdgeGlow();
// A soft warm glow, bright in the middle.
engine::UiSprite WarmGlow();
// A white dashed ring, laid flat where the batter goes.
engine::UiSprite DashedRing();
// Blue ripples that tile, for water whose texture scrolls.
std::shared_ptr<const engine::Image> WaterRipples();

}  // namespace game::art
