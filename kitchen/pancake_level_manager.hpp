#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kitchen/kitchen_cue.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/task.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/storage/preferences.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_sprite.hpp"
#include "progress/save_test.hpp"

namespace game {

class CustomersManager;
class FillerCollisionPoint;
class Fluid;
class Meter;
class OrderManager;
class Pancake;
class ShopManager;
class Sweeter;
class Syrup;
class SyrupPoints;
class TextEffect;

// The kitchen flow controller: owns the customer cycle (counter, kitchen stages, serving, next customer),
// moves the camera between the counter and the kitchen, shows and hides the canvases and stage roots, and
// holds the scene references the stage components use. One per scene, reached through Instance.
//
// Every reference the scene sets must be set; the controller tests none of them beyond skipping what is
// empty. Frame tasks run to their end; nothing here stops them.
class PancakeLevelManager : public engine::Component {
public:
    enum class State : std::int32_t {
        FillingState = 0,
        CookingState = 1,
        FlippingState = 2,
        SyrupState = 3,
        SweetingState = 4,
    };

    static constexpr const char* kReloadToStoreKey = "ReloadToStore";

    // The scene's controller; empty when none is alive. A second controller destroys its own object.
    static inline engine::Ref<PancakeLevelManager> Instance;

    // Persistence and state.
    engine::Ref<::game::SaveTest> SaveTest;
    // Written together with SaveTest and saved after it.
    engine::Ref<::game::SaveTest> StoreSaveTest;
    State currentState = State::FillingState;

    // Camera and kitchen objects ("transform" references name the object whose transform is meant).
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::GameObject> CameraNewPos;
    engine::Ref<engine::GameObject> Fluids;
    engine::Ref<engine::GameObject> Plate;
    engine::Ref<engine::GameObject> Pan;
    engine::Ref<engine::GameObject> PanNewPos;
    engine::Ref<engine::GameObject> CandelLight;
    std::vector<engine::Ref<engine::GameObject>> Plates;
    // Local scales of Plates, recorded at the first frame, index by index.
    std::vector<engine::Vec3> PlatesPos;

    // Batter filling.
    engine::Ref<engine::GameObject> Filler;
    engine::Ref<engine::GameObject> FillerCollisionPointsHolder;
    std::vector<engine::Ref<::game::FillerCollisionPoint>> FillerCollisionPoints;
    engine::Ref<Fluid> fluid;

    // Pancake, cooking and flipping.
    engine::Ref<engine::GameObject> PancakeModel;
    engine::Ref<Pancake> pancake;
    std::shared_ptr<engine::Material> PancakeMaterial;
    // PancakeMaterial's colour, read at the first frame.
    engine::Color color;
    std::shared_ptr<engine::Material> BurntMaterial;
    std::vector<engine::Ref<::game::Meter>> Meter;
    engine::Ref<engine::GameObject> Arrow;
    bool IsArrowInsideGreenArea = false;
    bool RightFlip = false;
    engine::Ref<engine::GameObject> PancakeInitialPos;
    engine::Ref<engine::GameObject> PancakeNewPos;

    // Syrup and topping.
    engine::Ref<engine::GameObject> SyrupStage;
    engine::Ref<Syrup> CurrentSyrup;
    bool CanAddSyrup = true;
    std::vector<engine::Ref<::game::SyrupPoints>> SyrupCollisionPoints;
    engine::Ref<engine::GameObject> SweetsStage;
    engine::Ref<Sweeter> CurrentSweeter;
    bool CanAddSweets = true;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> returnButton;

    // Order, judgement and result.
    engine::Ref<::game::OrderManager> OrderManager;
    std::string SyrupOrder;
    std::string SweetsOrder;
    engine::UiSprite SadEvaluationSprite;
    engine::UiSprite AngryEvaluationSprite;
    engine::UiSprite GoodEvaluationSprite;
    engine::UiSprite HeartEyesEvaluationSprite;
    engine::Ref<engine::UiImage> FlippingStateImage;
    engine::Ref<engine::UiImage> SyrupStateImage;
    engine::Ref<engine::UiImage> SweetsStateImage;
    engine::Ref<engine::UiImage> OrderFlippingImage;
    engine::Ref<engine::UiImage> OrderSyrupImage;
    engine::Ref<engine::UiImage> OrderSweetsImage;
    engine::Ref<engine::UiImage> SyrupImage;
    engine::Ref<engine::UiImage> SweetsImage;
    engine::Ref<engine::GameObject> PreparedOrder;
    // What the served-plate copy of PreparedOrder is built from: the engine copies objects from prefabs, so
    // the scene builds PreparedOrder from this same prefab.
    engine::Prefab PreparedOrderTemplate;
    engine::Ref<engine::GameObject> CocolateSyrup;
    engine::Ref<engine::GameObject> StrawberrySyrup;
    engine::Ref<engine::GameObject> MapleSyrup;
    engine::Ref<engine::GameObject> HotSyrup;
    engine::Ref<engine::GameObject> CocolateTopping;
    engine::Ref<engine::GameObject> StrawberryTopping;
    engine::Ref<engine::GameObject> BlueberryTopping;
    engine::Ref<engine::GameObject> SprinklesTopping;

