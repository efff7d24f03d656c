#include "app/autoplay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.hpp"
#include "customers/customers_manager.hpp"
#include "kitchen/order_manager.hpp"
#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "scenes/game_scenes.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace app {
namespace {

using Level = game::PancakeLevelManager;

constexpr double kFrame = 1.0 / 60.0;

// Slows the game down from its first moment.
class SlowMotion : public engine::Component {
public:
    void awake() override { runtime().time().setTimeScale(0.5f); }
};

class AutoplayTest : public ::testing::Test {
protected:
    Options headless() {
        Options o;
        o.headless = true;
        o.dataDir = dir_.path().string();
        o.seed = 7;
        return o;
    }

    AutoplaySettings settings(int customers) {
        AutoplaySettings s;
        s.customers = customers;
        s.seed = 11;
        return s;
    }

    AutoplayPlayer::Output collect() {
        return [this](const std::string& line) { lines_.push_back(line); };
    }

    // Frames of the application with the player before each, until it finishes, `until` holds, or
    // `seconds` of game time have passed.
    void play(Application& app, AutoplayPlayer& player, double seconds,
              const std::function<bool()>& until = {}) {
        engine::Runtime& runtime = *app.runtime();
        while (!player.finished() && runtime.time().time() < seconds && !(until && until())) {
            player.beforeFrame(runtime);
            app.update(kFrame);
        }
    }

    std::string output() const {
        std::string all;
        for (const auto& line : lines_) {
            all += line + "\n";
        }
        return all;
    }

    engine::testing::TempDataDir dir_;
    engine::LogCapture log_;
    std::vector<std::string> lines_;
};

TEST_F(AutoplayTest, NoProgressForSixtySecondsOfGameTimeEndsTheRunWithExitCode1) {
    Options o = headless();
    o.autoplay = 2;
    Application app(o, [](engine::SceneManager& scenes) {
        scenes.registerScene("Empty", 0, [](engine::Scene& scene) { scene.createObject("Nothing"); });
    });
    ASSERT_EQ(app.init(), kExitOk);
    ::testing::internal::CaptureStdout();
    while (!app.finished()) {
        app.update(kFrame);
    }
    const double gameTime = app.runtime()->time().time();
    const int code = app.shutdown();
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(code, kExitFailure);
    EXPECT_NEAR(gameTime, 60.0, 2 * kFrame);
    EXPECT_NE(
        out.find("autoplay: stuck: nothing moved on for 60 s of game time at customer 1 while waiting at the "
                 "counter"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find("autoplay: 0 customers"), std::string::npos) << out;
}

TEST_F(AutoplayTest, StuckIsMeasuredInGameTime) {
    Options o = headless();
    o.autoplay = 1;
    Application app(o, [](engine::SceneManager& scenes) {
        scenes.registerScene(
            "Slow", 0, [](engine::Scene& scene) { scene.createObject("Clock").addComponent<SlowMotion>(); });
    });
    ASSERT_EQ(app.init(), kExitOk);
    ::testing::internal::CaptureStdout();
    while (!app.finished()) {
        app.update(kFrame);
    }
    const long frames = app.framesRun();
    app.shutdown();
    ::testing::internal::GetCapturedStdout();
    // At half speed 60 s of game time take 120 s of frames.
    EXPECT_NEAR(static_cast<double>(frames), 120.0 / kFrame, 3.0);
}

TEST_F(AutoplayTest, AFrameLimitBeforeTheLastCustomerEndsTheRunWithExitCode1) {
    Options o = headless();
    o.autoplay = 1;
    o.frames = 30;
    Application app(o, game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    ::testing::internal::CaptureStdout();
    while (!app.finished()) {
        app.update(kFrame);
    }
    const int code = app.shutdown();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, kExitFailure);
    EXPECT_NE(out.find("autoplay: stopped after 0 of 1 customers: the run ended after 30 frames (--frames)"),
              std::string::npos)
        << out;
}

TEST_F(AutoplayTest, PressesCookAtTheCounterWithThePointer) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    AutoplayPlayer player(settings(1), collect());
    const auto inKitchen = [&] {
        const engine::Camera* camera = engine::Camera::main(*app.runtime());
        return camera && camera->transform().position().x > 34.9f;
    };
    play(app, player, 5.0, inKitchen);

    ASSERT_TRUE(inKitchen()) << output();
    Level* level = Level::Instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->NormalCustomerCanvas->activeInHierarchy());
    EXPECT_FALSE(level->OrderCanvas->activeInHierarchy());
    app.shutdown();
}

