/*
 * Takes the game from one customer to the next through timed tasks that move the camera, pan and
 * plate and switch canvases on and off. The cook button starts the move to the kitchen, whose end
 * opens the filling stage. Later MoveToPlate() opens the syrup stage and brings the pancake to the
 * plate, and ReturnToCustomer() serves, judges and leads to the payout. NextCustomer() then clears
 * up and draws a new order. The tasks keep time by fixed waits, not by the ends of the tweens, so
 * a changed duration has to be checked against the waits around it.
 */
#include "kitchen/pancake_level_manager.hpp"

#include "customers/customers_manager.hpp"
#include "kitchen/camera_poses.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/show.hpp"
#include "platform/runtime/runtime.hpp"
#include "progress/save_manager.hpp"
#include "services/device_access.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"

namespace game {
namespace {

// The served plate, relative to PreparedOrder: it slides in along x to stop in front of the customer.
constexpr engine::Vec3 kServedPlatePosition{-16.916f, 0.029f, 0.294f};
constexpr engine::Vec3 kServedPlateScale{0.5f, 0.5f, 0.5f};
constexpr float kServedPlateSlide = 2.0f;
constexpr float kServedPlateSlideSeconds = 0.8f;

constexpr engine::Vec3 kPanTipRotation{40.0f, 0.0f, 0.0f};
// The pancake slides off the tipped pan onto the plate, turning in the pan's frame.
constexpr engine::Vec3 kPancakeOnPlateRotation{-50.963f, 0.001f, 180.0f};
// Equal to the wait in MoveToPlate() that follows the start of the slide; a longer slide would
// still be running when the pancake changes parent.
constexpr float kPancakeSlideSeconds = 0.4f;
constexpr float kPancakeTurnSeconds = 0.3f;
constexpr int kServedPlateSound = 1;

void softHaptic() {
    if (HapticsManager* haptics = HapticsManager::Instance.get()) {
        haptics->HapticPulse(engine::HapticEffect::SoftImpact);
    }
}

}  // namespace

void PancakeLevelManager::awake() {
    // The first controller claims Instance, through which the other classes reach it; a later one
    // destroys its own object.
    if (!Instance) {
        Instance = this;
    } else {
        gameObject().destroy();
    }
    registerOperation("DisableCollectCanvas", [this] { DisableCollectCanvas(); });
    registerOperation("NextCustomer", [this] { NextCustomer(); });
    // First start: the file is made from the scene's initial record before anyone loads it.
    if (SaveManager::IsFirstStart()) {
        if (SaveTest) {
            SaveTest->Save();
        }
        if (StoreSaveTest) {
            StoreSaveTest->Save();
        }
    }
}

void PancakeLevelManager::start() {
    // A request left by ReloadScene(true): the value 1 opens Scene2 in place of Scene1. It goes
    // back to 0 at once, so the next start opens as usual.
    if (engine::Preferences* preferences = preferencesOrNull();
        preferences && preferences->getInt(kReloadToStoreKey, 0) == 1) {
        show(Scene1, false);
        show(Scene2, true);
        preferences->setInt(kReloadToStoreKey, 0);
    }
    if (SaveTest) {
        SaveTest->Load();
    }
    // Has to follow Load(), because it reads the balance from the loaded record.
    LoadConisNumber();
    if (OrderManager) {
        OrderManager->GenerateRandomOrder();
    }
    if (PancakeMaterial) {
        color = PancakeMaterial->color;
    }
    // PlatesPos holds scales, which ReturnToCustomer() puts back. An empty slot still adds an
    // entry of 1, so both lists match index by index.
    for (const auto& plate : Plates) {
        PlatesPos.push_back(plate ? plate->transform().localScale() : engine::Vec3(1.0f));
    }
}

void PancakeLevelManager::AddCueListener(std::function<void(KitchenCue)> listener) {
    // cue() calls its listeners without a test, and calling an empty std::function throws, so an
    // empty one is turned away here.
    if (listener) {
        cueListeners.push_back(std::move(listener));
    }
}

void PancakeLevelManager::cue(KitchenCue moment) {
    // Listeners run at once, in the order they were added. One must not add another from inside
    // its call: the vector could reallocate under this loop.
    for (const auto& listener : cueListeners) {
        listener(moment);
    }
}

void PancakeLevelManager::Onclick_CookBtn() {
    softHaptic();
    // The tap is felt either way, but this button does not take a VIP customer's order to the
    // kitchen.
    if (CustomersManager && CustomersManager->CheckVipCustomer()) {
        return;
    }
    MoveToKitchen();
}

void PancakeLevelManager::MoveToKitchen() {
    if (engine::Transform* camera = cameraTransform()) {
        // Filling opens when the camera arrives, while the canvases below are hidden as it sets
        // off. The callback holds a Ref and tests it, as the controller may be destroyed during
        // the move.
        runtime()
            .tweens()
            .moveAxis(*camera, 0, CameraPoses::KitchenEntryX, CameraPoses::KitchenEntrySeconds)
            .onComplete([self = engine::Ref<PancakeLevelManager>(this)] {
                if (self) {
                    self->StartFillingState();
                }
            });
    }
    DisableCustomerCanvas();
    show(OrderCanvas, false);
}

void PancakeLevelManager::DisableCustomerCanvas() {
    show(VipCustomerCanvas, false);
    show(NormalCustomerCanvas, false);
    show(StoreCanvas, false);
}

void PancakeLevelManager::EnableCustomerCanvas() {
    show(StoreCanvas, true);
    // Asks about the customer who is current now, so the line has to be turned over before this is
    // called.
    if (CustomersManager && CustomersManager->CheckVipCustomer()) {
        show(VipCustomerCanvas, true);
        if (StarField) {
            StarField->play();
        }
    } else {
        show(NormalCustomerCanvas, true);
    }
}

void PancakeLevelManager::NextCustomer() {
    engine::Log::info("NextCustomer");
    // The task waits a second before it turns the line over, while the stages below are hidden
    // right away.
    startTask(NextCustomerCorotinue());
    show(SyrupStage, false);
    show(SweetsStage, false);
    // Bottles and shakers are both looked for under both stages, so an item is relocked whichever
    // stage holds it.
    for (const auto& stage : {SyrupStage, SweetsStage}) {
        if (!stage) {
            continue;
        }
        for (Syrup* bottle : stage->getComponentsInChildren<Syrup>(true)) {
            bottle->Relock();
        }
        for (Sweeter* shaker : stage->getComponentsInChildren<Sweeter>(true)) {
            shaker->Relock();
        }
    }
}

void PancakeLevelManager::OnClick_NoThanksButtons() {
    softHaptic();
    startTask(NoThanksButton());
}

// Clears the toppings, the drops and the pancake for the next round. It runs after a plate is
// served and again when the line turns over, so it must bear being run twice for one customer.
void PancakeLevelManager::Reset() {
    CanAddSyrup = true;
    if (CurrentSweeter) {
        CurrentSweeter->ClearChildren();
    }
    DestroyFluids();
    ResetPancake();
}

void PancakeLevelManager::ReloadScene(bool isReloadToStore) {
    // The new scene's controller starts with fresh members, so the choice crosses the reload as a
    // preference that start() reads.
    if (isReloadToStore) {
        if (engine::Preferences* preferences = preferencesOrNull()) {
            preferences->setInt(kReloadToStoreKey, 1);
        }
    }
    runtime().sceneManager().reloadScene();
}

engine::Task PancakeLevelManager::FillingstateCameraMovement() {
    if (engine::Transform* camera = cameraTransform()) {
        runtime().tweens().rotate(*camera, CameraPoses::FillingRotation, CameraPoses::StageViewSeconds);
        runtime().tweens().moveAxis(*camera, 2, CameraPoses::FillingZ, CameraPoses::StageViewSeconds);
    }
    show(CustomerScene, false);
    // A fixed second, not tied to StageViewSeconds; if that grows beyond 1, whoever awaits this
    // task goes on before the camera has arrived.
    co_await engine::waitSeconds(1.0);
}

// Brings the camera to the flipping view, not to the counter; ReturnToCustomer() does the latter.
engine::Task PancakeLevelManager::ReturnCameraToInitialPos() {
    if (engine::Transform* camera = cameraTransform()) {
        runtime().tweens().rotate(*camera, CameraPoses::FlippingRotation, CameraPoses::StageViewSeconds);
        runtime().tweens().moveAxis(*camera, 2, CameraPoses::FlippingZ, CameraPoses::StageViewSeconds);
    }
    co_await engine::waitSeconds(1.0);
}

// Camera and pan set off at 0 s and the pan starts to tip at 1.0 s. The pancake slides from 1.5 s,
// with the tip half done, and at 1.9 s it joins the plate and the pan is hidden, 0.1 s before the
// tip would end.
engine::Task PancakeLevelManager::MoveToPlate() {
    engine::Tweens& tweens = runtime().tweens();
    StartSyrupState();
    if (engine::Transform* camera = cameraTransform(); camera && CameraNewPos) {
        tweens.move(*camera, CameraNewPos->transform().position(), CameraPoses::PlateSeconds);
    }
    // The pancake rides in the pan from here.
    if (pancake && Pan) {
        pancake->transform().setParent(&Pan->transform(), true);
    }
    if (Pan && PanNewPos) {
        tweens.move(Pan->transform(), PanNewPos->transform().position(), 1.0f);
    }
    co_await engine::waitSeconds(1.0);

    if (Pan) {
        tweens.rotate(Pan->transform(), kPanTipRotation, 1.0f);
    }
    co_await engine::waitSeconds(0.5);

    if (pancake && PancakeNewPos) {
        tweens.move(pancake->transform(), PancakeNewPos->transform().position(), kPancakeSlideSeconds);
        tweens.rotateLocal(pancake->transform(), kPancakeOnPlateRotation, kPancakeTurnSeconds);
    }
    co_await engine::waitSeconds(0.4);

    show(CandelLight, false);
    if (WhiteSmoke) {
        WhiteSmoke->stop();
    }
    // Must come before the pan is hidden, or the pancake would vanish along with its parent.
    if (pancake && Plate) {
        pancake->transform().setParent(&Plate->transform(), true);
    }
    show(Pan, false);
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->StopSoundEffect();
        // The flip turns the volume down to Pancake::kFlipVolume, 0.1, and does not restore it;
        // without this, later sounds could stay that quiet.
        sfx->SetAudioVolume(1.0f);
    }
    // Started as a task of its own and not awaited, so MoveToPlate() ends here while the camera
    // travels on.
    startTask(MoveCamera());
}

