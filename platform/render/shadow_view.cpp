#include "platform/render/shadow_view.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.hpp"

namespace engine {
namespace {

constexpr float kSizeStep = 0.25f;

float roundUp(float value, float step) {
    return std::ceil(value / step) * step;
}

}  // namespace

ShadowView fitShadowView(const Camera& camera, Vec3 direction, float distance, int mapSize) {
    const float length = glm::length(direction);
    direction = length > 1e-6f ? direction / length : Vec3(0.0f, -1.0f, 0.0f);
    // The light's own axes from a fixed origin, so the texel grid stays put as the camera moves.
    const Vec3 up = std::abs(direction.y) > 0.99f ? kForward : kUp;
    const Mat4 lightView = glm::lookAt(Vec3(0.0f), direction, up);

    const float farthest = std::min(distance, camera.farClipPlane());
    Vec3 low(1e30f);
    Vec3 high(-1e30f);
    for (float depth : {camera.nearClipPlane(), farthest}) {
        for (float x : {0.0f, 1.0f}) {
            for (float y : {0.0f, 1.0f}) {
                const Vec3 corner = Vec3(lightView * Vec4(camera.viewportToWorldPoint({x, y, depth}), 1.0f));
                low = glm::min(low, corner);
                high = glm::max(high, corner);
            }
        }
    }
    const int side = std::max(mapSize, 1);
    const Vec2 size(roundUp(high.x - low.x, kSizeStep), roundUp(high.y - low.y, kSizeStep));
    const Vec2 texel = size / static_cast<float>(side);
    const Vec2 corner = glm::floor(Vec2(low) / texel) * texel;
    // Light-view z is negative in front; the box runs from beyond the farthest point back past the
    // nearest, towards the light.
    const float nearPlane = -high.z - kShadowCasterReach;
    const float farPlane = -low.z + 0.5f;
    const Mat4 projection =
        glm::ortho(corner.x, corner.x + size.x, corner.y, corner.y + size.y, nearPlane, farPlane);

    ShadowView view;
    view.viewProjection = projection * lightView;
    const Mat4 toUnit = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f));
    view.toMap = toUnit * view.viewProjection;
    view.texel = std::max(texel.x, texel.y);
    return view;
}

}  // namespace engine
