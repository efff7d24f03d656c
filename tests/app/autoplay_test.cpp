/*
 * Lets the autoplay player play the game headless and checks exit codes, report lines, the
 * kitchen's state and the save file. In some tests Options::autoplay makes the application run the
 * player, and the lines are read from captured standard output. In the others the test builds an
 * AutoplayPlayer and steps it with play(), which calls beforeFrame ahead of each update while the
 * lines gather in lines_. Fixed seeds and a fixed time step keep the runs repeatable. The runtime
 * must exist for all of this, so init comes first and shutdown last.
 */
#include "app/autoplay.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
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
#include "progress/save_manager.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/kitchen_scene.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace app {
namespace {

using Level = game::PancakeLevelManager;

// Passed to update in place of measured time, so minutes of game time pass as fast as the machine
// can compute them.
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
        // Seeds the application; the player has a seed of its own in settings().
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
        // Dereferenced without a check, so init must have succeeded before play is called.
        engine::Runtime& runtime = *app.runtime();
        // An empty `until` is tested before it is called, because calling an empty std::function
        // throws.
        while (!player.finished() && runtime.time().time() < seconds && !(until && until())) {
            // Comes before update so that the pointer input it produces is seen in this very
            // frame.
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
    // Two customers are asked for, but the scene has no kitchen at all, so the player can never
    // get past waiting for the first.
    o.autoplay = 2;
    Application app(o, [](engine::SceneManager& scenes) {
        scenes.registerScene("Empty", 0, [](engine::Scene& scene) { scene.createObject("Nothing"); });
    });
    ASSERT_EQ(app.init(), kExitOk);
    ::testing::internal::CaptureStdout();
    while (!app.finished()) {
        app.update(kFrame);
    }
    // Has to be read before shutdown, after which runtime() is null.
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
    // The summary is printed even when the run gets stuck.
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
    // 120 s at 60 frames a second are 7200 frames. Had the limit counted unscaled time, the run
    // would have ended after about 3600.
    const long frames = app.framesRun();
    app.shutdown();
    ::testing::internal::GetCapturedStdout();
    // At half speed 60 s of game time take 120 s of frames.
    EXPECT_NEAR(static_cast<double>(frames), 120.0 / kFrame, 3.0);
}

TEST_F(AutoplayTest, AFrameLimitBeforeTheLastCustomerEndsTheRunWithExitCode1) {
    Options o = headless();
    o.autoplay = 1;
    // Half a second of game time, too short to serve anybody.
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
        // The camera's position tells where the game is: beyond x = 34.9 it has moved on from the
        // counter to the kitchen. Without a main camera the answer is no.
        return camera && camera->transform().position().x > 34.9f;
    };
    play(app, player, 5.0, inKitchen);

    ASSERT_TRUE(inKitchen()) << output();
    Level* level = Level::Instance.get();
    ASSERT_NE(level, nullptr);
    // Pressing Cook must also have hidden both panels of the counter.
    EXPECT_FALSE(level->NormalCustomerCanvas->activeInHierarchy());
    EXPECT_FALSE(level->OrderCanvas->activeInHierarchy());
    app.shutdown();
}

TEST_F(AutoplayTest, PoursCooksAndFlipsWhereItAimsInTheGreenAreaOrAwayFromIt) {
    // At the two extremes chance plays no part: skill 1 has to hit the green area and skill 0 has
    // to miss it. Each pass builds a new application, since the first one has already used up its
    // pancake.
    for (const double skill : {1.0, 0.0}) {
        Application app(headless(), game::registerGameScenes);
        ASSERT_EQ(app.init(), kExitOk);
        AutoplaySettings aim = settings(1);
        aim.skill = skill;
        AutoplayPlayer player(aim, collect());
        // Fetched anew in each pass, because the previous level went away with its application.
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
    // In a helper function a failed ASSERT leaves only the helper; the calling test carries on
    // with the failure recorded.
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
        // The player does not exist yet during these two seconds, so the VIP is still waiting when
        // it takes over.
        app.update(kFrame);
    }

    AutoplaySettings serve = settings(1);
    // A chance of 1 makes the decision certain, whatever the seed.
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
    // The advertisement's panel must be gone from the scene, not just reported as dismissed.
    EXPECT_EQ(app.runtime()->find("AdPanel"), nullptr);
    app.shutdown();
}

