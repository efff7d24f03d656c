#pragma once

#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "progress/save_test.hpp"

namespace game {

// The diner's bought decorations where the counter view shows them: the clock on the wall between the
// windows, the neon sign hanging in the left window, the lamps over the line. Each shows once its item of
// the shop's decorations is owned in the record `save` holds, as read at the start of the scene (the
// kitchen controller loads the record at its own start, which comes first).
void BuildCounterDecor(engine::Scene& scene, engine::Transform& environment, engine::Ref<SaveTest> save);

}  // namespace game
