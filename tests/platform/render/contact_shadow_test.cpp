/*
 * Checks that a shadow patch follows its target over a flat surface, and that its scale tells how
 * much of it shows. The fixture builds both objects and steps once; each test then changes the
 * target and steps again before reading the patch, since the patch is updated by stepping.
 */
#include "platform/render/contact_shadow.hpp"

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tests/support/scene_harness.hpp"

namespace engine {
namespace {

class ContactShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.load([this](Scene& s) {
            target_ = &s.createObject("Bottle");
            // At rest: the surface at 0.5 plus the stand height of 0.15 gives 0.65, so the shadow
            // starts at full size, twice the radius.
            target_->transform().setPosition({1.0f, 0.65f, -2.0f});
            auto& o = s.createObject("BottleShadow");
            shadow_ = &o.addComponent<ContactShadow>();
            shadow_->target = *target_;
            shadow_->radius = 0.1f;
            shadow_->surfaceHeight = 0.5f;
            shadow_->standHeight = 0.15f;
            shadow_->fadeHeight = 0.2f;
        });
        h_.step();
    }

    Transform& patch() { return shadow_->transform(); }

    testing::SceneHarness h_;
    GameObject* target_ = nullptr;
    ContactShadow* shadow_ = nullptr;
};

TEST_F(ContactShadowTest, LiesOnTheSurfaceUnderItsObjectAndShrinksAsItRises) {
    const MeshRenderer* look = shadow_->getComponent<MeshRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->drawnMaterial()->unlit);
    EXPECT_TRUE(look->drawnMaterial()->isTransparent());
    EXPECT_NEAR(patch().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(patch().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(patch().position().z, -2.0f, 1e-5f);
    EXPECT_NEAR(patch().localScale().x, 0.2f, 1e-5f);

    // Lifted 0.1 above rest, half of the 0.2 fade height, so the width halves from 0.2 to 0.1.
    target_->transform().setPosition({1.3f, 0.75f, -2.0f});
    h_.step();
    EXPECT_NEAR(patch().position().x, 1.3f, 1e-5f);
    EXPECT_NEAR(patch().position().y, 0.5f, 0.01f) << "stays on the surface";
    EXPECT_NEAR(patch().localScale().x, 0.1f, 1e-5f) << "half way to gone";
    target_->transform().setPosition({1.3f, 2.0f, -2.0f});
    h_.step();
    // Past the fade height only the width and depth reach zero; a hidden target zeroes the height
    // as well.
    EXPECT_EQ(patch().localScale(), Vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(ContactShadowTest, ShowsNothingWhileItsObjectIsHiddenAndGoesWithIt) {
    target_->setActive(false);
    h_.step();
    EXPECT_EQ(patch().localScale(), Vec3(0.0f));
    target_->setActive(true);
    h_.step();
    EXPECT_NEAR(patch().localScale().x, 0.2f, 1e-5f);
    target_->destroy();
    h_.step(2);
    // The search includes inactive objects, so merely hiding the shadow would not pass.
    EXPECT_EQ(h_.scene().find("BottleShadow", true), nullptr);
}

}  // namespace
}  // namespace engine
