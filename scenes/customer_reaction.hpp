#pragma once

#include "customers/customers_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace game {

// The head customer's answer to the served plate: a face beside them that flashes and fades (the face's
// object carries a SpriteFlashDisappear), a hop for a good plate, a shake of the head for a poor one,
// and hearts for a perfect one. Moves the figure only for the moment of its hop or shake, and puts it
// back exactly where it stood.
class CustomerReaction : public engine::Component {
public:
    engine::Ref<CustomersManager> Customers;
    engine::Ref<engine::SpriteRenderer> Face;
    engine::Sprite Angry;
    engine::Sprite Sad;
    engine::Sprite Good;
    engine::Sprite HeartEyes;
    engine::Ref<engine::ParticleSystem> Hearts;
    // Where the face shows, from the head customer's feet, in world axes.
    engine::Vec3 FaceOffset{0.5f, 1.3f, 0.1f};
    // Seconds of game time from React to the answer, so it comes as the verdict rows finish.
    double Delay = 1.2;

    // The answer to a plate with `correctItems` of three right: heart eyes for 3, a smile for 2, a sad
    // face for 1, an angry one for none.
    void React(int correctItems);

private:
    engine::Task answer(int correctItems);
    engine::Task hop(engine::Ref<engine::GameObject> figure);
    engine::Task shakeHead(engine::Ref<engine::GameObject> figure);
};

}  // namespace game
