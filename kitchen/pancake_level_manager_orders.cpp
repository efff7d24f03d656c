// The controller's judgement of the served plate and the result display.

#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "kitchen/menu.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/plate_look.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/tween/tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

// Target sizes for the pop: popRow tweens the verdict face to the first and the order icon beside
// it to one of the other two.
constexpr engine::Vec2 kVerdictFaceSize{90.20227f, 97.96326f};
constexpr engine::Vec2 kFlipIconSize{250.0f, 250.0f};
constexpr engine::Vec2 kItemIconSize{190.0f, 190.0f};
constexpr float kPopSeconds = 0.5f;
// Equal to kPopSeconds, so a row's growth is due to end just as the next row starts.
constexpr double kRowInterval = 0.5;
constexpr int kVerdictSound = 6;

void showSprite(const engine::Ref<engine::UiImage>& image, const engine::UiSprite& sprite) {
    if (image) {
        image->setSprite(sprite);
    }
}

// Does nothing for an unset image or one without a rect, so a row with a missing icon still pops
// the rest.
void grow(engine::Tweens& tweens, const engine::Ref<engine::UiImage>& image, engine::Vec2 size) {
    if (engine::RectTransform* rect = image ? image->rectTransform() : nullptr) {
        engine::tweenSize(tweens, *rect, size, kPopSeconds);
    }
}

void play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (effect) {
        effect->play();
    }
}

// Shows the object at index `shown` and hides the others; returns the shown one, if set.
template <std::size_t N>
engine::GameObject* showOne(const std::array<engine::Ref<engine::GameObject>, N>& objects,
                            std::size_t shown) {
    // The loop touches each slot, not just the chosen one, because the object shown for the last
    // customer has to be switched off.
    for (std::size_t index = 0; index < N; ++index) {
        if (objects[index]) {
            objects[index]->setActive(index == shown);
        }
    }
    // The index is not checked, so callers must pass one below N. The result is null when that
    // slot is unset, and the caller has to allow for it.
    return objects[shown].get();
}

void clearChildren(engine::GameObject* holder) {
    // Holders may be unset references, which arrive here as null and count as already empty.
    if (!holder) {
        return;
    }
    // Listed first: destroying while walking the children would skip some.
    const std::vector<engine::Transform*> copies = holder->transform().children();
    for (engine::Transform* copy : copies) {
        copy->gameObject().destroy();
    }
}

// Compares the underlying images, not whole sprites. A sprite with no image matches nothing;
// otherwise an unset verdict sprite would equal an empty face.
bool shows(const engine::Ref<engine::UiImage>& image, const engine::UiSprite& sprite) {
    return image && sprite.image && image->sprite().image == sprite.image;
}

// Also the condition handed to waitWhile, hence no parameters. A missing manager counts as
// silence, so the wait cannot hang on it.
bool effectsPlaying() {
    SFXManager* sfx = SFXManager::Instance.get();
    return sfx && sfx->AudioSource.isPlaying();
}

// Keeps the served items on the plate, in its pose and at its size: a tween runs after the plate's own
// slide in the same frame, so the two never part. When the plate is gone the items hide and the tween
// ends.
void rideOnPlate(engine::Tweens& tweens, engine::GameObject& items, engine::GameObject& plate) {
    // The items object is the key of its own tween. Ending the earlier ride first keeps two
    // endless tweens from setting the same transform to two different plates.
    tweens.kill(&items);
    items.setActive(true);
    // The tween must be able to end itself, but its handle exists only after the call that
    // receives the callback. The shared handle is captured empty and filled by the assignment.
    auto handle = std::make_shared<engine::TweenHandle>();
    *handle = tweens
                  .custom(items, &items, 1.0f,
                          [items = engine::Ref<engine::GameObject>(items),
                           plate = engine::Ref<engine::GameObject>(plate), handle] {
                              // The progress value is ignored: each update reads the pose afresh
                              // from the plate, and the tween serves only as a per-frame hook.
                              return [items, plate, handle](float) {
                                  if (plate) {
                                      engine::Transform& t = items->transform();
                                      const engine::Transform& on = plate->transform();
                                      t.setPosition(on.position());
                                      t.setRotation(on.rotation());
                                      const engine::Vec3 parentScale =
                                          t.parent() ? t.parent()->lossyScale() : engine::Vec3(1.0f);
                                      // Dividing by the parent's world scale leaves the items at
                                      // the plate's world size. For a plate at 2 under an items
                                      // parent at 4, the local scale is 0.5, and 4 * 0.5 gives 2
                                      // again.
                                      t.setLocalScale(on.lossyScale() / parentScale);
                                  } else {
                                      items->setActive(false);
                                      handle->kill();
                                  }
                              };
                          })
                  .setLoops(-1);
}

}  // namespace

