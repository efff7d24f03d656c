#pragma once

#include <functional>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/runtime/system.hpp"

namespace engine {

class GameObject;
class PhysicsWorld;

// Pointer hooks on colliders for the primary pointer. On the frame a press begins, a ray through the
// pointer picks the nearest collider; its object's enabled components get onPointerDown. On every later
// frame while the pointer is held they get onPointerDrag (moving or not), and on the frame it is released
// onPointerUp, wherever the pointer is then. It reads the world's pointer (Input::worldPointer*), so a
// press that belongs to the UI reaches no collider. Add it to the runtime after the PhysicsWorld; the
// world must outlive it.
class PointerDispatcher : public System {
public:
    // Turns a screen point (pixels, bottom-left origin) into a world ray; nullopt when there is no camera.
    using ScreenToRay = std::function<std::optional<Ray>(Vec2 screenPoint)>;

    PointerDispatcher(PhysicsWorld& world, ScreenToRay screenToRay);

    void setScreenToRay(ScreenToRay screenToRay);

    // The object the current press began on; nullptr when no press on a collider goes on.
    GameObject* pressedObject() const { return pressed_.get(); }

    void pointerPhase(Runtime& runtime) override;

private:
    GameObject* pick(Vec2 screenPoint) const;

    PhysicsWorld& world_;
    ScreenToRay screenToRay_;
    Ref<GameObject> pressed_;
};

}  // namespace engine
