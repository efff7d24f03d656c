/*
 * These tests run a TextEffect inside a scene harness and read back what PlayEffect does to a
 * label, a particle system and a picture. The load step builds the scene, wires the three targets
 * and their flags into the component, and keeps a pointer to it. Each test then calls PlayEffect
 * and steps the harness's time, comparing scales at chosen moments. Load has to run first, because
 * the component pointer is null until then and the helpers go through it.
 */
#include "kitchen/text_effect.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/ui/rect_transform.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

// Each call allocates its own Image, so two sprites with the same pixels still differ when their
// image members are compared. The picture tests rely on that to tell one sprite from another.
engine::UiSprite sprite() {
    return engine::UiSprite::whole(std::make_shared<const engine::Image>(2, 2, engine::Color::white));
}

// A praise effect with a label and a picture at scale 0 and a short particle burst.
class TextEffectTest : public ::testing::Test {
protected:
    // The three switches only set the component's flags. Label, particles and picture are created
    // and wired in any case, so a test with cleared flags can still look at targets that should
    // have stayed untouched.
    void load(bool text = true, bool particles = true, bool picture = true) {
        harness_.load([&](engine::Scene& scene) {
            TextEffect& e = scene.createObject("TextEffect").addComponent<TextEffect>();
            engine::GameObject& label = scene.createObject("Praise");
            label.addComponent<engine::RectTransform>();
            label.transform().setLocalScale(engine::Vec3(0.0f));
            e.Text = label.addComponent<engine::Text>();
            e.TextQuotes = {"Yummy!", "Perfect!", "Delicious!"};
            engine::ParticleSettings burst;
            // With playOnAwake off, a running particle system can only be the work of PlayEffect.
            // Emission of 0.2 s plus a lifetime of 0.2 s lets the whole burst end about 0.4 s
            // after it starts.
            burst.playOnAwake = false;
            burst.looping = false;
            burst.duration = 0.2f;
            burst.startLifetime = 0.2f;
            e.ParticleSystem = scene.createObject("Sparkles").addComponent<engine::ParticleSystem>(burst);
            engine::GameObject& frame = scene.createObject("Picture");
            frame.addComponent<engine::RectTransform>();
            frame.transform().setLocalScale(engine::Vec3(0.0f));
            e.Image = frame.addComponent<engine::UiImage>();
            e.Images = {sprite(), sprite()};
            e.HasText = text;
            e.HasParticles = particles;
            e.HasImage = picture;
        });
        effect_ = harness_.scene().find("TextEffect")->getComponent<TextEffect>();
    }

    float textScale() { return effect_->Text->transform().localScale().x; }
    float pictureScale() { return effect_->Image->transform().localScale().x; }
    bool quoted() {
        const auto& quotes = effect_->TextQuotes;
        return std::find(quotes.begin(), quotes.end(), effect_->Text->text()) != quotes.end();
    }
    bool pictureFromTheList() {
        return std::any_of(effect_->Images.begin(), effect_->Images.end(), [&](const engine::UiSprite& s) {
            return s.image == effect_->Image->sprite().image;
        });
    }

    engine::testing::SceneHarness harness_;
    TextEffect* effect_ = nullptr;
};

// The checkpoints fall at 0.25, 0.5, 1.5, 1.75 and 2.0 s after PlayEffect. They fix the timeline
// as half a second of growth, one second at full size and half a second of shrinking, with the
// midpoints at scale 0.5.
TEST_F(TextEffectTest, TheTextGrowsStaysAndShrinksLinearly) {
    load();
    effect_->PlayEffect();
    EXPECT_TRUE(quoted());
    harness_.stepSeconds(0.25);
    EXPECT_NEAR(textScale(), 0.5f, 1e-4f) << "linear, not eased";
    harness_.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(textScale(), 1.0f);
    harness_.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(textScale(), 1.0f) << "stays for a second";
    harness_.stepSeconds(0.25);
    EXPECT_NEAR(textScale(), 0.5f, 1e-4f);
    harness_.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(textScale(), 0.0f);
}