// The stages only ever add to the count, so it is cleared first; a second call would otherwise
// carry on from the old total. Each stage adds at most one, which leaves 0 to 3 for
// EnableCollectCanvas to price.
void PancakeLevelManager::CheckResult() {
    NumberOfCorrectItems = 0;
    EvaluateSyrupStage();
    EvaluateToppingStage();
    EvaluateFlippingStage();
    SetEmojiBackgroundImages();
}

void PancakeLevelManager::EvaluateSyrupStage() {
    // Tested before the order, so a special syrup counts as right whatever the customer asked for,
    // and shows heart eyes even when it also matches.
    if (CurrentSyrup && CurrentSyrup->IsSpecialSyrup) {
        showSprite(SyrupStateImage, HeartEyesEvaluationSprite);
        ++NumberOfCorrectItems;
    } else if (OrderManager && OrderManager->Matches(OrderManager->CustomerSyrupOrder, SyrupOrder)) {
        showSprite(SyrupStateImage, GoodEvaluationSprite);
        ++NumberOfCorrectItems;
    } else {
        // Reached only when the syrup is neither special nor the one ordered. Hot sauce that was
        // ordered has already been judged good above; unwanted hot sauce turns the sad face into
        // an angry one.
        const bool hotSauce = CurrentSyrup && CurrentSyrup->IsHotSauce;
        showSprite(SyrupStateImage, hotSauce ? AngryEvaluationSprite : SadEvaluationSprite);
    }
}

// Follows the syrup stage's precedence, special before ordered, but has no angry case: a wrong or
// missing topping is only sad.
void PancakeLevelManager::EvaluateToppingStage() {
    if (CurrentSweeter && CurrentSweeter->IsSpecialSweeter) {
        showSprite(SweetsStateImage, HeartEyesEvaluationSprite);
        ++NumberOfCorrectItems;
    } else if (OrderManager && OrderManager->Matches(OrderManager->CustomerSweetsOrder, SweetsOrder)) {
        showSprite(SweetsStateImage, GoodEvaluationSprite);
        ++NumberOfCorrectItems;
    } else {
        showSprite(SweetsStateImage, SadEvaluationSprite);
    }
}

void PancakeLevelManager::EvaluateFlippingStage() {
    if (RightFlip) {
        showSprite(FlippingStateImage, GoodEvaluationSprite);
        ++NumberOfCorrectItems;
    } else {
        showSprite(FlippingStateImage, AngryEvaluationSprite);
    }
}

// The result rows show the order's own icons. Where a source image is unset, the row keeps the
// sprite it had.
void PancakeLevelManager::SetEmojiBackgroundImages() {
    if (SyrupImage) {
        showSprite(OrderSyrupImage, SyrupImage->sprite());
    }
    if (SweetsImage) {
        showSprite(OrderSweetsImage, SweetsImage->sprite());
    }
}

void PancakeLevelManager::ShowResultCanvas() {
    if (ResultCanvas) {
        ResultCanvas->setActive(true);
    }
    // The canvas is switched on before the task starts, so the icons grow on a visible canvas.
    startTask(PopupEvaluationIcons());
}

// Runs as a coroutine after CheckResult has set the faces. Once the wait is over the rows start at
// 0, 0.5 and 1 second, in the order flip, syrup, topping, and the particles follow as soon as the
// third row has started.
engine::Task PancakeLevelManager::PopupEvaluationIcons() {
    // The served-plate sound has just started; the verdicts wait for it to end. With sound effects off
    // nothing plays and they start at once.
    if (effectsPlaying()) {
        co_await engine::waitWhile(effectsPlaying);
    }
    // A local of the coroutine, so it stays alive across the waits between its three calls.
    const auto popRow = [this](const engine::Ref<engine::UiImage>& face,
                               const engine::Ref<engine::UiImage>& icon, engine::Vec2 iconSize) {
        engine::Tweens& tweens = runtime().tweens();
        grow(tweens, face, kVerdictFaceSize);
        grow(tweens, icon, iconSize);
        if (SFXManager* sfx = SFXManager::Instance.get()) {
            sfx->PlaySoundEffect(kVerdictSound);
        }
        if (HapticsManager* haptics = HapticsManager::Instance.get()) {
            haptics->HapticPulse(engine::HapticEffect::Success);
        }
        // The verdict is read back from the face itself, so the cue follows whatever sprite the
        // evaluation left there, for the flip as well as for hot sauce.
        if (shows(face, AngryEvaluationSprite)) {
            cue(KitchenCue::AngryVerdict);
        }
    };
    popRow(FlippingStateImage, OrderFlippingImage, kFlipIconSize);
    co_await engine::waitSeconds(kRowInterval);
    popRow(SyrupStateImage, OrderSyrupImage, kItemIconSize);
    co_await engine::waitSeconds(kRowInterval);
    popRow(SweetsStateImage, OrderSweetsImage, kItemIconSize);

    // The exact order, not a special item's verdict, earns the confetti.
    const bool exactOrder = OrderManager &&
                            OrderManager->Matches(OrderManager->CustomerSyrupOrder, SyrupOrder) &&
                            OrderManager->Matches(OrderManager->CustomerSweetsOrder, SweetsOrder);
    if (exactOrder && RightFlip) {
        play(ConfettiShower);
    }
    // Independent of the confetti test, so one plate can earn both. A special syrup with a bad
    // flip gets the hearts alone.
    if ((CurrentSyrup && CurrentSyrup->IsSpecialSyrup) ||
        (CurrentSweeter && CurrentSweeter->IsSpecialSweeter)) {
        play(HeartStream);
    }
}

