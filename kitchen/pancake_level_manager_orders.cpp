// The controller's judgement of the served plate and the result display.

#include <memory>
#include <string>
#include <type_traits>

#include "kitchen/menu.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/tween/tweens.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kVerdictFaceSize{90.20227f, 97.96326f};
constexpr engine::Vec2 kFlipIconSize{250.0f, 250.0f};
constexpr engine::Vec2 kItemIconSize{190.0f, 190.0f};
constexpr float kPopSeconds = 0.5f;
constexpr double kRowInterval = 0.5;
constexpr int kVerdictSound = 6;

void showSprite(const engine::Ref<engine::UiImage>& image, const engine::UiSprite& sprite) {
    if (image) {
        image->setSprite(sprite);
    }
}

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

// Shows the object at index `shown` and hides the others.
void showOne(const std::initializer_list<engine::Ref<engine::GameObject>>& objects, std::size_t shown) {
    std::size_t index = 0;
    for (const auto& object : objects) {
        if (object) {
            object->setActive(index == shown);
        }
        ++index;
    }
}

bool effectsPlaying() {
    SFXManager* sfx = SFXManager::Instance.get();
    return sfx && sfx->AudioSource.isPlaying();
}

// Keeps the served items on the plate: a tween runs after the plate's own slide in the same frame, so the
// two never part. When the plate is gone the items hide and the tween ends.
void rideOnPlate(engine::Tweens& tweens, engine::GameObject& items, engine::GameObject& plate) {
    tweens.kill(&items);
    items.setActive(true);
    auto handle = std::make_shared<engine::TweenHandle>();
    *handle = tweens
                  .custom(items, &items, 1.0f,
                          [items = engine::Ref<engine::GameObject>(items),
                           plate = engine::Ref<engine::GameObject>(plate), handle] {
                              return [items, plate, handle](float) {
                                  if (plate) {
                                      items->transform().setPosition(plate->transform().position());
                                  } else {
                                      items->setActive(false);
                                      handle->kill();
                                  }
                              };
                          })
                  .setLoops(-1);
}

}  // namespace

void PancakeLevelManager::CheckResult() {
    NumberOfCorrectItems = 0;
    EvaluateSyrupStage();
    EvaluateToppingStage();
    EvaluateFlippingStage();
    SetEmojiBackgroundImages();
}

void PancakeLevelManager::EvaluateSyrupStage() {
    if (CurrentSyrup && CurrentSyrup->IsSpecialSyrup) {
        showSprite(SyrupStateImage, HeartEyesEvaluationSprite);
        ++NumberOfCorrectItems;
    } else if (OrderManager && OrderManager->Matches(OrderManager->CustomerSyrupOrder, SyrupOrder)) {
        showSprite(SyrupStateImage, GoodEvaluationSprite);
        ++NumberOfCorrectItems;
    } else {
        const bool hotSauce = CurrentSyrup && CurrentSyrup->IsHotSauce;
        showSprite(SyrupStateImage, hotSauce ? AngryEvaluationSprite : SadEvaluationSprite);
    }
}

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
    startTask(PopupEvaluationIcons());
}

engine::Task PancakeLevelManager::PopupEvaluationIcons() {
    // The served-plate sound has just started; the verdicts wait for it to end. With sound effects off
    // nothing plays and they start at once.
    if (effectsPlaying()) {
        co_await engine::waitWhile(effectsPlaying);
    }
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
    showOne({CocolateSyrup, StrawberrySyrup, MapleSyrup, HotSyrup}, syrup);
    const std::size_t topping = named(SweetsOrder, Toppings::withChocolate)     ? 0
                                : named(SweetsOrder, Toppings::withStrawberry)  ? 1
                                : named(SweetsOrder, Toppings::withBlueBerries) ? 2
                                                                                : 3;
    showOne({CocolateTopping, StrawberryTopping, BlueberryTopping, SprinklesTopping}, topping);
    if (ServedItems && plateofpancake) {
        rideOnPlate(runtime().tweens(), *ServedItems, *plateofpancake);
    }
}

}  // namespace game
