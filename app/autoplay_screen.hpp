#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class Camera;
class GameObject;
class PhysicsWorld;
class Runtime;
class UiSystem;
}  // namespace engine

namespace app {

// Whether the object is alive and active in the hierarchy.
bool isShown(const engine::Ref<engine::GameObject>& object);

// Where the autoplay player can press things, worked out from what is on screen now: UI rectangles, the
// main camera's projection and the same ray the pointer's collider pick uses. Screen points are pixels
// with (0, 0) at the bottom left. Make one per frame, before the frame runs; it holds pointers into the
// runtime for that long only.
class AutoplayScreen {
public:
    explicit AutoplayScreen(engine::Runtime& runtime);

    engine::Vec2 size() const { return size_; }
    bool contains(engine::Vec2 point) const;

    // The centre of a UI element when a press there reaches it now: active, interactable when it is a
    // button or slider, inside the window, and the topmost raycast hit is the element or one of its
    // children (so nothing covers it, such as an advertisement). nullopt otherwise.
    std::optional<engine::Vec2> uiPoint(const engine::GameObject& element);
    // The same for the element at `path` (names joined by '/') below `root`; nullopt when either is missing.
    std::optional<engine::Vec2> uiPoint(const engine::Ref<engine::GameObject>& root, std::string_view path);
    // Whether a press at the point would land on a UI element.
    bool overUi(engine::Vec2 point);

    // Where the main camera sees a world point; nullopt behind the camera or off the screen.
    std::optional<engine::Vec2> worldToScreen(const engine::Vec3& world) const;
    // A point where a press picks this object's collider: over no UI element, and the nearest collider on
    // the pointer's ray is the object's own. Tries the object's projected position first, then points
    // around it. nullopt when the object is inactive or no point works.
    std::optional<engine::Vec2> colliderPoint(const engine::GameObject& object);
    // A point for presses that may land anywhere (pouring batter, the flip tap): over no UI element, as
    // near to `preferred` as a search finds. nullopt when the UI covers the whole search.
    std::optional<engine::Vec2> freePoint(engine::Vec2 preferred);

private:
    bool picks(engine::Vec2 point, const engine::GameObject& object) const;

    engine::Runtime& runtime_;
    engine::UiSystem* ui_;
    engine::PhysicsWorld* physics_;
    engine::Camera* camera_;
    engine::Vec2 size_;
};

}  // namespace app