void PancakeLevelManager::PrepareCustomerOrder() {
    using Syrups = ::game::OrderManager::SyrupOrder;
    using Toppings = ::game::OrderManager::SweetsOrder;
    // The served items below are the diner's own menu's.
    const Menu& menu = Menu::standard();
    // The enum type of the second argument picks the menu table at compile time. The integer alone
    // would not do, since a syrup and a topping can have the same value.
    const auto named = [&menu](const std::string& served, auto order) {
        const auto value = static_cast<int>(order);
        return served == (std::is_same_v<decltype(order), Syrups> ? menu.syrupOrderName(value)
                                                                  : menu.toppingOrderName(value));
    };
    // Whatever is not one of the first names shows the last object: hot sauce, sprinkles.
    const std::size_t syrup = named(SyrupOrder, Syrups::withChocolateSyrup)    ? 0
                              : named(SyrupOrder, Syrups::withStrawberrySyrup) ? 1
                              : named(SyrupOrder, Syrups::withMapleSyrup)      ? 2
                                                                               : 3;
    // The array order must follow the indexes chosen above: chocolate 0, strawberry 1, maple 2,
    // hot sauce 3. The toppings below rely on the same pairing.
    const std::array syrups{CocolateSyrup, StrawberrySyrup, MapleSyrup, HotSyrup};
    engine::GameObject* servedSyrup = showOne(syrups, syrup);
    const std::size_t topping = named(SweetsOrder, Toppings::withChocolate)     ? 0
                                : named(SweetsOrder, Toppings::withStrawberry)  ? 1
                                : named(SweetsOrder, Toppings::withBlueBerries) ? 2
                                                                                : 3;
    const std::array toppings{CocolateTopping, StrawberryTopping, BlueberryTopping, SprinklesTopping};
    engine::GameObject* servedTopping = showOne(toppings, topping);
    // By now the right syrup and topping objects are already showing; without the items or the
    // plate only the player's own look is left out.
    if (!ServedItems || !plateofpancake) {
        return;
    }
    // Last customer's copies go before this one's are made.
    for (const auto& held : syrups) {
        // Hidden holders are emptied too, because the last customer may have had a different syrup
        // from this one.
        clearChildren(held.get());
    }
    for (const auto& held : toppings) {
        clearChildren(held.get());
    }
    copyThePlayersPancake(servedSyrup, servedTopping);
}

// Dereferences ServedItems and plateofpancake unchecked, so it relies on the test in
// PrepareCustomerOrder.
void PancakeLevelManager::copyThePlayersPancake(engine::GameObject* servedSyrup,
                                                engine::GameObject* servedTopping) {
    engine::Transform* found = plateofpancake->transform().find(kServedPancakeSpot);
    // A plate without the named spot still works: the items then ride on the plate's own
    // transform.
    engine::Transform& spot = found ? *found : plateofpancake->transform();
    rideOnPlate(runtime().tweens(), *ServedItems, spot.gameObject());
    if (!Plate) {
        return;
    }
    // The player's plate is the frame for all three copies, so pancake, syrup and topping keep
    // their places relative to one another on the customer's plate.
    const engine::Transform& frame = Plate->transform();
    if (engine::Transform* cooked = pancake ? pancake->transform().child(0) : nullptr) {
        CopyLooks(frame, cooked->gameObject(), spot, PlateRadius);
    }
    // The copies become children of the shown syrup object, which is where clearChildren looks for
    // them at the next customer.
    if (servedSyrup && Fluids) {
        CopyLooks(frame, *Fluids, servedSyrup->transform(), PlateRadius);
    }
    if (servedTopping && CurrentSweeter && CurrentSweeter->Holder) {
        CopyLooks(frame, *CurrentSweeter->Holder, servedTopping->transform(), PlateRadius);
    }
}

}  // namespace game