// The picture runs on its own timeline: full size at 0.3 s, half size again at 1.35 s and gone at
// 1.5 s. The second PlayEffect comes at 0.7 s, inside that span, and must not move those times.
TEST_F(TextEffectTest, ThePicturePopsUpLinearlyAndOnlyOneAtATime) {
    load();
    effect_->PlayEffect();
    EXPECT_TRUE(pictureFromTheList());
    EXPECT_TRUE(effect_->ParticleSystem->isPlaying());
    harness_.stepSeconds(0.15);
    EXPECT_NEAR(pictureScale(), 0.5f, 1e-4f);
    harness_.stepSeconds(0.15);
    EXPECT_FLOAT_EQ(pictureScale(), 1.0f);

    // A second effect while the picture shows: a new text and particles, no new picture.
    const engine::UiSprite marker = sprite();
    // The marker's image is in no entry of Images, so a newly picked picture would replace it and
    // fail the comparison below.
    effect_->Image->setSprite(marker);
    effect_->Text->setText("");
    // This brings the total to 0.15 + 0.15 + 0.4 = 0.7 s, late enough for the 0.4 s burst to be
    // over and early enough for the picture to be at full size still.
    harness_.stepSeconds(0.4);
    ASSERT_FALSE(effect_->ParticleSystem->isPlaying()) << "the first burst is over";
    effect_->PlayEffect();
    EXPECT_TRUE(quoted());
    EXPECT_TRUE(effect_->ParticleSystem->isPlaying());
    EXPECT_EQ(effect_->Image->sprite().image, marker.image);

    harness_.stepSeconds(0.5 + 0.15);
    EXPECT_NEAR(pictureScale(), 0.5f, 1e-4f) << "the first picture shrinks on time";
    harness_.stepSeconds(0.15);
    EXPECT_FLOAT_EQ(pictureScale(), 0.0f);
    // The scale is already 0 here. One more frame passes so that the next PlayEffect does not fall
    // in the same frame in which the shrink ends.
    harness_.step();

    effect_->PlayEffect();
    EXPECT_TRUE(pictureFromTheList()) << "a picture again once the last one is gone";
    harness_.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(pictureScale(), 1.0f);
}

TEST_F(TextEffectTest, ClearedFlagsLeaveTheirPartsAlone) {
    load(false, false, false);
    effect_->Text->setText("before");
    effect_->PlayEffect();
    // Half a second is when the text would be at full size and the picture still up, so a part
    // that ignored its flag would show in the scales.
    harness_.stepSeconds(0.5);
    EXPECT_EQ(effect_->Text->text(), "before");
    EXPECT_FLOAT_EQ(textScale(), 0.0f);
    EXPECT_FLOAT_EQ(pictureScale(), 0.0f);
    EXPECT_FALSE(effect_->ParticleSystem->isPlaying());
}

// The lists are cleared after load, while all three flags stay set. Each empty list gives one
// message of its own, hence two lines, and the particles, which need no list, play regardless.
TEST_F(TextEffectTest, EmptyListsLogWhatToFixAndSkipTheirPart) {
    load();
    effect_->TextQuotes.clear();
    effect_->Images.clear();
    effect_->PlayEffect();
    EXPECT_EQ(harness_.log().lines().size(), 2u);
    EXPECT_TRUE(harness_.log().contains(
        "TextEffect: TextQuotes is empty; give it at least one entry or clear its flag"));
    EXPECT_TRUE(
        harness_.log().contains("TextEffect: Images is empty; give it at least one entry or clear its flag"));
    EXPECT_TRUE(effect_->ParticleSystem->isPlaying()) << "the rest still plays";
    harness_.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(textScale(), 0.0f);
    EXPECT_FLOAT_EQ(pictureScale(), 0.0f);
}

}  // namespace
}  // namespace game
