#pragma once

#include "platform/ui/ui_sprite.hpp"

namespace game {

// The pictures of the settings panel, painted in code at scene build. Each call paints a new image of a
// few tens of kilobytes; the scene builds each once.

// A round cream button with a brown gear: the button that opens the panel.
engine::UiSprite paintGearButton();
// The panel's card: a rounded cream rectangle with a brown border and a soft shadow.
engine::UiSprite paintSettingsCard();

enum class SettingsIcon { Music, SoundEffects, Haptics };
// One face of a switch button: a green round button with the icon when on, a grey one with the icon
// struck through when off.
engine::UiSprite paintSwitchFace(SettingsIcon icon, bool on);
// A wide orange button with a white star, for rating the game.
engine::UiSprite paintRateButton();
// A small red round button with a white cross.
engine::UiSprite paintCloseButton();

}  // namespace game
