#include "presentation/sin_wave_movment.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"

namespace game {

void SinWaveMovment::start() {
    speed = engine::Random::range(0.6f, 1.1f);
}

void SinWaveMovment::update() {
    // While the game is paused its clock stands still, and adding the same sine term every frame would
    // carry the object off in a straight line.
    if (time().deltaTime() == 0) {
        return;
    }
    const float wave = std::sin(static_cast<float>(time().time()) * speed);
    transform().setPosition(transform().position() + engine::kUp * (wave * magnitude));
}

}  // namespace game
