/*
 * Turns the primary pointer into press, drag and release hooks on the object under it.
 * pointerPhase picks an object by raycast when a press begins and holds it in pressed_, so later
 * drags and the release go to that object without another pick. Each release clears pressed_
 * before the hooks run, so a hook that asks for pressedObject gets nullptr.
 */
#include "platform/physics/pointer_dispatcher.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine {

namespace {

template <class Hook>
void sendToEnabled(GameObject& object, Hook hook) {
    if (!object.activeInHierarchy() || object.destroyed()) {
        return;
    }
    // Index loop to the count at the start: hooks may add components.
    const std::size_t count = object.components().size();
    // With two components at the start, a third added by a hook is not called this round. Each is
    // checked in its turn, so one that an earlier hook disabled is skipped.
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled()) {
            hook(c);
        }
    }
}

}  // namespace

PointerDispatcher::PointerDispatcher(PhysicsWorld& world, ScreenToRay screenToRay)
    : world_(world), screenToRay_(std::move(screenToRay)) {
    if (!screenToRay_) {
        Log::warning(
            "PointerDispatcher has no screen-to-ray function, so presses reach no collider; "
            "give one with setScreenToRay");
    }
}

void PointerDispatcher::setScreenToRay(ScreenToRay screenToRay) {
    screenToRay_ = std::move(screenToRay);
}

GameObject* PointerDispatcher::pick(Vec2 screenPoint) const {
    if (!screenToRay_) {
        return nullptr;
    }
    const std::optional<Ray> ray = screenToRay_(screenPoint);
    if (!ray) {
        return nullptr;
    }
    const std::optional<RaycastHit> hit = world_.raycast(*ray);
    return hit ? hit->object : nullptr;
}

void PointerDispatcher::pointerPhase(Runtime& runtime) {
    const Input& input = runtime.input();
    if (input.worldPointerPressedThisFrame()) {
        // A press without a release in between: the old press ends first.
        if (GameObject* old = pressed_.get()) {
            pressed_.reset();
            sendToEnabled(*old, [](Component& c) { c.onPointerUp(); });
        }
        pressed_.reset(pick(input.pointerPosition()));
        if (GameObject* object = pressed_.get()) {
            sendToEnabled(*object, [](Component& c) { c.onPointerDown(); });
        }
        if (input.worldPointerHeld()) {
            return;
        }
        // Pressed and released within one frame.
    }
    // Read afresh, since the down hooks may have destroyed the object. A press and release within
    // one frame gets here with the pointer already up, so it gives onPointerDown, then onPointerUp
    // and no drag.
    GameObject* object = pressed_.get();
    if (!object) {
        pressed_.reset();
        return;
    }
    if (input.worldPointerHeld()) {
        sendToEnabled(*object, [](Component& c) { c.onPointerDrag(); });
        return;
    }
    pressed_.reset();
    sendToEnabled(*object, [](Component& c) { c.onPointerUp(); });
}

}  // namespace engine
