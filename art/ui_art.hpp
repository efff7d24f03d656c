#pragma once

#include "platform/core/math.hpp"
#include "platform/ui/ui_sprite.hpp"

// Pictures for the user interface, drawn in code at start-up. White shapes are tinted by their image's
// colour; the coloured ones carry their own. Each is drawn once per process and shared.
namespace game::art {

// A white rounded rectangle drawn at half the size of its element (in canvas units), so its corners keep
// their shape.
engine::UiSprite RoundedPanel(engine::Vec2 size, float cornerRadius);
engine::UiSprite Circle();
engine::UiSprite Coin();
engine::UiSprite Star();
// A shop front with a striped awning.
engine::UiSprite Store();
// A play triangle in a circle, the mark of an advertisement.
engine::UiSprite AdBadge();
// A white speech bubble with its tail at the bottom left.
engine::UiSprite SpeechBubble();
// A note card with a pin.
engine::UiSprite NoteCard();

}  // namespace game::art