TEST_F(AutoplayTest, RefusesAVipWhenItWillNotServeOneAndReportsTheCustomer) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    Level* level = Level::Instance.get();
    ASSERT_NE(level, nullptr);
    vipAtTheCounter(*level);
    // Read before playing, because a refusal brings the next customer to the head and this order
    // would be lost.
    const std::string order =
        std::string(level->OrderManager->NameOf(level->OrderManager->CustomerSyrupOrder)) + " + " +
        std::string(level->OrderManager->NameOf(level->OrderManager->CustomerSweetsOrder));

    AutoplaySettings refuse = settings(1);
    refuse.serveVipChance = 0.0;
    AutoplayPlayer player(refuse, collect());
    play(app, player, 30.0);

    ASSERT_TRUE(player.finished()) << output();
    EXPECT_EQ(player.exitCode(), 0) << output();
    // One line for the customer, one for the summary and one for the comparison with the save
    // file.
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

// The coins the lines say came in and went out.
struct Printed {
    std::int64_t earned = 0;
    std::int64_t spent = 0;
    int customers = 0;
    int purchases = 0;
};

// Both patterns must match a whole line, so the summary and other lines are skipped and not
// counted twice. "store: bought Table2 (table) for 40 | balance 60" adds 40 to spent.
Printed addUp(const std::string& out) {
    Printed p;
    const std::regex customer(R"(^customer \d+.* \| payout (\d+)( \(triple coins\))? \| balance \d+$)");
    const std::regex purchase(R"(^store: bought \S+ \((table|decoration|floor)\) for (\d+) \| balance \d+$)");
    std::istringstream lines(out);
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_match(line, match, customer)) {
            p.earned += std::stoll(match[1]);
            ++p.customers;
        } else if (std::regex_match(line, match, purchase)) {
            // The price is the second group here, as the first one holds the kind of item.
            p.spent += std::stoll(match[2]);
            ++p.purchases;
        }
    }
    return p;
}