    // Canvases and scene roots.
    engine::Ref<engine::GameObject> CookingCanvas;
    engine::Ref<engine::GameObject> ResultCanvas;
    engine::Ref<engine::GameObject> OrderCanvas;
    engine::Ref<engine::GameObject> CollectCanvas;
    engine::Ref<engine::GameObject> NormalCustomerCanvas;
    engine::Ref<engine::GameObject> VipCustomerCanvas;
    engine::Ref<engine::GameObject> StoreCanvas;
    engine::Ref<engine::GameObject> UpgradeDinerStore;
    engine::Ref<engine::GameObject> OrderNoteCanvas;
    engine::Ref<engine::GameObject> CustomerScene;
    engine::Ref<engine::GameObject> environment;
    engine::Ref<engine::GameObject> Scene1;
    engine::Ref<engine::GameObject> Scene2;

    // Coins.
    engine::Ref<engine::Text> Coinstext;
    engine::Ref<engine::Text> ShopCurrencyText;
    engine::Ref<engine::RichText> EarnedCoinsValue;

    // Effects.
    std::vector<engine::Ref<engine::ParticleSystem>> GoodEmojis;
    std::vector<engine::Ref<engine::ParticleSystem>> BadEmojis;
    engine::Ref<::game::TextEffect> TextEffect;
    engine::Ref<engine::ParticleSystem> ConfettiBlast;
    engine::Ref<engine::ParticleSystem> DollarBlast;
    engine::Ref<engine::ParticleSystem> HeartPoof;
    engine::Ref<engine::ParticleSystem> Steam;
    engine::Ref<engine::ParticleSystem> ConfettiShower;
    engine::Ref<engine::ParticleSystem> HeartStream;
    engine::Ref<engine::ParticleSystem> StarField;
    engine::Ref<engine::ParticleSystem> WhiteSmoke;

    // Other components.
    engine::Ref<::game::CustomersManager> CustomersManager;
    engine::Ref<ShopManager> shopManager;

    // The scene's presentation of the cycle's moments; listeners run in the order they were added, on the
    // main thread, in the frame the moment happens.
    void AddCueListener(std::function<void(KitchenCue)> listener);

    // Creation: registers Instance (or destroys a second controller's object) and, on the very first
    // start (no save folder yet), writes the scene's initial record through both holders.
    void awake() override;
    // First frame: the store part when "ReloadToStore" asks for it, the saved record, the first order,
    // the pancake colour and the plates' scales.
    void start() override;

    // The cook button of the customer panels: a soft haptic, then the kitchen unless the head customer is
    // a VIP (served only after a rewarded advertisement, whose reward calls MoveToKitchen).
    void Onclick_CookBtn();
    // The camera goes to the kitchen (x to 35 in 0.25 s), then filling starts; the counter's panels and
    // the order are hidden at once.
    void MoveToKitchen();
    void DisableCustomerCanvas();
    // The store panel, then the VIP panel with its star field or the normal panel.
    void EnableCustomerCanvas();
    // Calls the next customer: "NextCustomer" in the log, NextCustomerCorotinue, stage roots hidden, and
    // a special bottle or shaker that a reward unlocked locked again and back at its rest: the unlock is
    // for one customer.
    void NextCustomer();
    // The VIP panel's refuse button: a soft haptic, then NoThanksButton. No coins, no save.
    void OnClick_NoThanksButtons();
    // Clears the kitchen for the next customer. Runs twice per served customer; the second run changes
    // nothing visible.
    void Reset();
    // Loads the scene again from scratch; with true it opens in its store part.
    void ReloadScene(bool isReloadToStore);

    // Frame tasks of the cycle; start them with startTask.
    // Camera to the filling view (0.5 s), counter hidden, then 1 s.
    engine::Task FillingstateCameraMovement();
    // Camera to the flipping view (0.5 s), then 1 s.
    engine::Task ReturnCameraToInitialPos();
    // The cooked pancake goes onto the plate (about 1.9 s), then MoveCamera.
    engine::Task MoveToPlate();
    // Camera to the topping view (0.5 s); the order note appears 0.2 s in.
    engine::Task MoveCamera();
    // From the topping stage's Next to the verdicts: counter at 1.5 s, camera leaves at 3.5 s, served
    // plate and verdicts at about 3.76 s, payout 3 s later.
    engine::Task ReturnToCustomer();
    engine::Task NextCustomerCorotinue();
    // The refusal: the line turns over at once, the new order and panel 5 s later.
    engine::Task NoThanksButton();

