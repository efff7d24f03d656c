#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/physics/rigidbody.hpp"

namespace game {

// The pancake: its physics body, the flip, and what sticks to it. Its object has a mesh collider and two
// children: the first is the cooked pancake (its renderer takes the normal or the burnt material), the
// second the batter, whose animator's "Speed" the dispenser's emitter drives.
class Pancake : public engine::Component {
public:
    static constexpr std::string_view kPancakeTag = "Pancake";
    // Drops of batter and syrup.
    static constexpr std::string_view kLiquidsTag = "liquids";
    // Toppings that settle on the pancake.
    static constexpr std::string_view kOnPancakeTag = "OnPancake";
    // A drop that lands on the pancake lies flat at this local scale, kinematic and no longer solid.
    static constexpr engine::Vec3 kFlatDropScale{5.0f, 0.5f, 5.0f};
    static constexpr float kTossSpeed = 5.0f;
    static constexpr engine::Vec3 kTurnedOver{0.0f, 0.0f, 180.0f};
    static constexpr int kFlipSound = 7;
    static constexpr float kFlipVolume = 0.1f;

    engine::Ref<engine::Rigidbody> PancakeRB;

    // Starts FlipPancake on this component.
    void Flip();
    // The toss: straight up at kTossSpeed; 0.4 s later it turns over in 0.5 s, the cooked pancake shows
    // and the batter goes; 0.7 s after that the controller ends the flipping stage.
    engine::Task FlipPancake();
    // Freezes all six axes, so the body follows its transform.
    void FreezePancake();
    void FreePancakeConstrains();

    void onCollisionEnter(engine::GameObject& other) override;
};

}  // namespace game
