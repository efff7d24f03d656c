#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/step_request.hpp"
#include "platform/render/animator.hpp"

namespace game {

// The drop emitter on a tool that pours (the batter dispenser, each syrup bottle). The tool asks for drops
// with IFluid() each frame it pours; the emitter makes one drop in every physics step of the next frame
// that has any, however many requests came in between, so a pour fills at the same rate at any frame
// rate. Drops are copies of sphereFluid that end up under the Fluids container, where the controller's
// DestroyFluids() clean-up finds them; nothing else removes them.
//
// With a doughAnimator (the batter) it also tracks the poured amount n, writes it into the animator's
// "Speed" and, the first time n reaches kFilledAmount, reports the end of filling to the controller, once
// until the controller resets ToFinishFilling.
class Fluid : public engine::Component {
public:
    // Tools tagged so (the syrup bottles) make their drops at kSyrupDropScale.
    static constexpr std::string_view kSyrupTag = "Syrup";
    static constexpr float kSyrupDropScale = 4.3f;
    // Amount poured per second of drop-making physics steps.
    static constexpr float kPourRate = 0.15f;
    // The amount that ends the filling stage: about 2.67 s of pouring.
    static constexpr float kFilledAmount = 0.4f;
    static constexpr std::string_view kSpeedParameter = "Speed";

    // One drop: a small sphere with a physics body and a collider, tagged "liquids". An empty build logs
    // an error once and makes no drops; the amount still grows.
    engine::Prefab sphereFluid;
    // Where drops appear; the emitter's own object when empty.
    engine::Ref<engine::GameObject> pointToInstantiate;
    // The controller's Fluids container or an object inside it. When empty, drops stay under the spawn
    // point (an error is logged once) and no clean-up reaches them.
    engine::Ref<engine::GameObject> Fluids;
    // The batter's animator; empty on the syrup bottles.
    engine::Ref<engine::Animator> doughAnimator;

    // Poured amount; the controller sets it back to 0 for each customer.
    float n = 0.0f;
    // The end of filling has been reported; the controller clears it for each customer.
    bool ToFinishFilling = false;

    // Asks for a drop in each physics step of the next frame that runs physics.
    void IFluid();

    void fixedUpdate() override;

    // The last drop made; empty before the first or once it is destroyed.
    engine::GameObject* lastDrop() const { return fluid.get(); }

private:
    void makeDrop();

    engine::Ref<engine::GameObject> fluid;
    engine::StepRequest canFluid;
    bool reportedMissingTemplate_ = false;
    bool reportedMissingContainer_ = false;
};

}  // namespace game
