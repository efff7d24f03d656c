/*
 * Chooses the main camera, guards the view settings and converts points between world, viewport
 * and screen. World points go through camera space, where z is the distance along forward, then to
 * viewport fractions and on to pixels; the way back undoes each stage in reverse. halfExtent gives
 * both directions the same scale, so they must keep using it together. Refused settings leave the
 * old values in place, and the matrices and conversions count on those being valid.
 */
#include "platform/render/camera.hpp"

#include <cmath>
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/runtime/runtime.hpp"

namespace engine {

Camera* Camera::main(const Runtime& runtime) {
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    runtime.forEachLive<Camera>([&](Camera& camera) {
        // The walk goes on after a match, so this keeps a later tagged camera from replacing the
        // first one.
        if (tagged) {
            return;
        }
        if (!first) {
            first = &camera;
        }
        if (camera.gameObject().compareTag(kMainCameraTag)) {
            tagged = &camera;
        }
    });
    return tagged ? tagged : first;
}

void Camera::setFieldOfView(float degrees) {
    // The negation also refuses NaN. At 0 degrees the half extent would be 0, and
    // worldToViewportPoint divides by it; towards 180 degrees the tangent grows without bound.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::warning("Camera::setFieldOfView: " + std::to_string(degrees) +
                     " is outside (0, 180) degrees; the field of view stays " + std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::setOrthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f)) {
        Log::warning("Camera::setOrthographicSize: the size must be positive; it stays " +
                     std::to_string(orthographicSize_));
        return;
    }
    orthographicSize_ = halfHeight;
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
    // Checking that far is finite covers near as well, since near must be smaller.
    if (!(nearPlane > 0.0f && farPlane > nearPlane && std::isfinite(farPlane))) {
        Log::warning("Camera::setClipPlanes: need 0 < near < far; the planes stay at " +
                     std::to_string(near_) + " and " + std::to_string(far_));
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::setRect(const Vec4& normalized) {
    // Clamps the two corners rather than the size, so a rectangle that sticks out is cut off:
    // (-0.25, 0, 0.5, 1) becomes (0, 0, 0.25, 1).
    const Vec2 low = glm::clamp(Vec2(normalized.x, normalized.y), Vec2(0.0f), Vec2(1.0f));
    const Vec2 high =
        glm::clamp(Vec2(normalized.x + normalized.z, normalized.y + normalized.w), Vec2(0.0f), Vec2(1.0f));
    // A rectangle wholly off the screen ends up here too, because clamping brings its corners
    // together on an edge.
    if (!(high.x > low.x && high.y > low.y)) {
        Log::warning(
            "Camera::setRect: the rectangle is empty on screen; give it a positive width and height");
        return;
    }
    rect_ = Vec4(low, high - low);
}

Vec4 Camera::pixelRect() const {
    const Vec2 screen = RenderSettings::read(runtime()).screenSize();
    return Vec4(rect_.x * screen.x, rect_.y * screen.y, rect_.z * screen.x, rect_.w * screen.y);
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    // A screen of zero height gives 1 instead of a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so the object's scale does not stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The only place the left-handed world meets OpenGL's right-handed eye space: mirror z, so that
    // forward (+z) becomes OpenGL's viewing direction (-z).
    const Mat4 mirrorZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    return mirrorZ * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic()) {
        const Vec2 half = halfExtent();
        return glm::ortho(-half.x, half.x, -half.y, half.y, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vec2 Camera::halfExtent() const {
    // In perspective this is the half height at distance 1, so callers scale it by depth: 60
    // degrees gives tan(30°), about 0.577.
    const float halfHeight = orthographic() ? orthographicSize_ : std::tan(glm::radians(fieldOfView_) * 0.5f);
    return Vec2(halfHeight * aspect(), halfHeight);
}

Vec3 Camera::toCameraSpace(const Vec3& world) const {
    // Undoes fromCameraSpace: the position is subtracted first, then the rotation is reversed.
    return glm::inverse(transform().rotation()) * (world - transform().position());
}

Vec3 Camera::fromCameraSpace(const Vec3& local) const {
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    const Vec3 local = toCameraSpace(world);
    // With a 90 degree view and aspect 1 the half extent is 1, so a local point (1, 0, 2) gives 1,
    // then 0.5 after the division by depth, and viewport x 0.75. Behind the camera the negative
    // depth mirrors x and y; the returned z is negative there.
    Vec2 ndc = Vec2(local) / halfExtent();
    if (!orthographic()) {
        // A point on the camera's plane has no projection; keep it finite, far off to its side.
        const float depth = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
        ndc /= depth;
    }
    return Vec3((ndc + 1.0f) * 0.5f, local.z);
}

Vec3 Camera::viewportToWorldPoint(const Vec3& viewport) const {
    const Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
    Vec2 xy = ndc * halfExtent();
    if (!orthographic()) {
        // Reverses the division by depth: viewport x 0.75 at distance 2 gives 0.5 * 2 = 1 in the
        // example of worldToViewportPoint.
        xy *= viewport.z;
    }
    return fromCameraSpace(Vec3(xy, viewport.z));
}

Vec3 Camera::screenToViewportPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    // Measured from the camera's own rectangle: if that starts at pixel 400 and is 400 wide,
    // screen x 600 becomes 0.5.
    return Vec3((screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z);
}

Vec3 Camera::viewportToScreenPoint(const Vec3& viewport) const {
    const Vec4 r = pixelRect();
    return Vec3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    // The 0 is only a filler for z, which is dropped again; the ray takes its starting depth from
    // the near plane.
    return viewportPointToRay(Vec2(screenToViewportPoint(Vec3(screen, 0.0f))));
}

Ray Camera::viewportPointToRay(const Vec2& viewport) const {
    const Vec3 origin = viewportToWorldPoint(Vec3(viewport, near_));
    if (orthographic()) {
        return Ray{origin, transform().forward()};
    }
    // The half extent holds at distance 1, so this vector with z 1 points from the camera through
    // the viewport point. The origin on the near plane lies on the same line.
    const Vec3 through = transform().rotation() * Vec3((viewport * 2.0f - 1.0f) * halfExtent(), 1.0f);
    return Ray{origin, glm::normalize(through)};
}

}  // namespace engine
