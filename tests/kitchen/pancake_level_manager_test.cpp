/*
 * Runs the kitchen controller inside a complete built scene and checks what a player would see:
 * visible panels, camera poses, saved bytes, haptics and log lines. Each test calls load(), which
 * builds the scene through build() and fetches the controller into manager_, then triggers one
 * action and steps simulated time. Files or folders a test needs at start must be written before
 * load(), because the controller reads them while starting. Timed sequences are checked just
 * before and just after an event, with stepTo() measuring from the moment the action began.
 */
#include "kitchen/pancake_level_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "customers/customers_manager.hpp"
#include "kitchen/camera_poses.hpp"
#include "platform/render/animator.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progress/save_manager.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/scene_test.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::HapticEffect;
using engine::Vec3;

// The record a first start is expected to save. Its list lengths matter as much as its switches,
// because tests compare the whole JSON text, so a list of another length fails even when each
// entry is false.
SaveObject initialRecord() {
    SaveObject record;
    record.Tables.assign(4, false);
    record.CurrentlyUsedTables.assign(4, false);
    record.Decorations.assign(6, false);
    record.Floors.assign(4, false);
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

// Binary mode keeps the bytes as they are on disk, without newline translation. A file that cannot
// be opened yields an empty string, so a comparison with a record's JSON then fails instead of
// throwing.
std::string fileBytes() {
    std::ifstream in(SaveManager::FilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A quaternion and its negation describe the same rotation, hence the absolute value. The dot
// product is the cosine of half the angle between the two, so 0.99999 admits a difference of about
// half a degree.
bool sameRotation(const engine::Quat& a, const Vec3& euler) {
    return std::abs(glm::dot(a, engine::eulerToQuat(euler))) > 0.99999f;
}

// Compares each axis on its own, so a failure shows which one is off, and the label tells which
// moment of a timeline it belongs to. The tolerance absorbs float rounding at the end of a camera
// move.
void expectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Tests name just the option they change, as in {.vipFirst = true}. A test that reads
// SFXManager::Instance must set withSoundManager, since build() creates no sound manager
// otherwise.
struct KitchenOptions {
    bool vipFirst = false;
    bool withSoundManager = false;
};

// A small kitchen: the controller with its canvases, camera, pan and plates, a line of three customers,
// the two save holders, the haptics manager and, when asked, the sound manager.
class PancakeLevelManagerTest : public engine::testing::SceneTest<testing::GameHarness> {
protected:
    // The callback takes its own copy of the options, so it holds nothing that ends with this
    // call. A scene reload replaces the controller, after which manager_ has to be fetched again
    // from Instance.
    void load(KitchenOptions options = {}) {
        harness_.load([=, this](engine::Scene& scene) { build(scene, options); }, "KitchenScene", 0);
        manager_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(manager_, nullptr);
    }

    // Creates the objects and then wires them into the controller by hand. The starting visibility
    // set here is part of the tests: an object that a test expects to appear starts hidden or is
    // hidden by the test first.
    void build(engine::Scene& scene, KitchenOptions options) {
        engine::GameObject& saves = scene.createObject("Saves");
        SaveTest& kitchenSave = saves.addComponent<SaveTest>(initialRecord());
        SaveTest& storeSave = scene.createObject("StoreSave").addComponent<SaveTest>(initialRecord());
        scene.createObject("HapticsManager").addComponent<HapticsManager>();
        if (options.withSoundManager) {
            SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
            sfx.SaveTest = kitchenSave;
            sfx.AudioSource = harness_.audio->createSource();
            sfx.MusicAudioSource = harness_.audio->createSource();
            for (int i = 0; i < 11; ++i) {
                // The clips are equal in sound and differ by name and position in the list, so a
                // test identifies the one being played by comparing it with an entry of
                // AudioClips2.
                sfx.AudioClips2.push_back(engine::AudioClip::fromFloat("clip" + std::to_string(i),
                                                                       std::vector<float>(44100, 0.1f)));
            }
        }

        PancakeLevelManager& m =
            scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        m.SaveTest = kitchenSave;
        m.StoreSaveTest = storeSave;
        engine::GameObject& camera = scene.createObject("Camera");
        camera.transform().setPosition(CameraPoses::CounterPosition);
        camera.transform().setEulerAngles(CameraPoses::CounterRotation);
        m.Camera = camera.addComponent<engine::Camera>();
        const auto object = [&](const char* name, bool active = true) {
            engine::GameObject& o = scene.createObject(name);
            o.setActive(active);
            return engine::Ref<engine::GameObject>(o);
        };
        m.Scene1 = object("Scene1");
        m.Scene2 = object("Scene2", false);
        m.CustomerScene = object("CustomerScene");
        m.OrderCanvas = object("OrderCanvas");
        // Exactly one of the two customer panels starts visible, matching the kind of customer
        // that build() puts at the head of the line.
        m.NormalCustomerCanvas = object("NormalCustomerCanvas", !options.vipFirst);
        m.VipCustomerCanvas = object("VipCustomerCanvas", options.vipFirst);
        m.StoreCanvas = object("StoreCanvas");
        m.ResultCanvas = object("ResultCanvas", false);
        m.OrderNoteCanvas = object("OrderNoteCanvas", false);
        m.SyrupStage = object("SyrupStage", false);
        m.SweetsStage = object("SweetsStage", false);
        m.Pan = object("Pan", false);
        m.CandelLight = object("CandelLight", false);
        // These two markers stand at spots that differ from each other and from the camera's
        // start, so reaching them in the carry test proves that their positions were used.
        m.CameraNewPos = object("CameraNewPos");
        m.CameraNewPos->transform().setPosition({33.0f, 1.2f, 2.5f});
        m.PanNewPos = object("PanNewPos");
        m.PanNewPos->transform().setPosition({33.5f, 0.3f, 0.5f});
        // The uneven scale of 2, 1, 2 makes a restored plate distinguishable from one reset to a
        // plain scale of 1. The controller copies these values into PlatesPos at start.
        for (const char* name : {"PlateA", "PlateB"}) {
            engine::Ref<engine::GameObject> plate = object(name);
            plate->transform().setLocalScale({2.0f, 1.0f, 2.0f});
            m.Plates.push_back(plate);
        }
        m.Coinstext = scene.createObject("Coinstext").addComponent<engine::Text>();
        m.ShopCurrencyText = scene.createObject("ShopCurrencyText").addComponent<engine::Text>();
        m.StarField = scene.createObject("StarField").addComponent<engine::ParticleSystem>();
        m.StarField->settings().playOnAwake = false;
        m.FlippingStateImage = scene.createObject("FlippingStateImage").addComponent<engine::UiImage>();
        // The next-customer test sets and reads the image's size through rectTransform(), so the
        // object needs this component.
        m.FlippingStateImage->gameObject().addComponent<engine::RectTransform>();

        // The builder captures nothing, so the controller can instantiate the template long after
        // build() has returned. Each instance gets its own ServedPlate child.
        m.PreparedOrderTemplate = {"PreparedOrder", [](engine::GameObject& root) {
                                       root.scene().createObject("ServedPlate", &root.transform());
                                   }};
        // The holder at x = 15.716 is itself an instance of the template. Serving adds another
        // instance beneath it, which is why tests look for a PreparedOrder inside PreparedOrder.
        engine::GameObject& prepared = scene.instantiate(m.PreparedOrderTemplate);
        prepared.transform().setPosition({15.716f, 0.0f, 0.0f});
        m.PreparedOrder = prepared;

        CustomersManager& line = scene.createObject("CustomersManager").addComponent<CustomersManager>();
        // Each figure starts exactly on its queue place. At most the first one carries the VIP
        // tag, so a single turnover of the line is enough to make CheckVipCustomer() false.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& place = scene.createObject("Place" + std::to_string(i));
            place.transform().setPosition({static_cast<float>(i), 0.0f, -2.0f});
            line.QueuePositions.emplace_back(place);
            engine::GameObject& figure = scene.createObject("Customer" + std::to_string(i));
            figure.transform().setPosition(place.transform().position());
            if (i == 0 && options.vipFirst) {
                figure.setTag(CustomersManager::kVipTag);
            }
            line.CustomerAnimators.emplace_back(figure.addComponent<engine::Animator>());
            line.Customers.emplace_back(figure);
        }
        line.ExitPos = object("ExitPos");
        line.ExitPos->transform().setPosition({8.0f, 0.0f, -5.0f});
        m.CustomersManager = line;
    }

    engine::Transform& camera() { return manager_->Camera->transform(); }
    // Returns the effects in the order they were played. Tests compare the complete list, so an
    // extra pulse fails them just as a missing one does.
    std::vector<HapticEffect> haptics() { return harness_.devices.haptics.effects(); }
    // Steps by what is left until the given second after from, so the overshoot of earlier steps
    // does not add up. With from = 2.0 and the clock at 6.9, stepTo(5.1, from) advances 0.2 s.
    // Targets within a test must therefore increase.
    void stepTo(double seconds, double from) {
        harness_.stepSeconds(seconds - (harness_.time().time() - from));
    }

    // Not owned: the scene holds the controller, and this pointer is good until that scene is
    // replaced.
    PancakeLevelManager* manager_ = nullptr;
};

// Starts with no save folder at all. That path creates the folder and the file quietly, while an
// existing folder without a file also logs a message, as a later test checks.
TEST_F(PancakeLevelManagerTest, FirstStartWithoutTheFolderWritesOneFileFromTheInitialRecord) {
    load();
    const fs::path folder = SaveManager::FolderPath();
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    EXPECT_EQ(fileBytes(), ToJson(initialRecord()));
    EXPECT_FALSE(harness_.log().contains("File doen't exit !"));
}

TEST_F(PancakeLevelManagerTest, ASecondControllerFindsTheFolderWritesNothingAndRemovesItself) {
    load();
    // With the file gone and the folder kept, any write by the second controller would bring the
    // file back and be noticed.
    fs::remove(SaveManager::FilePath());
    engine::GameObject& second = harness_.scene().createObject("SecondController");
    PancakeLevelManager& extra = second.addComponent<PancakeLevelManager>();
    extra.SaveTest = manager_->SaveTest;
    harness_.step();
    EXPECT_FALSE(fs::exists(SaveManager::FilePath()));
    EXPECT_EQ(PancakeLevelManager::Instance.get(), manager_);
    EXPECT_EQ(harness_.scene().find("SecondController", true), nullptr);
}

TEST_F(PancakeLevelManagerTest, FolderWithoutFileLogsAndWritesTheFirstStartRecord) {
    // The folder has to exist before load(), otherwise the controller would take the quiet
    // first-start path and log nothing.
    fs::create_directories(SaveManager::FolderPath());
    load({.withSoundManager = true});
    EXPECT_TRUE(harness_.log().contains("File doen't exit !"));
    EXPECT_EQ(fileBytes(), ToJson(initialRecord())) << "switches on and full-length lists, not a new record";
}

// Music is off and effects are on in the saved record, so mixing up the two switches would fail.
// Comparing the bytes afterwards shows that starting leaves the stored record unchanged.
TEST_F(PancakeLevelManagerTest, StartShowsTheSavedBalanceAndAppliesTheSoundSwitches) {
    SaveObject saved = initialRecord();
    saved.PlayerCurrency = 275;
    saved.CanPlayMusic = false;
    SaveManager::save(saved);
    load({.withSoundManager = true});
    EXPECT_EQ(manager_->Coinstext->text(), "275");
    EXPECT_EQ(manager_->ShopCurrencyText->text(), "275");
    EXPECT_FALSE(SFXManager::Instance->MusicAudioSource.isPlaying());
    EXPECT_TRUE(SFXManager::Instance->CanPlaySFX);
    EXPECT_EQ(fileBytes(), ToJson(saved));
    EXPECT_EQ(manager_->PlatesPos, (std::vector<Vec3>{{2, 1, 2}, {2, 1, 2}}));
    EXPECT_EQ(manager_->currentState, PancakeLevelManager::State::FillingState);
}

// The request travels through a stored preference, since the controller that receives it belongs
// to the newly loaded scene. It must be cleared once used, or the plain reload that follows would
// open the store again.
TEST_F(PancakeLevelManagerTest, ReloadToStoreOpensTheStorePartOnceAndIsCleared) {
    load();
    manager_->ReloadScene(true);
    EXPECT_EQ(harness_.preferences->getInt("ReloadToStore", 0), 1);
    harness_.step();
    // The step carried out the reload, so the old pointer refers to a controller of the previous
    // scene.
    manager_ = PancakeLevelManager::Instance.get();
    EXPECT_FALSE(visible("Scene1"));
    EXPECT_TRUE(visible("Scene2"));
    // The fallback of -1 differs from the expected 0, so this passes when a zero is really stored
    // and not when the key is missing.
    EXPECT_EQ(harness_.preferences->getInt("ReloadToStore", -1), 0);

    manager_->ReloadScene(false);
    harness_.step();
    EXPECT_TRUE(visible("Scene1"));
    EXPECT_FALSE(visible("Scene2"));
}

TEST_F(PancakeLevelManagerTest, CookButtonTakesTheCameraToTheKitchen) {
    load();
    manager_->Onclick_CookBtn();
    EXPECT_EQ(haptics(), (std::vector<HapticEffect>{HapticEffect::SoftImpact}));
    EXPECT_FALSE(visible("NormalCustomerCanvas"));
    EXPECT_FALSE(visible("StoreCanvas"));
    EXPECT_FALSE(visible("OrderCanvas"));
    // Filling starts when the move ends and turns the camera from the next frame on.
    harness_.stepSeconds(0.25);
    expectNear(camera().position(), {35.0f, CameraPoses::CounterPosition.y, CameraPoses::CounterPosition.z},
               "kitchen entry");
    EXPECT_TRUE(sameRotation(camera().rotation(), CameraPoses::CounterRotation));
}

// Waits four times as long as the ordinary cook test before checking the camera, so a move that
// merely starts late would be caught as well.
TEST_F(PancakeLevelManagerTest, VipCookPressGivesOnlyTheHaptic) {
    load({.vipFirst = true});
    manager_->Onclick_CookBtn();
    harness_.stepSeconds(1.0);
    EXPECT_EQ(haptics(), (std::vector<HapticEffect>{HapticEffect::SoftImpact}));
    expectNear(camera().position(), CameraPoses::CounterPosition, "stays at the counter");
    EXPECT_TRUE(visible("VipCustomerCanvas"));
    EXPECT_TRUE(visible("StoreCanvas"));
    EXPECT_TRUE(visible("OrderCanvas"));
}

TEST_F(PancakeLevelManagerTest, RefusingAVipCallsTheNextCustomerAndShowsTheNewPanelFiveSecondsLater) {
    load({.vipFirst = true});
    // Created after load(), so the write made by the first start is not counted against the
    // refusal.
    testing::SaveWriteCounter saves(SaveManager::FolderPath());
    const auto state = manager_->currentState;
    const double start = harness_.time().time();

    manager_->OnClick_NoThanksButtons();
    EXPECT_EQ(haptics(), (std::vector<HapticEffect>{HapticEffect::SoftImpact}));
    EXPECT_FALSE(manager_->CustomersManager->CheckVipCustomer()) << "the line turned over at once";
    EXPECT_FALSE(visible("VipCustomerCanvas"));
    EXPECT_FALSE(visible("StoreCanvas"));
    EXPECT_FALSE(visible("OrderCanvas"));

    // The checks at 4.9 s and 5.1 s enclose the five-second wait. The line has already turned over
    // by then, so the panel that appears is the one for an ordinary customer.
    stepTo(4.9, start);
    EXPECT_FALSE(visible("OrderCanvas"));
    EXPECT_FALSE(visible("NormalCustomerCanvas"));
    stepTo(5.1, start);
    EXPECT_TRUE(visible("OrderCanvas"));
    EXPECT_TRUE(visible("NormalCustomerCanvas"));
    EXPECT_TRUE(visible("StoreCanvas"));
    EXPECT_FALSE(visible("VipCustomerCanvas"));
    EXPECT_EQ(saves.saves(), 0) << "nothing saved";
    EXPECT_EQ(manager_->currentState, state);
}

// Follows one task through its stages: the customer scene returns at about 1.5 s, the camera
// leaves after 3.45 s and arrives by 3.74 s, the plate is served near 3.76 s, and its slide has
// ended by 4.7 s. The starting state is set by hand to what the kitchen would leave behind.
TEST_F(PancakeLevelManagerTest, ReturnToTheCounterTimeline) {
    load({.withSoundManager = true});
    manager_->CustomerScene->setActive(false);
    camera().setPosition(CameraPoses::ToppingPosition);
    camera().setEulerAngles(CameraPoses::ToppingRotation);
    // Shrinking the plates to nothing first makes the later check meaningful, because they already
    // had the expected scale when the scene was built.
    for (const auto& plate : manager_->Plates) {
        plate->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    }
    const double start = harness_.time().time();
    manager_->startTask(manager_->ReturnToCustomer());

    stepTo(1.45, start);
    EXPECT_FALSE(visible("CustomerScene"));
    stepTo(1.55, start);
    EXPECT_TRUE(visible("CustomerScene"));

    stepTo(3.45, start);
    expectNear(camera().position(), CameraPoses::ToppingPosition, "still in the kitchen");
    stepTo(3.6, start);
    EXPECT_LT(camera().position().x, CameraPoses::ToppingPosition.x) << "on its way to the counter";
    stepTo(3.74, start);
    expectNear(camera().position(), CameraPoses::CounterPosition, "at the counter");
    EXPECT_TRUE(sameRotation(camera().rotation(), CameraPoses::CounterRotation));
    EXPECT_EQ(harness_.scene().find("PreparedOrder/PreparedOrder"), nullptr);

    stepTo(3.8, start);
    const engine::Transform* served = manager_->PreparedOrder->transform().find("PreparedOrder");
    // Stops the test here when no plate was served, because the lines below dereference the
    // pointer.
    ASSERT_NE(served, nullptr) << "the served plate appears at about 3.76 s";
    EXPECT_NEAR(served->localScale().x, 0.5f, 1e-6f);
    EXPECT_TRUE(SFXManager::Instance->AudioSource.clip().sameAs(SFXManager::Instance->AudioClips2[1]));
    EXPECT_TRUE(SFXManager::Instance->AudioSource.isPlaying());
    for (const auto& plate : manager_->Plates) {
        expectNear(plate->transform().localScale(), {2.0f, 1.0f, 2.0f}, "plates back to their scale");
    }

    stepTo(4.7, start);
    expectNear(served->localPosition(), {-14.916f, 0.029f, 0.294f}, "slid 2 along x");
    // The holder stands at x = 15.716, so a local x of -14.916 puts the plate at 0.8 in the world.
    expectNear(served->position(), {0.8f, 0.029f, 0.294f}, "in front of the customer");
}

TEST_F(PancakeLevelManagerTest, ResetTwiceLooksLikeOnce) {
    load();
    // Starting from false gives the first Reset() something to change. The second one shows that
    // the call does not toggle the flag.
    manager_->CanAddSyrup = false;
    manager_->Reset();
    EXPECT_TRUE(manager_->CanAddSyrup);
    manager_->Reset();
    EXPECT_TRUE(manager_->CanAddSyrup);
}

// Begins from a finished order, with result panel, syrup stage, stretched image and served plate
// all present, so that each piece of the clean-up has something to remove.
TEST_F(PancakeLevelManagerTest, NextCustomerTurnsTheLineOverAndBringsTheNewOrderThreeSecondsLater) {
    load();
    manager_->ResultCanvas->setActive(true);
    manager_->SyrupStage->setActive(true);
    manager_->FlippingStateImage->rectTransform()->setSizeDelta({120.0f, 120.0f});
    manager_->DisableCustomerCanvas();
    manager_->OrderCanvas->setActive(false);
    manager_->startTask(manager_->ReturnToCustomer());
    // Four seconds take the return past the moment when the plate is served, near 3.76 s.
    harness_.stepSeconds(4.0);
    ASSERT_NE(manager_->PreparedOrder->transform().find("PreparedOrder"), nullptr);
    // The log is compared as a complete list below, so messages from loading and serving must be
    // gone first.
    harness_.log().clear();
    engine::GameObject* head = manager_->CustomersManager->Customers.front().get();

    const double start = harness_.time().time();
    manager_->NextCustomer();
    EXPECT_FALSE(visible("SyrupStage"));
    // Both texts are present before any time has passed: the task runs up to its first wait within
    // the call itself.
    EXPECT_EQ(harness_.log().texts(), (std::vector<std::string>{"NextCustomer", "NextCustomerCorotinue"}));
    stepTo(0.95, start);
    EXPECT_EQ(manager_->CustomersManager->Customers.front().get(), head);
    stepTo(1.05, start);
    // The pointer to the former head is compared and not dereferenced, so the check holds whatever
    // happened to that customer.
    EXPECT_NE(manager_->CustomersManager->Customers.front().get(), head);
    EXPECT_EQ(harness_.log().texts(),
              (std::vector<std::string>{"NextCustomer", "NextCustomerCorotinue", "NextCustomerCorotinue 1f",
                                        "NextCustomerCorotinue NextCustomer()",
                                        "NextCustomerCorotinue Before Destroy"}));
    EXPECT_FALSE(visible("ResultCanvas"));
    EXPECT_EQ(manager_->FlippingStateImage->rectTransform()->sizeDelta(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(manager_->PreparedOrder->transform().find("PreparedOrder"), nullptr) << "served plate gone";

    // Two seconds separate the turnover from the new order. The canvas was hidden by hand above,
    // so its return here comes from this task.
    stepTo(2.95, start);
    EXPECT_FALSE(visible("OrderCanvas"));
    stepTo(3.05, start);
    EXPECT_TRUE(visible("OrderCanvas"));
    EXPECT_TRUE(visible("NormalCustomerCanvas"));
    EXPECT_TRUE(visible("StoreCanvas"));
}

// The second task starts from the pose the first one reached, so the order matters. The filling
// move changes depth and tilt and must leave x at 35, where the cook button brings the camera.
TEST_F(PancakeLevelManagerTest, KitchenCameraTasksReachTheirPoses) {
    load();
    camera().setPosition({35.0f, CameraPoses::CounterPosition.y, CameraPoses::CounterPosition.z});
    manager_->startTask(manager_->FillingstateCameraMovement());
    EXPECT_FALSE(visible("CustomerScene"));
    harness_.stepSeconds(0.55);
    EXPECT_NEAR(camera().position().z, CameraPoses::FillingZ, 1e-4f);
    EXPECT_NEAR(camera().position().x, 35.0f, 1e-4f);
    EXPECT_TRUE(sameRotation(camera().rotation(), CameraPoses::FillingRotation));

    manager_->startTask(manager_->ReturnCameraToInitialPos());
    harness_.stepSeconds(0.55);
    EXPECT_NEAR(camera().position().z, CameraPoses::FlippingZ, 1e-4f);
    EXPECT_TRUE(sameRotation(camera().rotation(), CameraPoses::FlippingRotation));
}

TEST_F(PancakeLevelManagerTest, CarryToThePlateThenTheToppingView) {
    load({.withSoundManager = true});
    // Both objects are hidden by build() and shown here, and the volume is lowered to 0.1, so that
    // hiding them and returning to full volume are real changes.
    manager_->Pan->setActive(true);
    manager_->CandelLight->setActive(true);
    SFXManager::Instance->SetAudioVolume(0.1f);
    const double start = harness_.time().time();
    manager_->startTask(manager_->MoveToPlate());

    stepTo(1.02, start);
    expectNear(camera().position(), manager_->CameraNewPos->transform().position(), "plate view");
    expectNear(manager_->Pan->transform().position(), manager_->PanNewPos->transform().position(),
               "pan moved");
    // The pan vanishes between 1.88 s and 1.95 s, and the order note follows as a separate step
    // before 2.2 s. Merging the two would fail the check at 1.95 s.
    stepTo(1.88, start);
    EXPECT_TRUE(visible("Pan"));
    stepTo(1.95, start);
    EXPECT_FALSE(visible("Pan"));
    EXPECT_FALSE(visible("CandelLight"));
    EXPECT_FLOAT_EQ(SFXManager::Instance->AudioSource.volume(), 1.0f);
    EXPECT_FALSE(visible("OrderNoteCanvas"));
    stepTo(2.2, start);
    EXPECT_TRUE(visible("OrderNoteCanvas"));
    stepTo(2.5, start);
    expectNear(camera().position(), CameraPoses::ToppingPosition, "topping view");
    EXPECT_TRUE(sameRotation(camera().rotation(), CameraPoses::ToppingRotation));
}

}  // namespace
}  // namespace game
