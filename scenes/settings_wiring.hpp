#pragma once

#include "platform/core/scene.hpp"
#include "scenes/presentation_placement.hpp"

namespace game {

// The settings panel as every scene of the game has it: its switches wired to the sound and haptics
// managers (whose saved states the faces show at start), its rate button opening the store page, a
// soft haptic on every press. Call after the scene's SFXManager and HapticsManager are made. The gear
// sits in the top-right corner; move it with the returned GearButton's rectangle.
SettingsPanel AddGameSettings(engine::Scene& scene);

}  // namespace game
