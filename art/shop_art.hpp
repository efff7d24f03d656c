#pragma once

#include "platform/render/color.hpp"
#include "platform/ui/ui_sprite.hpp"

// Pictures of the diner shop's item buttons and controls, drawn in code, each once per process.
namespace game::shop_art {

// A table with two chairs: the table top's and the chairs' colours, round or square top.
engine::UiSprite Tables(engine::Color top, engine::Color chairs, bool round);
engine::UiSprite Plant();
engine::UiSprite Clock();
engine::UiSprite Painting();
engine::UiSprite Lamps();
engine::UiSprite NeonSign();
engine::UiSprite Jukebox();
// Floor swatches.
engine::UiSprite CheckerTiles();
engine::UiSprite Rug();
engine::UiSprite Mat();
engine::UiSprite Planks();
// A white tick on a green disc: the item is owned.
engine::UiSprite Tick();
// A white left arrow, for the back button.
engine::UiSprite BackArrow();
// A white chevron pointing down, for the panel's slide handle.
engine::UiSprite Chevron();

}  // namespace game::shop_art
