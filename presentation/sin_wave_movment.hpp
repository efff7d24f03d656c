#pragma once

#include "platform/core/component.hpp"

namespace game {

// Bobs its object along world up: every frame it adds sin(game time * speed) * magnitude to the height,
// so the height follows the running sum of the sine and swings about where it started. The swing grows
// with the frame rate; each copy draws its own rate so neighbours do not bob in step. It stands still
// while the game is paused.
class SinWaveMovment : public engine::Component {
public:
    float magnitude = 0.15f;

    // Draws the rate from [0.6, 1.1] radians per second.
    void start() override;
    void update() override;

    float Speed() const { return speed; }

private:
    float speed = 0;
};

}  // namespace game