    // The stages' entry points that the cycle calls; each is defined beside its stage
    // (pancake_level_manager_cooking.cpp, _serving.cpp, _orders.cpp, _payout.cpp).
    void StartFillingState();
    void StartSyrupState();
    void DestroyFluids();
    void PrepareCustomerOrder();
    void CheckResult();
    void ShowResultCanvas();
    void EnableCollectCanvas();
    void OnClickCollectButton(bool hasCash);

    // Shows the saved balance in Coinstext and ShopCurrencyText.
    void LoadConisNumber();

    // Orders and verdicts. CheckResult judges the served plate: a verdict face on each result row, the
    // count of right items, the row icons. ShowResultCanvas pops the rows up. PrepareCustomerOrder shows
    // on the served plate the syrup and topping that were served (any other syrup name shows the hot
    // sauce, any other topping name the sprinkles).
    // One verdict each; a right item adds 1 to the count.
    void EvaluateSyrupStage();
    void EvaluateToppingStage();
    void EvaluateFlippingStage();
    // The syrup and topping rows get the pictures that SyrupImage and SweetsImage show now.
    void SetEmojiBackgroundImages();
    // Started by ShowResultCanvas: once the served-plate sound has ended (at once when nothing plays) the
    // flip, syrup and topping rows grow 0.5 s apart, each with a pop and a success haptic; then the
    // confetti for an exact order with a right flip, the hearts for a special syrup or topping.
    engine::Task PopupEvaluationIcons();
    // How many of flip, syrup and topping the last judgement counted as right, 0 to 3.
    std::int32_t CorrectItemCount() const { return NumberOfCorrectItems; }
    // Holds the served syrup and topping objects. When set, it rides on the served plate from
    // PrepareCustomerOrder on and is hidden once that plate is gone; unset, the objects stay where the
    // scene put them.
    engine::Ref<engine::GameObject> ServedItems;
    // The player's own pancake goes onto the served plate: PrepareCustomerOrder copies the look of the
    // pancake on Plate (golden or burnt) onto the served plate's child named kServedPancakeSpot (the
    // plate itself when it has none), and of the syrup drops under Fluids and the pieces under the
    // topping's holder into the shown syrup and topping objects, each where it lies on Plate. ServedItems
    // then rides on that spot, which stands for Plate at the served plate's size. Only what lies within
    // PlateRadius of Plate's middle is copied: what fell beside the plate stays in the kitchen.
    static constexpr const char* kServedPancakeSpot = "PancakeSpot";
    float PlateRadius = 0.33f;

    // Batter filling and the drops.
    // Where filling puts the pan, relative to its parent, with this local rotation: back at the stove after
    // the previous cycle's trip to the plate.
    static constexpr engine::Vec3 kPanCookingPosition{2.75f, -0.3218973f, 0.75f};
    static constexpr engine::Vec3 kPanCookingRotation{0.0f, -90.0f, 0.0f};
    // Called by the dispenser's emitter once per customer when enough batter is poured: a good emoji,
    // then the cook button 1 s later (FinishFillingState).
    void FinishFilling();
    // Called by a coverage point on its first contact with the dispenser; nothing depends on it.
    void UpdateNumberOfFilledPoints();
    engine::Task FinishFillingState();
    // The drop clean-up started by DestroyFluids(): destroys, 1 s later, the drops that were active under
    // Fluids when it started. Drops made meanwhile stay.
    engine::Task DestroyFluidsTask();

    // Cooking and flipping.
    // Where the cook button puts PancakeModel (world rotation 0): just above the pan, so it drops in.
    static constexpr engine::Vec3 kPancakeDropPosition{34.9656f, -0.4554057f, -0.13f};
    // The flip-tap check: the first press in FlippingState flips the pancake, anywhere on the screen.
    void update() override;
    // The cook button of CookingCanvas: the pancake drops into the pan and cooks; the batter drops go 1 s
    // later.
    void ClickCookButton();
    void StartCookingState();
    // Shows the pancake, puts it above the pan and frees its body.
    void SetPancake();
    // Shows one green area and the arrow, and swings the arrow.
    void StartFlippingState();
    // The two flip outcomes: a right flip (heart puff) or a burnt pancake (white smoke, a bad emoji).
    void ClickAtrightTime();
    void ClickAtWrongTime();
    // The pan's toss: up 0.1 in 0.5 s, then down to 0.1 below where it started in 0.5 s.
    void PanAnimation();
    void ChangePancakeMaterial();
    // Hides the meter and the arrow, freezes the pancake and carries it to the plate.
    void FinishFlippingState();
    // Reset's pancake steps: normal material and colour, rest pose, cooked pancake hidden, no batter, the
    // poured amount back to 0.
    void ResetPancake();
    // Shows the pancake; its mesh collider comes on 0.8 s later.
    engine::Task ActivePancake();
    // Browns the pancake in by raising PancakeMaterial's alpha once a frame, then starts flipping.
    engine::Task Cook();

