#pragma once

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"

namespace game {

// Spins targetRect about its own z axis at `speed` degrees per second of game time, on top of whatever
// rotation it has. Without a rectangle it logs a warning at start and does nothing.
class UIRotateConstant : public engine::Component {
public:
    engine::Ref<engine::RectTransform> targetRect;
    float speed = 10;

    void start() override;
    void update() override;
};

}  // namespace game