engine::Task PancakeLevelManager::MoveCamera() {
    if (engine::Transform* camera = cameraTransform()) {
        runtime().tweens().move(*camera, CameraPoses::ToppingPosition, CameraPoses::StageViewSeconds);
        runtime().tweens().rotate(*camera, CameraPoses::ToppingRotation, CameraPoses::StageViewSeconds);
    }
    co_await engine::waitSeconds(0.2);
    show(OrderNoteCanvas, true);
}

// The customer scene shows again at 1.5 s, the camera leaves at 3.5 s, the plate is served and
// judged at 3.76 s, and the payout or its skipping follows 3 s later.
engine::Task PancakeLevelManager::ReturnToCustomer() {
    co_await engine::waitSeconds(1.5);
    show(CustomerScene, true);
    co_await engine::waitSeconds(2.0);

    if (engine::Transform* camera = cameraTransform()) {
        runtime().tweens().move(*camera, CameraPoses::CounterPosition, CameraPoses::CounterSeconds);
        runtime().tweens().rotate(*camera, CameraPoses::CounterRotation, CameraPoses::CounterSeconds);
    }
    co_await engine::waitSeconds(0.26);

    for (std::size_t i = 0; i < Plates.size() && i < PlatesPos.size(); ++i) {
        if (Plates[i]) {
            Plates[i]->transform().setLocalScale(PlatesPos[i]);
        }
    }
    // The plate is served before Reset() clears the kitchen, and PlateJudged is cued after
    // CheckResult(), so listeners find the verdict ready.
    serveThePlate();
    PrepareCustomerOrder();
    if (SFXManager* sfx = SFXManager::Instance.get()) {
        sfx->PlaySoundEffect(kServedPlateSound);
    }
    Reset();
    CheckResult();
    ShowResultCanvas();
    cue(KitchenCue::PlateJudged);
    co_await engine::waitSeconds(3.0);

    // A plate with nothing right pays nothing and skips the payout screen.
    if (NumberOfCorrectItems <= 0) {
        // Set to 0 first, so that no amount from an earlier plate still stands when the collect
        // handler runs.
        EarnedCoins = 0;
        OnClickCollectButton(false);
    } else {
        EnableCollectCanvas();
    }
}

