#pragma once

#include "platform/core/scene.hpp"
#include "progress/save_test.hpp"
#include "services/sfx_manager.hpp"

namespace game {

// The scene's sound manager: the effects bank and the music loop on channels of the hub's sound system
// (silent ones when the app gave none), its switches kept in holder's record. Every scene of the game makes
// its own; the clips are made once per process and shared.
SFXManager& BuildSceneSound(engine::Scene& scene, SaveTest& holder);

}  // namespace game
