#pragma once

#include <memory>

#include "platform/render/mesh.hpp"

// Smooth, turned shapes of the diner's tableware, each made once per size and shared.
namespace game::tableware {

// A china plate of the given radius standing on its foot at y = 0: a shallow well and a rounded rim
// about a tenth of the radius high.
std::shared_ptr<const engine::Mesh> PlateMesh(float radius);
// A squeeze bottle's body centred on its middle: a rounded foot, straight sides and a shoulder that
// narrows to a neck of 0.3 of the radius, 0.6 of the radius above the top of the sides.
std::shared_ptr<const engine::Mesh> SqueezeBottleMesh(float radius, float height);
// A nozzle centred on its middle, tapering to a third of its foot's radius.
std::shared_ptr<const engine::Mesh> NozzleMesh(float radius, float height);
// A lamp's shade hanging from its top at y = 0: a dome flaring out to `radius` at `height` below.
std::shared_ptr<const engine::Mesh> LampShadeMesh(float radius, float height);
// A frying pan with its bottom at y = 0: flared walls `depth` high and a rolled lip.
std::shared_ptr<const engine::Mesh> PanMesh(float radius, float depth);
// A pancake, centred: a soft disc whose edge is rounded all the way round.
std::shared_ptr<const engine::Mesh> PancakeMesh(float radius, float thickness);

}  // namespace game::tableware