    // Syrup stage.
    // Ends the syrup stage: SweetingState, the syrup root off, the topping root on. CurrentSyrup becomes
    // PickedSyrup, the bottle that is served. Every Next listener runs it; repeats change nothing.
    void FinishSyrupState();
    // The bottle whose MoveSyrup ran last for this customer, cleared when the stage starts. A press on the
    // locked special bottle makes it CurrentSyrup so that the reward can pick it; without the reward it
    // was never picked, and the served syrup is judged and paid by the kind of this bottle instead.
    engine::Ref<Syrup> PickedSyrup;

    // Topping stage.
    // The released shaker's pick ends: hides the Next panel, then ToReturn.
    void FinishSweetingStage();
    // CurrentSweeter flies back, the shakers it switched off come on again, and Next may now close the
    // stage: it gets one more ReturnSweeter listener.
    void ToReturn();
    // Next: closes the stage and takes the plate back to the counter, once per return; further presses
    // and listeners do nothing. CurrentSweeter becomes PickedSweeter, the shaker that is served.
    void ReturnSweeter();
    // The topping root off, sound 10, the praise text effect and the confetti.
    void DiableSweetingStage();
    // The shaker whose MoveSweeter ran last for this customer, cleared when the stage starts; the served
    // topping, as PickedSyrup is the served syrup.
    engine::Ref<Sweeter> PickedSweeter;

private:
    // Makes the served-plate copy under PreparedOrder and slides it in front of the customer.
    void serveThePlate();
    // Copies the player's pancake, syrup and pieces onto the served plate (see kServedPancakeSpot).
    void copyThePlayersPancake(engine::GameObject* servedSyrup, engine::GameObject* servedTopping);
    void cue(KitchenCue moment);
    std::vector<std::function<void(KitchenCue)>> cueListeners;
    engine::Transform* cameraTransform() const;
    // The app's preferences; nullptr, with an error naming the fix, when the runtime has none.
    engine::Preferences* preferencesOrNull();

    bool canReturnSweeter = false;
    std::int32_t NumberOfCorrectItems = 0;
    std::int32_t CoinsValue = 0;
    std::int32_t EarnedCoins = 0;
    engine::Ref<engine::GameObject> plateofpancake;

public:
    // Coins, payout and diner upgrade.
    // This customer's payout as PayoutTuning sets it: 50, 75 or 100 for one, two or three right items, +50
    // for a special syrup, +50 for a special topping, -50 for hot sauce, never below 0; a VIP pays double.
    // EnableCollectCanvas shows it and the triple button's promise of three times it; the collect path pays
    // it and counts the customer, the triple path pays three times it and does not count. The third counted
    // payout shows the upgrade panel instead of calling the next customer. Balances stop at the 32-bit
    // limits.
    static constexpr const char* kStoreSceneName = "StoreScene";
    // Shows the triple button's promise ("Triple: 300").
    engine::Ref<engine::Text> TripleCoinsText;
    // The triple button, hidden for a payout of 0: three times nothing is not worth an advertisement.
    engine::Ref<engine::GameObject> TripleButton;
    // The payout screen's buttons, locked from the press that pays until the next payout screen, so a
    // second tap while the screen fades cannot pay or call the next customer again.
    engine::Ref<engine::CanvasGroup> CollectButtons;

    void DisableCollectCanvas();
    // The triple button: a rewarded advertisement for TripleCash; when none is ready the screen stays.
    void OnClickCollectAdsButton();
    // The TripleCash reward: three times the payout, the screen hidden, the next customer at once.
    void TripleCashCallback();
    // Adds the payout (tripled when asked), shows and saves the balance, refreshes the shop's buttons.
    void UpdateCoinsNumber(bool earnTripleValue);
    // One more paid customer in the record, saved.
    void UpdateNumberOfInitialCustomers();
    // The upgrade panel over the counter; the claim button opens the store scene.
    void UpgradeDiner();
    void CheckForDinerUpgrade();
    // A soft haptic, then the store scene.
    void Onclick_StoreButton();
    void Onclick_ClaimUpgradeButton();
    void PlayHapticBtnEffect();
    // What this customer pays now: doubled for a VIP, tripled when asked, within the 32-bit range.
    std::int32_t CustomerPayout(bool earnTripleValue) const;

    // Tests set the verdict count the judgement would leave.
    friend struct PayoutTestAccess;
};

}  // namespace game
