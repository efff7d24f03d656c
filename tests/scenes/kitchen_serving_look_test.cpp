#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "kitchen/meter.hpp"
#include "kitchen/pancake.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "kitchen/sweeter.hpp"
#include "kitchen/syrup.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/offscreen_gl.hpp"
#include "tests/support/scene_test.hpp"
#include "tests/support/tools_harness.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The syrup and topping stages of the real kitchen scene as a player sees them, drawn by the OpenGL
// renderer into a hidden window of SDL's offscreen driver. With PANCAKE_SHOTS set to a folder, every
// frame checked here is also written there as a PNG.
class KitchenServingLookTest : public engine::testing::SceneTest<testing::ToolsHarness> {
protected:
    void SetUp() override {
        if (!engine::testing::OffscreenGl::makeCurrent()) {
            GTEST_SKIP() << engine::testing::OffscreenGl::unavailableReason();
        }
        renderer_ = engine::GlRenderer::create();
        ASSERT_NE(renderer_, nullptr);
        registerGameScenes(harness_.runtime().sceneManager());
        ASSERT_TRUE(harness_.runtime().start(kKitchenSceneName));
        level_ = PancakeLevelManager::Instance.get();
        ASSERT_NE(level_, nullptr);
    }

    // As a player gets there: the cook button, a pour of batter, the cook button of the pan, a flip, and
    // the carry of the pancake to the plate, after which the camera is at the topping view.
    void playToTheSyrupStage() {
        tapAt(centreOf("CookBtn"));
        harness_.stepSeconds(0.8);
        harness_.press({270, 500});
        harness_.step();
        harness_.move({250, 520});
        harness_.stepSeconds(3.0);
        harness_.release({250, 520});
        harness_.stepSeconds(1.2);
        tapAt(centreOf("CookButton"));
        harness_.stepSeconds(0.6);
        ASSERT_EQ(level_->currentState, PancakeLevelManager::State::FlippingState);
        // A right flip, so the pancake is golden rather than burnt: the tap lands while the arrow shows over
        // the middle of the green area.
        const auto arrowOverGreen = [this] {
            for (const auto& meter : level_->Meter) {
                if (meter->gameObject().activeInHierarchy()) {
                    return std::abs(level_->Arrow->transform().position().x -
                                    meter->transform().position().x) < 0.05f;
                }
            }
            return false;
        };
        for (int frame = 0; frame < 600 && !arrowOverGreen(); ++frame) {
            harness_.step();
        }
        tapAt({270, 700});
        ASSERT_TRUE(level_->RightFlip);
        harness_.stepSeconds(4.0);
        ASSERT_TRUE(level_->SyrupStage->activeInHierarchy());
        ASSERT_EQ(level_->pancake->transform().parent(), &level_->Plate->transform());
    }

    engine::Image frame(const std::string& name) {
        std::vector<engine::ScreenQuad> quads;
        harness_.ui().collectQuads(quads);
        renderer_->draw(harness_.runtime(), kWidth, kHeight, quads);
        engine::Image image = renderer_->readPixels();
        if (const char* folder = std::getenv("PANCAKE_SHOTS")) {
            engine::writePng((std::filesystem::path(folder) / (name + ".png")).string(), image);
        }
        return image;
    }

    // Pixels around the pancake that pass the test: a square of the pancake's width on the screen.
    int pixelsOnThePancake(const engine::Image& image, const std::function<bool(engine::Rgba8)>& test) {
        const Vec2 middle = harness_.screenOf(level_->pancake->transform().position());
        constexpr int kHalf = 55;
        int count = 0;
        for (int y = static_cast<int>(middle.y) - kHalf; y <= static_cast<int>(middle.y) + kHalf; ++y) {
            for (int x = static_cast<int>(middle.x) - kHalf; x <= static_cast<int>(middle.x) + kHalf; ++x) {
                count += test(image.pixel(x, kHeight - 1 - y)) ? 1 : 0;
            }
        }
        return count;
    }

    template <class T>
    T& tool(const char* name) {
        engine::GameObject* object = harness_.scene().find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object->getComponent<T>();
    }

    void pressOn(const engine::Transform& target) {
        at_ = harness_.screenOf(target.position());
        harness_.press(at_);
        harness_.step();
    }
    void moveBy(Vec2 delta) {
        at_ += delta;
        harness_.move(at_);
        harness_.step();
    }
    // The pointer goes round a circle of about 30 pixels about where it is, as a player pours round a
    // pancake.
    void circleOver(int frames) {
        moveBy({30.0f, 0.0f});
        for (int i = 0; i < frames; ++i) {
            const float angle = glm::radians(5.0f * static_cast<float>(i));
            moveBy(2.6f * Vec2(-std::sin(angle), std::cos(angle)));
        }
    }
    void release() {
        harness_.release(at_);
        harness_.step();
    }

    std::unique_ptr<engine::GlRenderer> renderer_;
    PancakeLevelManager* level_ = nullptr;
    Vec2 at_{0.0f};
};

TEST_F(KitchenServingLookTest, SyrupStage) {
    playToTheSyrupStage();
    const auto chocolateBrown = [](engine::Rgba8 p) {
        return p.r < 140 && p.r > p.g + 20 && p.g > p.b && p.b < 70;
    };
    EXPECT_LT(pixelsOnThePancake(frame("syrup-stage"), chocolateBrown), 200) << "a golden pancake";
    Syrup& chocolate = tool<Syrup>("ChocolateBottle");
    pressOn(chocolate.transform());
    harness_.stepSeconds(0.6);
    circleOver(72);
    frame("syrup-pouring");
    release();
    harness_.stepSeconds(1.2);
    EXPECT_GT(pixelsOnThePancake(frame("syrup-poured"), chocolateBrown), 1500)
        << "chocolate lies on the pancake";
}

TEST_F(KitchenServingLookTest, ToppingStage) {
    playToTheSyrupStage();
    level_->FinishSyrupState();
    harness_.step();
    const auto blueberryBlue = [](engine::Rgba8 p) { return p.b > p.r + 40 && p.b > p.g + 30; };
    EXPECT_LT(pixelsOnThePancake(frame("topping-stage"), blueberryBlue), 100);
    Sweeter& berries = tool<Sweeter>("BlueberryShaker");
    pressOn(berries.transform());
    harness_.stepSeconds(0.6);
    circleOver(108);
    frame("topping-shaking");
    release();
    harness_.stepSeconds(1.5);
    EXPECT_GT(pixelsOnThePancake(frame("topping-shaken"), blueberryBlue), 800)
        << "blueberries lie on the pancake";
}

}  // namespace
}  // namespace game
