#pragma once

#include "platform/core/component.hpp"

namespace game {

// The look of a syrup drop once it lies on the pancake: its picture runs out wider and settles onto the
// surface over a short time, so the drops read as syrup spreading rather than as beads. The pancake lays
// the drop itself flat where it lands; this only moves the picture, the drop's first child, and is done
// with it after that. Drops that land anywhere else keep their look.
class SyrupDrop : public engine::Component {
public:
    static constexpr const char* kPancakeTag = "Pancake";

    // How much wider the picture grows in x and z.
    float Spread = 1.8f;
    float SpreadSeconds = 0.4f;
    // How far (world units) the picture sinks, so that it lies on the surface rather than above it.
    float Settle = 0.0f;

    void onCollisionEnter(engine::GameObject& other) override;
    // The frame after the landing, once the pancake has laid the drop flat.
    void update() override;

private:
    bool landed_ = false;
};

}  // namespace game
