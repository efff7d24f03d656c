#pragma once

#include "platform/core/scene.hpp"

namespace game {

// The kinds of street car, pooled under the tags "car0" to "car2".
inline constexpr int kCarKinds = 3;

// A low-poly car of kind 0 (a red hatchback), 1 (a blue van) or 2 (a yellow taxi): a few mesh renderers
// under one root, about 4 m long, standing on y = 0 and facing +z. Other kinds log a warning and give
// kind 0. The copies of one prefab share their meshes and materials.
engine::Prefab CarPrefab(int kind);

}  // namespace game