// The line turns over after 1 s and the new order appears at 3 s, which leaves the next customer 2
// s to step up. The line has to turn before EnableCustomerCanvas(), which picks the canvas by the
// current customer.
engine::Task PancakeLevelManager::NextCustomerCorotinue() {
    engine::Log::info("NextCustomerCorotinue");
    co_await engine::waitSeconds(1.0);

    engine::Log::info("NextCustomerCorotinue 1f");
    if (CustomersManager) {
        CustomersManager->NextCustomer();
    }
    cue(KitchenCue::NextCustomer);
    engine::Log::info("NextCustomerCorotinue NextCustomer()");
    show(ResultCanvas, false);
    // The next verdicts grow from nothing.
    for (const auto& image : {FlippingStateImage, OrderFlippingImage, SyrupStateImage, OrderSyrupImage,
                              SweetsStateImage, OrderSweetsImage}) {
        if (engine::RectTransform* rect = image ? image->rectTransform() : nullptr) {
            rect->setSizeDelta({0.0f, 0.0f});
        }
    }
    engine::Log::info("NextCustomerCorotinue Before Destroy");
    // Ends the life of the plate that serveThePlate() made; the reference is empty if there was no
    // PreparedOrder to put one under.
    if (plateofpancake) {
        plateofpancake->destroy();
    }
    Reset();
    co_await engine::waitSeconds(2.0);

    // No wait separates showing the canvas from drawing the order, so the last customer's icons do
    // not linger on it.
    show(OrderCanvas, true);
    if (OrderManager) {
        OrderManager->GenerateRandomOrder();
    }
    EnableCustomerCanvas();
}