// The whole program's way: the options, the real scenes, the lines on standard output.
TEST_F(AutoplayTest, AShortHeadlessRunLeavesTheBalanceItPrintedInTheSaveFile) {
    Options o = headless();
    o.autoplay = 2;
    Application app(o, game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    ::testing::internal::CaptureStdout();
    while (!app.finished()) {
        app.update(kFrame);
    }
    const int code = app.shutdown();
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(code, kExitOk) << out;
    const Printed printed = addUp(out);
    EXPECT_EQ(printed.customers, 2) << out;
    // The data directory started without a save file, so the saved coins are just what came in
    // minus what went out.
    EXPECT_EQ(game::SaveManager::Load().PlayerCurrency, printed.earned - printed.spent) << out;
    EXPECT_NE(out.find("autoplay: 2 customers"), std::string::npos) << out;
    EXPECT_NE(out.find("as printed"), std::string::npos) << out;
}

TEST_F(AutoplayTest, AfterTheUpgradeBuysWhatTheBalanceCoversCheapestFirst) {
    // A diner that was upgraded before, with coins for some of the shop.
    game::SaveObject record = game::KitchenInitialRecord();
    record.PlayerCurrency = 250;
    record.NumberOfInitialCustomers = 4;
    // Saved before init, so the game starts from this record and not from a new diner.
    game::SaveManager::save(record);

    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    AutoplaySettings perfect = settings(1);
    perfect.skill = 1.0;
    // Rules out triple coins, so the payout does not depend on a draw.
    perfect.tripleChance = 0.0;
    AutoplayPlayer player(perfect, collect());
    play(app, player, 120.0);

    ASSERT_TRUE(player.finished()) << output();
    EXPECT_EQ(player.exitCode(), 0) << output();
    const Printed printed = addUp(output());
    EXPECT_GE(printed.purchases, 2) << output();
    EXPECT_EQ(printed.customers, 1) << output();
    EXPECT_LE(printed.spent, 250) << output();
    const game::SaveObject saved = game::SaveManager::Load();
    // The 250 coins were there before the run, so they are added to what the lines account for.
    EXPECT_EQ(saved.PlayerCurrency, 250 + printed.earned - printed.spent) << output();
    // Cheapest first: every later purchase costs at least as much as the one before.
    std::int64_t last = 0;
    const std::regex price(R"(^store: bought \S+ \(\w+\) for (\d+))");
    std::smatch match;
    for (const auto& line : lines_) {
        if (std::regex_search(line, match, price)) {
            EXPECT_GE(std::stoll(match[1]), last) << line;
            // Remembers the price for the next comparison. It starts at 0, so the first purchase
            // always passes.
            last = std::stoll(match[1]);
        }
    }
    int owned = 0;
    // Counts the owned items across the three lists. The total can equal the number of purchases
    // only because the starting record owns none.
    for (const auto& list : {saved.Tables, saved.Decorations, saved.Floors}) {
        for (bool item : list) {
            owned += item ? 1 : 0;
        }
    }
    EXPECT_EQ(owned, printed.purchases) << "every purchase line is an item the save file owns";
}

TEST_F(AutoplayTest, APerfectPlayerServesWhatWasOrderedWithARightFlip) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    AutoplaySettings perfect = settings(2);
    perfect.skill = 1.0;
    perfect.tripleChance = 0.0;
    AutoplayPlayer player(perfect, collect());
    play(app, player, 120.0);

    ASSERT_TRUE(player.finished()) << output();
    // Two customer lines, the summary and the line about the save file.
    ASSERT_EQ(lines_.size(), 4u) << output();
    // \1 and \2 refer back to the ordered names, so the line matches only if exactly those were
    // served, whichever order was drawn.
    const std::regex perfectLine(
        R"(^customer \d+: order (\w+) \+ (\w+) \| served \1 \+ \2, flip right \| verdicts flip good, syrup good, )"
        R"(topping good \| payout 100 \| balance \d+$)");
    EXPECT_TRUE(std::regex_match(lines_[0], perfectLine)) << lines_[0];
    EXPECT_TRUE(std::regex_match(lines_[1], perfectLine)) << lines_[1];
}

TEST_F(AutoplayTest, APlayerWhoNeverAimsGetsNothingRight) {
    Application app(headless(), game::registerGameScenes);
    ASSERT_EQ(app.init(), kExitOk);
    AutoplaySettings clumsy = settings(1);
    clumsy.skill = 0.0;
    AutoplayPlayer player(clumsy, collect());
    play(app, player, 120.0);

    ASSERT_TRUE(player.finished()) << output();
    ASSERT_FALSE(lines_.empty());
    // The lookaheads reject the ordered names. The space after \1 and the comma after \2 make them
    // compare whole words, so a served name that merely begins with the ordered one is still
    // accepted as wrong. The syrup verdict may be sad or angry; the other verdicts are fixed.
    const std::regex wrongLine(
        R"(^customer 1: order (\w+) \+ (\w+) \| served (?!\1 )\w+ \+ (?!\2,)\w+, flip burnt \| verdicts flip angry, )"
        R"(syrup (sad|angry), topping sad \| payout 0 \| balance 0$)");
    EXPECT_TRUE(std::regex_match(lines_[0], wrongLine)) << lines_[0];
}

}  // namespace
}  // namespace app
