#pragma once

#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ray.hpp"
#include "platform/render/color.hpp"

namespace engine {

class Runtime;

enum class Projection { Perspective, Orthographic };
// Which textures of the view the game asked for besides its colour: depth, depth with normals, motion
// vectors, combined as flags. Kept for effects that read them; the renderer draws the same either way.
enum class DepthTextureMode : unsigned { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
constexpr DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// True when every flag of `wanted` is set in `mode`.
constexpr bool hasDepthTextures(DepthTextureMode mode, DepthTextureMode wanted) {
    return (static_cast<unsigned>(mode) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

// Looks along its object's forward (+z) with its up (+y); the object's scale is ignored. Screen points
// are pixels of the screen (RenderSettings::screenSize) with (0, 0) at the bottom left; viewport points
// run from (0, 0) to (1, 1) over the camera's own rectangle. A point's z in both is its distance in
// front of the camera along forward.
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled camera,
    // in scene order; nullptr when there is none.
    static Camera* main(const Runtime& runtime);

    Projection projection() const { return projection_; }
    void setProjection(Projection projection) { projection_ = projection; }
    bool orthographic() const { return projection_ == Projection::Orthographic; }

    // Vertical, in degrees. Values outside (0, 180) are refused with a warning.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    // Half the view's height in world units. Values of 0 or less are refused with a warning.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);
    // Refused with a warning unless 0 < near < far.
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void setClipPlanes(float nearPlane, float farPlane);

    // The part of the screen drawn into, (x, y, width, height) in fractions of the screen; clamped to it.
    // An empty rectangle is refused with a warning.
    const Vec4& rect() const { return rect_; }
    void setRect(const Vec4& normalized);
    // rect() in pixels.
    Vec4 pixelRect() const;
    // Width over height of pixelRect().
    float aspect() const;

    const Color& backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& color) { background_ = color; }
    DepthTextureMode depthTextureMode() const { return depthTextureMode_; }
    void setDepthTextureMode(DepthTextureMode mode) { depthTextureMode_ = mode; }

    // OpenGL's right-handed eye space and clip space. The turn from the left-handed world happens in
    // viewMatrix() and nowhere else.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    Vec3 worldToScreenPoint(const Vec3& world) const;
    // screen.z is the distance in front of the camera.
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;

    // A ray from the near plane through the point: from the camera's position outwards in perspective,
    // along forward in orthographic. The direction has unit length.
    Ray screenPointToRay(const Vec2& screen) const;
    Ray viewportPointToRay(const Vec2& viewport) const;

private:
    // The camera's left-handed space: x right, y up, z forward, unscaled.
    Vec3 toCameraSpace(const Vec3& world) const;
    Vec3 fromCameraSpace(const Vec3& local) const;
    // Half the view's width and height at distance 1 (perspective) or anywhere (orthographic).
    Vec2 halfExtent() const;

    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
};

}  // namespace engine