// The way past a refused customer: the line turns over at once, with no plate to remove and no
// Reset(). The new order appears after 2 + 3 = 5 s.
engine::Task PancakeLevelManager::NoThanksButton() {
    if (StarField) {
        StarField->stop();
    }
    if (CustomersManager) {
        CustomersManager->NextCustomer();
    }
    cue(KitchenCue::NextCustomer);
    DisableCustomerCanvas();
    show(OrderCanvas, false);
    co_await engine::waitSeconds(2.0);
    co_await engine::waitSeconds(3.0);

    show(OrderCanvas, true);
    EnableCustomerCanvas();
    if (OrderManager) {
        OrderManager->GenerateRandomOrder();
    }
}

void PancakeLevelManager::serveThePlate() {
    if (!PreparedOrder) {
        return;
    }
    // The new plate becomes a child of PreparedOrder, so the position, scale and angles below are
    // relative to it. plateofpancake keeps hold of it until the line turns over.
    engine::GameObject& plate = scene().instantiate(PreparedOrderTemplate, &PreparedOrder->transform());
    plate.transform().setLocalPosition(kServedPlatePosition);
    plate.transform().setLocalScale(kServedPlateScale);
    plate.transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    plateofpancake = plate;
    // The target is worked out from where the plate stands after its placing: from x = 10 it would
    // slide to 12. Measured any earlier, the plate would stop in the wrong spot.
    runtime().tweens().moveAxis(plate.transform(), 0, plate.transform().position().x + kServedPlateSlide,
                                kServedPlateSlideSeconds);
}

void PancakeLevelManager::LoadConisNumber() {
    // Without SaveTest the balance counts as 0, and both labels show that.
    CoinsValue = SaveTest ? SaveTest->SaveObject().PlayerCurrency : 0;
    for (const auto& label : {Coinstext, ShopCurrencyText}) {
        if (label) {
            label->setText(std::to_string(CoinsValue));
        }
    }
}

engine::Transform* PancakeLevelManager::cameraTransform() const {
    return Camera ? &Camera->transform() : nullptr;
}

// Null without a hub and also for a hub without preferences; only the second case logs an error.
// Callers take null as no request, so start() then leaves Scene1 and Scene2 as they are.
engine::Preferences* PancakeLevelManager::preferencesOrNull() {
    DeviceHub* hub = FindDeviceHub(runtime());
    if (hub && !hub->preferences()) {
        engine::Log::error(
            "The DeviceHub holds no preferences, so \"ReloadToStore\" is not kept; give the hub "
            "the app's Preferences");
    }
    return hub ? hub->preferences() : nullptr;
}

}  // namespace game
