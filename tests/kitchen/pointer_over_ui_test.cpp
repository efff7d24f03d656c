/*
 * Checks that IsPointerOverUIObject answers from the UI raycast at the pointer's present position,
 * and that it answers false when the runtime has no UiSystem. Both tests load the same panel
 * through buildPanel and drive the pointer through a SceneHarness, stepping one frame after each
 * press or move before they ask.
 */
#include "kitchen/pointer_over_ui.hpp"

#include <gtest/gtest.h>

#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_system.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

// A 100 x 100 pixel panel in the middle of the default 540 x 960 window.
void buildPanel(engine::Scene& scene, engine::UiImage*& image) {
    engine::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& panel = scene.createObject("Panel", &canvas.transform());
    panel.addComponent<engine::RectTransform>().setSizeDelta({100, 100});
    image = &panel.addComponent<engine::UiImage>();
}

TEST(IsPointerOverUIObject, AsksTheUiRaycastAtTheCurrentPointerPosition) {
    engine::testing::SceneHarness harness;
    auto& ui = harness.runtime().addSystem(std::make_unique<engine::UiSystem>(harness.runtime()));
    ui.setWindowSize({540, 960});
    engine::UiImage* image = nullptr;
    // buildPanel fills image while the scene loads, so the pointer may be used only after this
    // call.
    harness.load([&](engine::Scene& scene) { buildPanel(scene, image); });

    harness.press({270, 480});
    harness.step();
    EXPECT_TRUE(IsPointerOverUIObject(harness.runtime()));
    harness.move({20, 20});
    harness.step();
    EXPECT_FALSE(IsPointerOverUIObject(harness.runtime()));
    harness.move({270, 480});
    harness.step();
    // No step follows this change, so the false answer can come only from a raycast made inside
    // the call itself.
    image->setRaycastTarget(false);
    EXPECT_FALSE(IsPointerOverUIObject(harness.runtime())) << "nothing is cached between calls";
}

TEST(IsPointerOverUIObject, WithoutAUiSystemNothingIsUnderThePointer) {
    engine::testing::SceneHarness harness;
    engine::UiImage* image = nullptr;
    harness.load([&](engine::Scene& scene) { buildPanel(scene, image); });
    // The panel is built as in the test above and pressed at the same point, so the missing
    // UiSystem alone makes the answer false.
    harness.press({270, 480});
    harness.step();
    EXPECT_FALSE(IsPointerOverUIObject(harness.runtime()));
}

}  // namespace
}  // namespace game
