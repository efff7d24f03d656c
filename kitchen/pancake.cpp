/*
 * Runs the flip as a timed task and deals with what lands on the pancake. The task tosses the
 * body, turns the object over, swaps the batter for the cooked pancake and ends by handing control
 * back to the controller. Collisions are handled apart from it and sort arrivals by tag.
 */
#include "kitchen/pancake.hpp"

#include "kitchen/fluid.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/animator.hpp"
#include "platform/runtime/runtime.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

constexpr double kTurnDelay = 0.4;
constexpr float kTurnSeconds = 0.5f;
constexpr double kSettleSeconds = 0.7;

void makeKinematic(engine::GameObject& object) {
    if (auto* body = object.getComponentInParent<engine::Rigidbody>()) {
        body->setKinematic(true);
    }
}

}  // namespace

void Pancake::Flip() {
    startTask(FlipPancake());
}

engine::Task Pancake::FlipPancake() {
    if (PancakeRB) {
        // A body still under FreezeAll would not rise, so its constraints have to be lifted before
        // the toss.
        PancakeRB->addForce({0.0f, kTossSpeed, 0.0f}, engine::ForceMode::VelocityChange);
    }
    co_await engine::waitSeconds(kTurnDelay);

    runtime().tweens().rotate(transform(), kTurnedOver, kTurnSeconds);
    if (engine::Transform* cooked = transform().child(0)) {
        cooked->gameObject().setActive(true);
    }
    if (engine::Transform* batter = transform().child(1)) {
        if (auto* animator = batter->gameObject().getComponent<engine::Animator>()) {
            // This clears only the animator's parameter. The emitter keeps its own n and would
            // write it back with the next drop.
            animator->setFloat(Fluid::kSpeedParameter, 0.0f);
        }
    }
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->SetAudioVolume(kFlipVolume);
        sfx->PlaySoundEffect(kFlipSound);
    }
    co_await engine::waitSeconds(kSettleSeconds);

    // Looked up after the waits, since the controller may have gone in the meantime.
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        level->FinishFlippingState();
    }
}

void Pancake::FreezePancake() {
    if (PancakeRB) {
        PancakeRB->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    }
}

void Pancake::FreePancakeConstrains() {
    if (PancakeRB) {
        PancakeRB->setConstraints(engine::RigidbodyConstraints::None);
    }
}

void Pancake::onCollisionEnter(engine::GameObject& other) {
    if (other.compareTag(kLiquidsTag)) {
        makeKinematic(other);
        // No longer solid either: later drops reach the pancake instead of heaping up on this one, and a
        // toss is never held back by the drops lying on it.
        for (engine::Collider* collider : other.getComponents<engine::Collider>()) {
            collider->setTrigger(true);
        }
        // The drop is kinematic by now, so physics does not tilt it again after it is laid level.
        other.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
        other.transform().setLocalScale(kFlatDropScale);
    } else if (other.compareTag(kOnPancakeTag)) {
        FreezePancake();
        makeKinematic(other);
    }
}

}  // namespace game