TEST_F(AutoplayTest, PoursCooksAndFlipsWhereItAimsInTheGreenAreaOrAwayFromIt) {
    for (const double skill : {1.0, 0.0}) {
        Application app(headless(), game::registerGameScenes);
        ASSERT_EQ(app.init(), kExitOk);
        AutoplaySettings aim = settings(1);
        aim.skill = skill;
        AutoplayPlayer player(aim, collect());
        Level* level = Level::Instance.get();
        ASSERT_NE(level, nullptr);
        // The flip tap turns the state to the syrup stage's; the flip's outcome is decided then.
        play(app, player, 40.0, [&] { return level->currentState == Level::State::SyrupState; });

        ASSERT_EQ(level->currentState, Level::State::SyrupState) << "skill " << skill << "\n" << output();
        EXPECT_EQ(level->RightFlip, skill == 1.0) << "skill " << skill;
        app.shutdown();
    }
}

// The third figure in line is the VIP: brings it to the head and shows its panel.
void vipAtTheCounter(Level& level) {
    level.CustomersManager->NextCustomer();
    level.CustomersManager->NextCustomer();
    ASSERT_TRUE(level.CustomersManager->CheckVipCustomer());
    level.DisableCustomerCanvas();
    level.EnableCustomerCanvas();
}

TEST_F(AutoplayTest, ServesAVipThroughTheSandboxAdvertisementItClosesWithThePointer) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    Level* level = Level::Instance.get();
    ASSERT_NE(level, nullptr);
    vipAtTheCounter(*level);
    // The network has a rewarded advertisement loaded by then.
    for (int frame = 0; frame < 120; ++frame) {
        app.update(kFrame);
    }

    AutoplaySettings serve = settings(1);
    serve.serveVipChance = 1.0;
    AutoplayPlayer player(serve, collect());
    const auto inKitchen = [&] {
        const engine::Camera* camera = engine::Camera::main(*app.runtime());
        return camera && camera->transform().position().x > 34.9f;
    };
    play(app, player, 30.0, inKitchen);

    ASSERT_TRUE(inKitchen()) << output();
    EXPECT_TRUE(log_.contains("rewarded Showing...")) << "the VIP button asked for the advertisement";
    EXPECT_TRUE(log_.contains("Rewarded ad received reward")) << "watched to the end, never skipped";
    EXPECT_TRUE(log_.contains("Rewarded ad dismissed")) << "closed with its Close button";
    EXPECT_EQ(app.runtime()->find("AdPanel"), nullptr);
    app.shutdown();
}

TEST_F(AutoplayTest, RefusesAVipWhenItWillNotServeOneAndReportsTheCustomer) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    Level* level = Level::Instance.get();
    ASSERT_NE(level, nullptr);
    vipAtTheCounter(*level);
    const std::string order =
        std::string(game::OrderManager::NameOf(level->OrderManager->CustomerSyrupOrder)) + " + " +
        std::string(game::OrderManager::NameOf(level->OrderManager->CustomerSweetsOrder));

    AutoplaySettings refuse = settings(1);
    refuse.serveVipChance = 0.0;
    AutoplayPlayer player(refuse, collect());
    play(app, player, 30.0);

    ASSERT_TRUE(player.finished()) << output();
    EXPECT_EQ(player.exitCode(), 0) << output();
    ASSERT_EQ(lines_.size(), 3u) << output();
    EXPECT_EQ(lines_[0], "customer 1 (VIP): order " + order + " | refused | payout 0 | balance 0");
    EXPECT_EQ(
        lines_[1],
        "autoplay: 1 customer (0 served, 1 refused, 0 with triple coins) | earned 0 | spent 0 on 0 items | "
        "balance 0 (started at 0)");
    EXPECT_EQ(lines_[2], "autoplay: the save file holds the balance of 0, as printed");
    EXPECT_FALSE(level->CustomersManager->CheckVipCustomer()) << "the line turned over";
    EXPECT_TRUE(level->NormalCustomerCanvas->activeInHierarchy());
    app.shutdown();
}

}  // namespace
}  // namespace app
