#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace game {

// Copies what `source` and everything active below it look like, without their behaviour: each mesh
// renderer whose object lies within `radius` of `frame`'s origin (across frame's x-z plane) gets a
// drawn-only copy under `into`, with the same mesh, a copy of the material it draws with now, and the
// pose it has relative to `frame`. So `into` then shows what lies on `frame` as if it were `frame`, and
// later changes to the originals (a material reset, the pieces cleared) leave the copies as they were.
// Returns how many copies were made.
int CopyLooks(const engine::Transform& frame, const engine::GameObject& source, engine::Transform& into,
              float radius);

}  // namespace game
