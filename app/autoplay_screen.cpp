/*
 * Finds window pixels where a simulated press lands on a wanted target. The constructor takes the
 * systems, main camera and window size once, and the queries use them without refreshing. A UI
 * element is tried at its centre only, through a UI raycast. A world object is projected through
 * the camera, then checked for UI on top and with a physics ray, and the search widens in rings
 * when the projected point fails. A query without a usable point returns nullopt.
 */
#include "app/autoplay_screen.hpp"

#include <array>

#include "platform/core/game_object.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {
namespace {

// Offsets tried around a preferred point, nearest rings first, in pixels of a 960-pixel-high window.
constexpr std::array<float, 5> kRings{0.0f, 12.0f, 24.0f, 40.0f, 64.0f};
constexpr int kPointsPerRing = 8;

// Indexes go round in steps of 45 degrees from the right: radius 12 and index 2 give the point 12
// pixels above the centre. At radius 0 all indexes coincide, so callers try just one.
engine::Vec2 ringPoint(engine::Vec2 centre, float radius, int index) {
    const float angle = glm::two_pi<float>() * static_cast<float>(index) / kPointsPerRing;
    return centre + radius * engine::Vec2(std::cos(angle), std::sin(angle));
}

}  // namespace

bool isShown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

AutoplayScreen::AutoplayScreen(engine::Runtime& runtime)
    : runtime_(runtime),
      ui_(runtime.system<engine::UiSystem>()),
      physics_(runtime.system<engine::PhysicsWorld>()),
      camera_(engine::Camera::main(runtime)),
      size_(engine::RenderSettings::of(runtime).screenSize()) {}

bool AutoplayScreen::contains(engine::Vec2 point) const {
    // The far edges are excluded: in a 960-pixel-high window y = 959.5 is inside and 960 is not.
    return point.x >= 0.0f && point.y >= 0.0f && point.x < size_.x && point.y < size_.y;
}

std::optional<engine::Vec2> AutoplayScreen::uiPoint(const engine::GameObject& element) {
    auto* rect = element.getComponent<engine::RectTransform>();
    if (!ui_ || !rect || !element.activeInHierarchy()) {
        return std::nullopt;
    }
    if (const auto* selectable = element.getComponent<engine::Selectable>();
        selectable && !selectable->isInteractable()) {
        return std::nullopt;
    }
    const engine::Vec2 centre = rect->screenRect().center();
    if (!contains(centre)) {
        return std::nullopt;
    }
    const std::vector<engine::Graphic*> hits = ui_->raycast(centre);
    // Just the front hit counts, as a press goes to the topmost graphic; a label drawn over its
    // own button still passes as a child.
    if (hits.empty() || !hits.front()->transform().isChildOf(element.transform())) {
        return std::nullopt;
    }
    return centre;
}

std::optional<engine::Vec2> AutoplayScreen::uiPoint(const engine::Ref<engine::GameObject>& root,
                                                    std::string_view path) {
    if (!root) {
        return std::nullopt;
    }
    // An empty path means root itself.
    const engine::Transform* found = path.empty() ? &root->transform() : root->transform().find(path);
    return found ? uiPoint(found->gameObject()) : std::nullopt;
}

bool AutoplayScreen::overUi(engine::Vec2 point) {
    return ui_ && ui_->pointerOverUi(point);
}

std::optional<engine::Vec2> AutoplayScreen::worldToScreen(const engine::Vec3& world) const {
    if (!camera_) {
        return std::nullopt;
    }
    const engine::Vec3 screen = camera_->worldToScreenPoint(world);
    const engine::Vec2 point(screen.x, screen.y);
    // A point behind the camera can still project to x and y inside the window, so its depth is
    // tested too.
    if (screen.z <= camera_->nearClipPlane() || !contains(point)) {
        return std::nullopt;
    }
    return point;
}

bool AutoplayScreen::picks(engine::Vec2 point, const engine::GameObject& object) const {
    if (!physics_ || !camera_) {
        return false;
    }
    const std::optional<engine::RaycastHit> hit = physics_->raycast(camera_->screenPointToRay(point));
    // The first hit must be this very object; another collider in front of it makes the pick fail.
    return hit && hit->object == &object;
}

std::optional<engine::Vec2> AutoplayScreen::colliderPoint(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) {
        return std::nullopt;
    }
    const std::optional<engine::Vec2> centre = worldToScreen(object.transform().position());
    if (!centre) {
        return std::nullopt;
    }
    // Ring radii grow with the window: at 1920 pixels high the scale is 2 and the 12-pixel ring
    // becomes 24.
    const float scale = size_.y / 960.0f;
    for (const float radius : kRings) {
        for (int i = 0; i < (radius == 0.0f ? 1 : kPointsPerRing); ++i) {
            const engine::Vec2 point = ringPoint(*centre, radius * scale, i);
            // The physics ray comes last, so it is cast only for points inside the window and
            // clear of UI.
            if (contains(point) && !overUi(point) && picks(point, object)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Vec2> AutoplayScreen::freePoint(engine::Vec2 preferred) {
    // Widening rings out to half the window, so some gap between panels is found.
    const float step = size_.y / 16.0f;
    // At 960 pixels high the step is 60 and the rings reach 480, which makes at most 1 + 8 * 8 =
    // 65 points.
    for (float radius = 0.0f; radius <= size_.y * 0.5f; radius += step) {
        for (int i = 0; i < (radius == 0.0f ? 1 : kPointsPerRing); ++i) {
            const engine::Vec2 point = ringPoint(preferred, radius, i);
            if (contains(point) && !overUi(point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

}  // namespace app
