/*
 * Runs the UI motion effects side by side and checks what a pause in game time does to them, then
 * drives one effect through the common interface. AllEffects sets up the elements while they are
 * inactive and then starts them together. The pause test takes a Pose of each element, lets frames
 * pass and compares; the shaker is kept apart because it must go on moving.
 */
#include "presentation/ui_effect.hpp"

#include <gtest/gtest.h>

#include "presentation/ui_expand.hpp"
#include "presentation/ui_move.hpp"
#include "presentation/ui_pulsing_effect.hpp"
#include "presentation/ui_rotate_constant.hpp"
#include "presentation/ui_rotate_scale.hpp"
#include "presentation/ui_shaker.hpp"
#include "presentation/ui_texture_animate.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace game {
namespace {

using engine::testing::UiFixture;

// One element for each motion effect, all running.
struct AllEffects {
    UiFixture f;
    engine::GameObject* pulse;
    engine::GameObject* shake;
    engine::GameObject* expand;
    engine::GameObject* move;
    engine::GameObject* pop;
    engine::GameObject* flipBook;
    engine::GameObject* spin;
    engine::UiImage* flipImage;

    AllEffects() {
        pulse = &hidden("pulse");
        auto& pulsing = pulse->addComponent<UIPulsingEffect>();
        pulsing.duration = 1;
        pulsing.startAutomaticly = true;

        shake = &hidden("shake");
        auto& shaker = shake->addComponent<UIShaker>();
        shaker.duration = 1;
        shaker.fromAngle = -10;
        shaker.toAngle = 10;
        shaker.startAutomaticly = true;

        expand = &hidden("expand");
        auto& expander = expand->addComponent<UIExpand>();
        expander.duration = 1;
        expander.toSize = engine::Vec3(2);

        move = &hidden("move");
        auto& mover = move->addComponent<UIMove>();
        mover.duration = 1;
        // The mover's goal is another element, placed 200 to the right, so the move has a distance
        // to cover.
        mover.pos = &f.box("point", {200, 0}, {10, 10}).gameObject();

        pop = &hidden("pop");
        auto& popper = pop->addComponent<UIRotateScale>();
        popper.image = &pop->addComponent<engine::UiImage>();

        flipBook = &hidden("flip book");
        flipImage = &flipBook->addComponent<engine::UiImage>();
        auto& book = flipBook->addComponent<UITextureAnimate>();
        book.image = flipImage;
        book.sprites.resize(3);

        spin = &hidden("spin");
        auto& spinner = spin->addComponent<UIRotateConstant>();
        spinner.targetRect = spin->getComponent<engine::RectTransform>();

        // Activated last, once the fields are filled in, because the effects start when their
        // objects are enabled.
        for (auto* object : {pulse, shake, expand, move, pop, flipBook, spin}) {
            object->setActive(true);
        }
    }

    // Returns the element inactive, so an effect added to it does not start before its fields have
    // been set.
    engine::GameObject& hidden(const std::string& name) {
        auto& object = f.box(name, {0, 0}, {50, 50}).gameObject();
        object.setActive(false);
        return object;
    }
};

// What can be seen of an element's motion. The defaulted comparison is exact, so even a tiny drift
// during the pause counts as movement.
struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 scale;
    engine::Color color;
    bool operator==(const Pose&) const = default;
};

// Elements without an image get white both before and after, so their colour has no effect on the
// comparison.
Pose poseOf(engine::GameObject& object) {
    const auto* image = object.getComponent<engine::UiImage>();
    return {object.transform().position(), object.transform().rotation(), object.transform().localScale(),
            image ? image->color() : engine::Color::white};
}

TEST(UiEffectTest, PausingTheGameFreezesEveryEffectButTheShaker) {
    AllEffects all;
    // Stops at 0.3 s, partway through the effects that last one second, so there is motion left
    // for the pause to hold back.
    all.f.harness.stepSeconds(0.3);
    all.f.harness.time().setTimeScale(0);
    all.f.harness.step();  // the effects that set before they advance show their last advance now
    std::vector<Pose> before;
    for (auto* object : {all.pulse, all.expand, all.move, all.pop, all.flipBook, all.spin}) {
        before.push_back(poseOf(*object));
    }
    const engine::Quat shakeBefore = all.shake->transform().rotation();
    all.f.harness.stepSeconds(0.2);

    int index = 0;
    // Has to list the objects in the same order as the loop above, since index pairs each one with
    // its saved pose.
    for (auto* object : {all.pulse, all.expand, all.move, all.pop, all.flipBook, all.spin}) {
        SCOPED_TRACE(object->name());
        EXPECT_TRUE(poseOf(*object) == before[index++]);
    }
    EXPECT_TRUE(all.flipBook->activeSelf());
    // The shaker must have moved while game time stood still.
    EXPECT_NE(all.shake->transform().rotation(), shakeBefore);
}

TEST(UiEffectTest, CallersStartAndPauseAnyEffectThroughTheInterface) {
    UiFixture f;
    auto& object = f.box("badge", {0, 0}, {50, 50}).gameObject();
    auto& pulsing = object.addComponent<UIPulsingEffect>();
    pulsing.duration = 1;
    // The calls below go through the interface, as they would from a caller that does not know the
    // kind of effect.
    IUiEffect& effect = pulsing;
    effect.StartEffect();
    f.harness.stepSeconds(0.2);
    EXPECT_GT(object.transform().localScale().x, 1.0f);
    effect.PauseEffect();
    // Pausing partway keeps the scale reached so far, which is above 1, and does not return the
    // badge to its resting size.
    const engine::Vec3 kept = object.transform().localScale();
    f.harness.stepSeconds(0.2);
    EXPECT_EQ(object.transform().localScale(), kept);
}

}  // namespace
}  // namespace game
