/*
 * Plays the front customer's answer to a number of correct items. React starts a task that waits,
 * picks the figure, shows a face and perhaps hearts, then starts a hop or a head shake as a task
 * of its own. Those two move the figure over several frames and put it back as it was.
 */
#include "scenes/customer_reaction.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"

namespace game {
namespace {

constexpr double kHopSeconds = 0.45;
constexpr float kHopHeight = 0.22f;
constexpr double kShakeSeconds = 0.7;
constexpr float kShakeDegrees = 14.0f;
constexpr float kPi = 3.14159265f;

}  // namespace

void CustomerReaction::React(int correctItems) {
    startTask(answer(correctItems));
}

engine::Task CustomerReaction::answer(int correctItems) {
    co_await engine::waitSeconds(Delay);
    // The figure is chosen after the wait, so it is whoever is in front by then; with nobody there
    // the task ends without showing a face.
    engine::Ref<engine::GameObject> figure = Customers && !Customers->Customers.empty()
                                                 ? Customers->Customers.front()
                                                 : engine::Ref<engine::GameObject>();
    if (!figure) {
        co_return;
    }
    if (Face) {
        const engine::Sprite& face = correctItems >= 3   ? HeartEyes
                                     : correctItems == 2 ? Good
                                     : correctItems == 1 ? Sad
                                                         : Angry;
        Face->setSprite(face);
        engine::GameObject& shown = Face->gameObject();
        shown.transform().setPosition(figure->transform().position() + FaceOffset);
        // The flash plays on each showing.
        shown.setActive(false);
        shown.setActive(true);
    }
    if (correctItems >= 3 && Hearts) {
        Hearts->transform().setPosition(figure->transform().position() + engine::Vec3(0.0f, 1.5f, 0.0f));
        Hearts->play();
    }
    if (correctItems >= 2) {
        startTask(hop(figure));
    } else {
        startTask(shakeHead(figure));
    }
}

engine::Task CustomerReaction::hop(engine::Ref<engine::GameObject> figure) {
    // Read without a check, so the caller must pass a live figure, as answer does. The loop tests
    // it again after each wait, since it may be gone by then.
    const engine::Vec3 rest = figure->transform().position();
    for (double t = 0; t < kHopSeconds && figure; t += time().deltaTime()) {
        // Half a sine wave: up to 0.22 at 0.225 seconds and back down by 0.45.
        const float lift = kHopHeight * std::sin(kPi * static_cast<float>(t / kHopSeconds));
        figure->transform().setPosition(rest + engine::Vec3(0.0f, lift, 0.0f));
        co_await engine::nextFrame();
    }
    if (figure) {
        figure->transform().setPosition(rest);
    }
}

engine::Task CustomerReaction::shakeHead(engine::Ref<engine::GameObject> figure) {
    const engine::Quat rest = figure->transform().rotation();
    for (double t = 0; t < kShakeSeconds && figure; t += time().deltaTime()) {
        // Two swings each way, dying down.
        const float phase = static_cast<float>(t / kShakeSeconds);
        // An eighth of the way in, the sine is 1 and the yaw 14 * 0.875 = 12.25 degrees; at three
        // eighths it is -8.75.
        const float yaw = kShakeDegrees * (1.0f - phase) * std::sin(4.0f * kPi * phase);
        figure->transform().setRotation(engine::eulerToQuat({0.0f, yaw, 0.0f}) * rest);
        co_await engine::nextFrame();
    }
    if (figure) {
        figure->transform().setRotation(rest);
    }
}

}  // namespace game
