#pragma once

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/animator.hpp"
#include "platform/render/color.hpp"

namespace game {

// How one customer figure looks.
struct CustomerLook {
    engine::Color shirt;
    engine::Color skin;
    engine::Color hair;
    bool vip = false;
};

// A standing customer, about 1.7 m tall, facing +z, with its feet at the object's origin. Its animator
// walks (a bob and a sway of the body) while the "walk" parameter is true. A VIP wears gold and a crown.
engine::GameObject& BuildCustomerFigure(engine::Scene& scene, std::string name, engine::Transform* parent,
                                        const CustomerLook& look);

// How a figure walks: steps a second, the bob of its body in metres and its sway in degrees.
struct WalkStyle {
    float stepsPerSecond = 2.2f;
    float bobHeight = 0.05f;
    float swayDegrees = 5.0f;
};

// The walking clip: bobs and sways the object's "Body" child while "walk" is true, and settles it back
// when it is false.
engine::AnimationClip WalkCycle(WalkStyle style = {});

}  // namespace game
