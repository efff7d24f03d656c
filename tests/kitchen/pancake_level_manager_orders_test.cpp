/*
 * Checks how a finished plate is judged, how the result is shown and what is carried to the
 * customer. A test sets the order and the served names, then calls CheckResult, ShowResultCanvas
 * or PrepareCustomerOrder directly, or runs ReturnToCustomer as a task, and reads sprites, sizes,
 * effects and objects after stepping time. The order manager supplies the ordered kinds and their
 * icons; the bottle and the shaker supply the special flags that can change a verdict. Sound is
 * optional, since the popup's start depends on whether a served-plate sound is playing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kitchen/order_manager.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/mesh_shapes.hpp"
#include "platform/ui/rect_transform.hpp"
#include "services/haptics_manager.hpp"
#include "services/sfx_manager.hpp"
#include "tests/support/game_harness.hpp"

namespace game {
namespace {

using engine::HapticEffect;
using engine::Vec2;
using Syrups = OrderManager::SyrupOrder;
using Toppings = OrderManager::SweetsOrder;

// Sizes that the icons must have reached when their growth ends. They start at zero in the
// fixture, so a size between zero and these means that a row is still growing.
constexpr Vec2 kFace{90.20227f, 97.96326f};
constexpr Vec2 kFlipIcon{250.0f, 250.0f};
constexpr Vec2 kItemIcon{190.0f, 190.0f};
// Indices into the sound manager's AudioClips2. The fixture gives the first of them a length of
// its own, because the popup waits for that clip.
constexpr int kServedPlateSound = 1;
constexpr int kVerdictSound = 6;

engine::UiSprite sprite() {
    // Every call makes a new image, so two sprites differ by their image pointer even though all
    // of them are the same white 2 x 2 picture.
    return engine::UiSprite::whole(std::make_shared<const engine::Image>(2, 2, engine::Color::white));
}

bool shows(const engine::Ref<engine::UiImage>& image, const engine::UiSprite& expected) {
    // Compares the identity of the images, not their pixels, which would be equal for all sprites
    // here. An empty image reference counts as not showing, so the check fails and nothing is
    // dereferenced.
    return image && image->sprite().image == expected.image;
}

struct SceneOptions {
    bool withSound = false;
    // Seconds of the served-plate clip; the others last 0.2 s.
    double servedPlateSoundSeconds = 1.0;
};

// The controller with what judging and showing the plate touch: the order, the result rows, the verdict
// sprites, the served syrup and topping objects in a holder, the plate template, the two effects, a
// bottle and a shaker, the haptics manager and, when asked, the sound manager.
class OrdersTest : public ::testing::Test {
protected:
    void load(SceneOptions options = {}) {
        // The options are copied into the lambda, and the Instance is read after the load has
        // created it. A failed ASSERT ends this helper but not the test that called it.
        harness_.load([=, this](engine::Scene& scene) { build(scene, options); }, "KitchenScene", 0);
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
        orders_ = level_->OrderManager.get();
    }

    // The default size of zero is what the result rows need, as they are expected to grow from
    // nothing. The order's own icons are given a size by the caller.
    engine::Ref<engine::UiImage> image(engine::Scene& scene, const char* name, Vec2 size = {0.0f, 0.0f}) {
        engine::GameObject& object = scene.createObject(name);
        object.addComponent<engine::RectTransform>().setSizeDelta(size);
        return object.addComponent<engine::UiImage>();
    }

    void build(engine::Scene& scene, SceneOptions options) {
        scene.createObject("HapticsManager").addComponent<HapticsManager>();
        // Without the option there is no sound manager at all, which is a different case from one
        // whose effects are switched off; both have a test.
        if (options.withSound) {
            SFXManager& sfx = scene.createObject("SFXManager").addComponent<SFXManager>();
            sfx.AudioSource = harness_.audio->createSource();
            sfx.MusicAudioSource = harness_.audio->createSource();
            for (int i = 0; i < 11; ++i) {
                // The sample count is 44100 times the length, so 1.0 s gives 44100 samples and 0.2
                // s gives 8820. Only the served-plate clip follows the option.
                const double seconds = i == kServedPlateSound ? options.servedPlateSoundSeconds : 0.2;
                sfx.AudioClips2.push_back(engine::AudioClip::fromFloat(
                    "clip" + std::to_string(i),
                    std::vector<float>(static_cast<std::size_t>(44100 * seconds), 0.1f)));
            }
        }

        OrderManager& orders = scene.createObject("OrderManager").addComponent<OrderManager>();
        orders.SyrupOrderImage = image(scene, "SyrupOrderImage", {120.0f, 120.0f});
        orders.ToppingOrderImage = image(scene, "ToppingOrderImage", {120.0f, 120.0f});
        // One distinct sprite is made per kind, in the order of the enum values, so an index into
        // this list names the expected icon.
        for (int i = 0; i < OrderManager::kSyrupOrderCount; ++i) {
            orders.SyrupsImages.push_back(sprite());
        }
        for (int i = 0; i < OrderManager::kSweetsOrderCount; ++i) {
            orders.SweetsImages.push_back(sprite());
        }

        PancakeLevelManager& m =
            scene.createObject("PancakeLevelManager").addComponent<PancakeLevelManager>();
        m.OrderManager = orders;
        // The manager and the order manager share the same two image objects, so an icon set
        // through the order manager is the one the manager sees as well.
        m.SyrupImage = orders.SyrupOrderImage;
        m.SweetsImage = orders.ToppingOrderImage;
        m.SadEvaluationSprite = sprite();
        m.AngryEvaluationSprite = sprite();
        m.GoodEvaluationSprite = sprite();
        m.HeartEyesEvaluationSprite = sprite();
        m.FlippingStateImage = image(scene, "FlippingStateImage");
        m.OrderFlippingImage = image(scene, "OrderFlippingImage");
        flipIcon_ = sprite();
        // A sprite of its own is remembered here so that a test can show that judging leaves the
        // flip row's picture alone.
        m.OrderFlippingImage->setSprite(flipIcon_);
        m.SyrupStateImage = image(scene, "SyrupStateImage");
        m.OrderSyrupImage = image(scene, "OrderSyrupImage");
        m.SweetsStateImage = image(scene, "SweetsStateImage");
        m.OrderSweetsImage = image(scene, "OrderSweetsImage");
        m.ResultCanvas = scene.createObject("ResultCanvas");
        m.ResultCanvas->setActive(false);
        // Loops over the addresses of the two fields, which lets one body fill both; the
        // comparison of addresses picks the name. Neither effect plays by itself, so a playing one
        // was started by the verdict.
        for (auto* effect : {&m.ConfettiShower, &m.HeartStream}) {
            engine::ParticleSettings settings;
            settings.playOnAwake = false;
            *effect = scene.createObject(effect == &m.ConfettiShower ? "ConfettiShower" : "HeartStream")
                          .addComponent<engine::ParticleSystem>(settings);
        }

        engine::GameObject& items = scene.createObject("ServedItems");
        // The eight served objects hang under one holder that is not a child of the plate. The
        // manager therefore has to move the holder along with the plate and hide it afterwards.
        m.ServedItems = items;
        const auto served = [&](const char* name) {
            return engine::Ref<engine::GameObject>(scene.createObject(name, &items.transform()));
        };
        m.CocolateSyrup = served("CocolateSyrup");
        m.StrawberrySyrup = served("StrawberrySyrup");
        m.MapleSyrup = served("MapleSyrup");
        m.HotSyrup = served("HotSyrup");
        m.CocolateTopping = served("CocolateTopping");
        m.StrawberryTopping = served("StrawberryTopping");
        m.BlueberryTopping = served("BlueberryTopping");
        m.SprinklesTopping = served("SprinklesTopping");

        // The builder is empty because most tests need just the plate's place. The test of the
        // carried pancake swaps in a template that has a spot for it.
        m.PreparedOrderTemplate = {"PreparedOrder", [](engine::GameObject&) {}};
        engine::GameObject& prepared = scene.instantiate(m.PreparedOrderTemplate);
        prepared.transform().setPosition({15.716f, 0.0f, 0.0f});
        m.PreparedOrder = prepared;

        bottle_ = scene.createObject("Bottle").addComponent<Syrup>();
        shaker_ = scene.createObject("Shaker").addComponent<Sweeter>();
    }

    // The order the verdict tests judge against.
    void order(Syrups syrup, Toppings topping) {
        // Sets the ordered kinds and their icons together, because the result rows show the icons
        // while the verdict depends on the kinds. The enum value doubles as the sprite index.
        orders_->CustomerSyrupOrder = syrup;
        orders_->CustomerSweetsOrder = topping;
        orders_->SetSyrupOrderImage(static_cast<int>(syrup));
        orders_->SetToppingOrderImage(static_cast<int>(topping));
    }

    Vec2 size(const engine::Ref<engine::UiImage>& image) { return image->rectTransform()->sizeDelta(); }
    // The list holds every effect since the start of the test, so its length tells how many rows
    // have popped up so far.
    std::vector<HapticEffect> haptics() { return harness_.devices.haptics.effects(); }
    bool visible(const engine::Ref<engine::GameObject>& object) {
        // Looks at the whole chain of parents, so an item that is still switched on itself counts
        // as hidden once its holder is off.
        return object && object->activeInHierarchy();
    }
    SFXManager& sfx() { return *SFXManager::Instance; }
    bool playing(int index) {
        // Two conditions are needed: a source can still hold a clip that it has finished playing,
        // and it can be playing a different one.
        return sfx().AudioSource.isPlaying() && sfx().AudioSource.clip().sameAs(sfx().AudioClips2[index]);
    }

    testing::GameHarness harness_;
    PancakeLevelManager* level_ = nullptr;
    OrderManager* orders_ = nullptr;
    engine::UiSprite flipIcon_;
    engine::Ref<Syrup> bottle_;
    engine::Ref<Sweeter> shaker_;
};

enum class Face { Sad, Angry, Good, HeartEyes };

// One row of the table: first what the player served and did, then what the result screen must
// show for it. The served names are free text, which allows rows with an empty name or different
// letter case.
struct VerdictCase {
    const char* name;
    std::string syrup;
    std::string topping;
    bool rightFlip = true;
    // What the bottle and the shaker of the stage were; "none" leaves CurrentSyrup / CurrentSweeter empty.
    enum Bottle { None, Plain, Special, HotSauce } bottle = Plain;
    enum Shaker { NoShaker, PlainShaker, SpecialShaker } shaker = PlainShaker;
    Face flipFace;
    Face syrupFace;
    Face toppingFace;
    // A special syrup or topping counts as right even when it was not ordered: the row with
    // chocolate syrup from a special bottle still expects 3.
    int count;
    // Confetti takes a right flip and both names matching the order; a count of 3 is not enough.
    // The special syrup of another kind has 3 but no confetti, while the special one of the
    // ordered kind has both confetti and hearts.
    bool confetti;
    bool hearts;
};

// The order is maple syrup with blueberries throughout.
const std::vector<VerdictCase> kVerdicts = {
    {"RightOrderAndFlip", "withMapleSyrup", "withBlueBerries", true, VerdictCase::Plain,
     VerdictCase::PlainShaker, Face::Good, Face::Good, Face::Good, 3, true, false},
    {"SpecialSyrupOfAnotherKind", "withChocolateSyrup", "withBlueBerries", true, VerdictCase::Special,
     VerdictCase::PlainShaker, Face::Good, Face::HeartEyes, Face::Good, 3, false, true},
    {"SpecialSyrupOfTheOrderedKind", "withMapleSyrup", "withBlueBerries", true, VerdictCase::Special,
     VerdictCase::PlainShaker, Face::Good, Face::HeartEyes, Face::Good, 3, true, true},
    {"HotSauce", "HotSauce", "withBlueBerries", true, VerdictCase::HotSauce, VerdictCase::PlainShaker,
     Face::Good, Face::Angry, Face::Good, 2, false, false},
    {"OtherWrongSyrup", "withStrawberrySyrup", "withBlueBerries", true, VerdictCase::Plain,
     VerdictCase::PlainShaker, Face::Good, Face::Sad, Face::Good, 2, false, false},
    {"WrongFlip", "withMapleSyrup", "withBlueBerries", false, VerdictCase::Plain, VerdictCase::PlainShaker,
     Face::Angry, Face::Good, Face::Good, 2, false, false},
    {"WrongFlipAndEverythingElseWrong", "HotSauce", "withSprinkles", false, VerdictCase::HotSauce,
     VerdictCase::PlainShaker, Face::Angry, Face::Angry, Face::Sad, 0, false, false},
    {"WrongTopping", "withMapleSyrup", "withSprinkles", true, VerdictCase::Plain, VerdictCase::PlainShaker,
     Face::Good, Face::Good, Face::Sad, 2, false, false},
    {"SpecialShaker", "withMapleSyrup", "withChocolate", true, VerdictCase::Plain, VerdictCase::SpecialShaker,
     Face::Good, Face::Good, Face::HeartEyes, 3, false, true},
    {"NamesDifferingInCaseAreWrong", "withmaplesyrup", "withBlueberries", true, VerdictCase::Plain,
     VerdictCase::PlainShaker, Face::Good, Face::Sad, Face::Sad, 1, false, false},
    {"NothingServedIsNeverRight", "", "", false, VerdictCase::None, VerdictCase::NoShaker, Face::Angry,
     Face::Sad, Face::Sad, 0, false, false},
    {"NoBottleOrShakerIsJudgedByName", "withMapleSyrup", "withBlueBerries", true, VerdictCase::None,
     VerdictCase::NoShaker, Face::Good, Face::Good, Face::Good, 3, true, false},
};

TEST_F(OrdersTest, VerdictTable) {
    load();
    for (const VerdictCase& c : kVerdicts) {
        SCOPED_TRACE(c.name);
        order(Syrups::withMapleSyrup, Toppings::withBlueBerries);
        // The effects of the row before are stopped and emptied, and a frame is run, so that a
        // playing effect can be put down to the current row.
        level_->ConfettiShower->stop();
        level_->ConfettiShower->clear();
        level_->HeartStream->stop();
        level_->HeartStream->clear();
        harness_.step();
        // Everything the earlier stages would have left behind is written afresh in every round:
        // names, flip, flags and the tools in use. An omitted field would carry over from the
        // previous row.
        level_->SyrupOrder = c.syrup;
        level_->SweetsOrder = c.topping;
        level_->RightFlip = c.rightFlip;
        bottle_->IsSpecialSyrup = c.bottle == VerdictCase::Special;
        bottle_->IsHotSauce = c.bottle == VerdictCase::HotSauce;
        level_->CurrentSyrup = c.bottle == VerdictCase::None ? engine::Ref<Syrup>() : bottle_;
        shaker_->IsSpecialSweeter = c.shaker == VerdictCase::SpecialShaker;
        level_->CurrentSweeter = c.shaker == VerdictCase::NoShaker ? engine::Ref<Sweeter>() : shaker_;

        // Judging comes before showing: the faces and the count are ready at once, while the
        // effects are looked at after the popup has run.
        level_->CheckResult();
        const auto faceSprite = [&](Face face) {
            switch (face) {
                case Face::Sad:
                    return level_->SadEvaluationSprite;
                case Face::Angry:
                    return level_->AngryEvaluationSprite;
                case Face::Good:
                    return level_->GoodEvaluationSprite;
                case Face::HeartEyes:
                    // The last face leaves the switch and is returned below it, so that every path
                    // through the lambda returns a sprite.
                    break;
            }
            return level_->HeartEyesEvaluationSprite;
        };
        EXPECT_TRUE(shows(level_->FlippingStateImage, faceSprite(c.flipFace))) << "flip face";
        EXPECT_TRUE(shows(level_->SyrupStateImage, faceSprite(c.syrupFace))) << "syrup face";
        EXPECT_TRUE(shows(level_->SweetsStateImage, faceSprite(c.toppingFace))) << "topping face";
        EXPECT_EQ(level_->CorrectItemCount(), c.count);

        level_->ShowResultCanvas();
        // No sound manager is loaded, so the popup starts at once and the third row begins after
        // about a second; 1.1 s lies just past that.
        harness_.stepSeconds(1.1);
        EXPECT_EQ(level_->ConfettiShower->isPlaying(), c.confetti) << "confetti";
        EXPECT_EQ(level_->HeartStream->isPlaying(), c.hearts) << "heart stream";
    }
}

TEST_F(OrdersTest, RowIconsAreTheOrderedItemsAndTheFlipIconKeepsItsPicture) {
    load();
    order(Syrups::withStrawberrySyrup, Toppings::withSprinkles);
    // What is served differs from what was ordered, so an icon taken from the served items would
    // be caught. The expected indices, 1 and 3, are the enum values of the ordered strawberry
    // syrup and sprinkles.
    level_->SyrupOrder = "HotSauce";
    level_->SweetsOrder = "withChocolate";
    level_->CheckResult();
    EXPECT_TRUE(shows(level_->OrderSyrupImage, orders_->SyrupsImages[1]));
    EXPECT_TRUE(shows(level_->OrderSweetsImage, orders_->SweetsImages[3]));
    EXPECT_TRUE(shows(level_->OrderFlippingImage, flipIcon_));
}

TEST_F(OrdersTest, ACountOfThreeIsResetByTheNextJudgement) {
    load();
    order(Syrups::withChocolateSyrup, Toppings::withStrawberry);
    level_->SyrupOrder = "withChocolateSyrup";
    level_->SweetsOrder = "withStrawberry";
    level_->RightFlip = true;
    level_->CheckResult();
    ASSERT_EQ(level_->CorrectItemCount(), 3);
    // The second judgement has a burnt flip and a wrong topping but the right syrup, which makes
    // 1. A count that carried on from the first would give 4.
    level_->RightFlip = false;
    level_->SweetsOrder = "withSprinkles";
    level_->CheckResult();
    EXPECT_EQ(level_->CorrectItemCount(), 1);
}

TEST_F(OrdersTest, PopupWaitsForTheServedPlateSoundThenGrowsTheRowsHalfASecondApart) {
    load({.withSound = true, .servedPlateSoundSeconds = 1.0});
    sfx().TurnOnSFX();
    sfx().PlaySoundEffect(kServedPlateSound);
    ASSERT_TRUE(playing(kServedPlateSound));
    level_->ShowResultCanvas();
    EXPECT_TRUE(level_->ResultCanvas->activeInHierarchy());

    // Stepping frames does not advance the audio clock, so after two seconds of frames the
    // one-second clip is still playing and the popup must still be waiting. A wait based on game
    // time would have ended by now.
    harness_.stepSeconds(2.0);
    EXPECT_EQ(size(level_->FlippingStateImage), Vec2(0.0f, 0.0f)) << "the sound still plays on its clock";
    EXPECT_TRUE(haptics().empty());

    // Moves the audio clock past the end of the clip. The frame that follows is the first that can
    // see the sound as finished, and the first row starts there.
    harness_.audioTime += 1.0;
    harness_.step();
    EXPECT_GT(size(level_->FlippingStateImage).x, 0.0f) << "the first frame after the sound";
    EXPECT_TRUE(playing(kVerdictSound));
    EXPECT_EQ(haptics(), (std::vector<HapticEffect>{HapticEffect::Success}));

    // One frame of the first row's growth has already run, so it is subtracted to land on half a
    // second exactly: the first row is full size and the second still zero. The next single frame
    // sets the second one off.
    harness_.stepSeconds(0.5 - 1.0 / 60.0);
    EXPECT_EQ(size(level_->FlippingStateImage), kFace);
    EXPECT_EQ(size(level_->OrderFlippingImage), kFlipIcon);
    EXPECT_EQ(size(level_->SyrupStateImage), Vec2(0.0f, 0.0f));
    harness_.step();
    EXPECT_GT(size(level_->OrderSyrupImage).x, 0.0f);
    EXPECT_EQ(size(level_->SweetsStateImage), Vec2(0.0f, 0.0f));

    harness_.stepSeconds(0.5);
    EXPECT_EQ(size(level_->SyrupStateImage), kFace);
    EXPECT_EQ(size(level_->OrderSyrupImage), kItemIcon);
    EXPECT_GT(size(level_->SweetsStateImage).x, 0.0f);
    harness_.stepSeconds(0.5);
    EXPECT_EQ(size(level_->SweetsStateImage), kFace);
    EXPECT_EQ(size(level_->OrderSweetsImage), kItemIcon);
    // The constructor with a count makes three equal entries, one Success for each of the three
    // rows.
    EXPECT_EQ(haptics(), (std::vector<HapticEffect>(3, HapticEffect::Success)));
}

TEST_F(OrdersTest, WithSoundEffectsOffThePopupStartsAtOnce) {
    load({.withSound = true});
    sfx().TurnOffSFX();
    // With effects off this call leaves nothing playing, so the popup has no sound to wait for. It
    // must neither hang nor skip the growth.
    sfx().PlaySoundEffect(kServedPlateSound);
    level_->ShowResultCanvas();
    harness_.step();
    EXPECT_GT(size(level_->FlippingStateImage).x, 0.0f);
    // Between zero and the final size means that the row is animated; jumping straight to full
    // size would fail here.
    EXPECT_LT(size(level_->FlippingStateImage).x, kFace.x) << "growing, in the first frame";
    EXPECT_EQ(haptics(), (std::vector<HapticEffect>{HapticEffect::Success}));
    EXPECT_FALSE(sfx().AudioSource.isPlaying()) << "the pops are silent too";

    harness_.stepSeconds(0.5);
    EXPECT_GT(size(level_->SyrupStateImage).x, 0.0f);
    harness_.stepSeconds(0.5);
    EXPECT_GT(size(level_->SweetsStateImage).x, 0.0f);
    EXPECT_EQ(haptics().size(), 3u);
}

TEST_F(OrdersTest, WithoutASoundManagerThePopupStartsAtOnce) {
    load();
    level_->ShowResultCanvas();
    // A missing manager must be treated like silence: the popup starts in the first frame and does
    // not fail on an empty Instance.
    harness_.step();
    EXPECT_GT(size(level_->OrderFlippingImage).x, 0.0f);
}

// The served names with the names of the one syrup object and the one topping object that must be
// switched on for them.
struct ServedCase {
    std::string syrup;
    std::string topping;
    const char* syrupShown;
    const char* toppingShown;
};

TEST_F(OrdersTest, TheServedPlateShowsWhatWasServedAndUnknownNamesShowHotSauceAndSprinkles) {
    load();
    const std::vector<ServedCase> cases = {
        {"withChocolateSyrup", "withChocolate", "CocolateSyrup", "CocolateTopping"},
        {"withStrawberrySyrup", "withStrawberry", "StrawberrySyrup", "StrawberryTopping"},
        {"withMapleSyrup", "withBlueBerries", "MapleSyrup", "BlueberryTopping"},
        {"HotSauce", "withSprinkles", "HotSyrup", "SprinklesTopping"},
        {"", "", "HotSyrup", "SprinklesTopping"},
        {"withMapleSyrup ", "withblueberries", "HotSyrup", "SprinklesTopping"},
        {"withStrawberry", "withStrawberrySyrup", "HotSyrup", "SprinklesTopping"},
    };
    // The cases run one after another in the same scene, so each also shows that the items of the
    // case before are switched off. Names have to match exactly: a trailing space, another letter
    // case, or a syrup name given as a topping falls back to hot sauce and sprinkles.
    for (const ServedCase& c : cases) {
        SCOPED_TRACE("\"" + c.syrup + "\" / \"" + c.topping + "\"");
        level_->SyrupOrder = c.syrup;
        level_->SweetsOrder = c.topping;
        level_->PrepareCustomerOrder();
        for (const auto& object :
             {level_->CocolateSyrup, level_->StrawberrySyrup, level_->MapleSyrup, level_->HotSyrup}) {
            // All four syrups are checked against the expected name, so a second one left on fails
            // as surely as the right one left off.
            EXPECT_EQ(object->activeSelf(), object->name() == c.syrupShown) << object->name();
        }
        for (const auto& object : {level_->CocolateTopping, level_->StrawberryTopping,
                                   level_->BlueberryTopping, level_->SprinklesTopping}) {
            EXPECT_EQ(object->activeSelf(), object->name() == c.toppingShown) << object->name();
        }
    }
}

TEST_F(OrdersTest, TheServedItemsRideOnThePlateAndLeaveWithIt) {
    load();
    level_->SyrupOrder = "withMapleSyrup";
    level_->SweetsOrder = "withChocolate";
    level_->startTask(level_->ReturnToCustomer());
    harness_.stepSeconds(3.8);
    // The plate brought to the customer is a child that shares its name with the object it hangs
    // under, so it is looked up below PreparedOrder and not in the whole scene.
    const engine::Transform* plate = level_->PreparedOrder->transform().find("PreparedOrder");
    ASSERT_NE(plate, nullptr);
    for (int frame = 0; frame < 50; ++frame) {
        harness_.step();
        // The positions are compared exactly and in every one of the 50 frames, because an item
        // that trailed by a frame would be seen sliding across the plate.
        ASSERT_EQ(level_->ServedItems->transform().position(), plate->position()) << "frame " << frame;
    }
    EXPECT_TRUE(visible(level_->MapleSyrup));
    EXPECT_TRUE(visible(level_->CocolateTopping));

    harness_.stepSeconds(3.0);
    level_->NextCustomer();
    // The plate and its items are checked a little over a second after the next customer is
    // called, when both must be gone. The items are hidden and not destroyed, as the next plate
    // uses them again.
    harness_.stepSeconds(1.1);
    EXPECT_EQ(level_->PreparedOrder->transform().find("PreparedOrder"), nullptr);
    EXPECT_FALSE(visible(level_->ServedItems)) << "no syrup or topping floats over the counter";
}

// The kitchen plate as the stages leave it: the pancake on it (burnt), syrup drops under Fluids (one of them
// fell beside the plate) and a piece in the shaker's holder.
struct KitchenPlate {
    engine::GameObject* plate = nullptr;
    engine::GameObject* cooked = nullptr;
    std::shared_ptr<engine::Material> golden;
    std::shared_ptr<engine::Material> burnt;
};

KitchenPlate lay(engine::Scene& scene, PancakeLevelManager& level, Sweeter& shaker) {
    KitchenPlate made;
    const auto mesh = std::make_shared<const engine::Mesh>(engine::boxMesh());
    // Makes a visible object at a position local to its parent, so the numbers below are offsets
    // on the plate and can be compared directly with those of the copies.
    const auto drawn = [&](const char* name, engine::Transform& parent, engine::Vec3 at,
                           std::shared_ptr<engine::Material> look) {
        engine::GameObject& object = scene.createObject(name, &parent);
        object.transform().setLocalPosition(at);
        object.addComponent<engine::MeshRenderer>(mesh, std::move(look));
        return &object;
    };
    made.plate = &scene.createObject("Plate");
    made.plate->transform().setPosition({32.58f, -0.585f, -0.9f});
    level.Plate = *made.plate;
    made.golden = std::make_shared<engine::Material>();
    made.burnt = std::make_shared<engine::Material>();
    made.burnt->color = engine::Color::hex(0x2E1A0E);
    level.PancakeMaterial = made.golden;
    level.BurntMaterial = made.burnt;
    engine::GameObject& cake = scene.createObject("Pancake", &made.plate->transform());
    cake.transform().setLocalPosition({0.0f, 0.04f, 0.0f});
    level.pancake = cake.addComponent<Pancake>();
    // Wears the burnt material although the manager's normal one is golden. This difference lets
    // the test tell a copy of the player's pancake from the kitchen's after its reset.
    made.cooked = drawn("CookedPancake", cake.transform(), engine::Vec3(0.0f), made.burnt);
    engine::GameObject& fluids = scene.createObject("Fluids", &made.plate->transform());
    level.Fluids = fluids;
    auto syrup = std::make_shared<engine::Material>();
    syrup->color = engine::Color::hex(0xF2B01E);
    drawn("Drop", fluids.transform(), {0.1f, 0.05f, 0.0f}, syrup);
    // The first drop lies 0.1 m from the plate's middle and slightly above it; this one is 0.9 m
    // out and half a metre below, so it must not be served.
    drawn("Drop", fluids.transform(), {0.9f, -0.5f, 0.0f}, syrup);
    engine::GameObject& holder = scene.createObject("SweetsHolder", &made.plate->transform());
    shaker.Holder = holder;
    drawn("Piece", holder.transform(), {-0.05f, 0.07f, 0.02f}, std::make_shared<engine::Material>());
    // The manager reaches the sprinkled pieces through the current shaker's holder, so both links
    // have to be set before the plate is prepared.
    level.CurrentSweeter = shaker;
    return made;
}

TEST_F(OrdersTest, TheServedPlateCarriesThePlayersOwnPancakeSyrupAndPiecesWhereTheyLay) {
    load();
    KitchenPlate kitchen;
    // The template is replaced before the task starts, because the plate made from it during the
    // return must have the named spot that receives the pancake.
    level_->PreparedOrderTemplate = {"PreparedOrder", [](engine::GameObject& root) {
                                         root.scene()
                                             .createObject(PancakeLevelManager::kServedPancakeSpot,
                                                           &root.transform())
                                             .transform()
                                             .setLocalPosition({0.0f, 0.025f, 0.0f});
                                     }};
    kitchen = lay(harness_.scene(), *level_, *shaker_);
    level_->SyrupOrder = "withMapleSyrup";
    level_->SweetsOrder = "withSprinkles";
    level_->startTask(level_->ReturnToCustomer());
    harness_.stepSeconds(4.6);

    const engine::Transform* served = level_->PreparedOrder->transform().find("PreparedOrder");
    ASSERT_NE(served, nullptr);
    const engine::Transform* spot = served->find(PancakeLevelManager::kServedPancakeSpot);
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->childCount(), 1) << "the player's pancake";
    const auto* cake = spot->child(0)->gameObject().getComponent<engine::MeshRenderer>();
    // The copy is dark while the kitchen's pancake is golden again, so the look must have been
    // taken before the reset and must not follow the material set afterwards.
    EXPECT_EQ(cake->drawnMaterial()->color, engine::Color::hex(0x2E1A0E)) << "burnt, as it was flipped";
    EXPECT_EQ(kitchen.cooked->getComponent<engine::MeshRenderer>()->sharedMaterial(), kitchen.golden)
        << "while the kitchen's pancake is reset for the next customer";
    // The pancake sat 0.04 m above the kitchen plate and its cooked child at no offset from it, so
    // the copy has to sit 0.04 m above the spot.
    EXPECT_LT(glm::length(spot->child(0)->localPosition() - engine::Vec3(0.0f, 0.04f, 0.0f)), 1e-5f);

    ASSERT_EQ(level_->MapleSyrup->transform().childCount(), 1) << "the drop beside the plate stays behind";
    const engine::Transform& drop = *level_->MapleSyrup->transform().child(0);
    EXPECT_EQ(drop.gameObject().getComponent<engine::MeshRenderer>()->drawnMaterial()->color,
              engine::Color::hex(0xF2B01E))
        << "golden syrup shows golden";
    // The offset that the drop had on the kitchen plate is carried through the spot's transform,
    // which applies the served plate's position, rotation and scale. A copy that kept its kitchen
    // position would be far off.
    EXPECT_LT(glm::length(drop.position() - spot->transformPoint({0.1f, 0.05f, 0.0f})), 1e-4f)
        << "where it lay on the pancake, at the served plate's size";
    ASSERT_EQ(level_->SprinklesTopping->transform().childCount(), 1);
    EXPECT_LT(glm::length(level_->SprinklesTopping->transform().child(0)->localPosition() -
                          engine::Vec3(-0.05f, 0.07f, 0.02f)),
              1e-5f);
    EXPECT_EQ(shaker_->Holder->transform().childCount(), 0) << "the kitchen's pieces are cleared";

    // The next plate brings its own copies, not last customer's as well; the drops are cleared by now.
    harness_.stepSeconds(1.0);
    // Prepares a second plate with nothing new poured or sprinkled. The copy from the first plate
    // must be removed as well, or the count would still be 1; the frame that follows lets pending
    // destruction take effect.
    level_->PrepareCustomerOrder();
    harness_.step();
    EXPECT_EQ(level_->MapleSyrup->transform().childCount(), 0) << "nothing left on the kitchen plate to copy";
}

}  // namespace
}  // namespace game
