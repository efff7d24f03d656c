/*
 * Starts analytics managers in a scene and checks what reaches the analytics device: an
 * initialization with the configured keys, a start event for the launch, then complete and fail
 * events on request. The device hub is added before the scene loads, because the manager reports
 * through it as it starts. Other tests check which manager the shared instance points to when two
 * exist or one is destroyed. The last one uses the file-backed device and reads its file back.
 */
#include "services/analytics_manager.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/device/fake_devices.hpp"
#include "services/device_access.hpp"
#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::ProgressionStatus;

// Keeps the sandbox defaults except for the two keys, whose distinctive text can be searched for
// in the log.
engine::AppSettings settingsWithKeys() {
    engine::AppSettings settings = engine::AppSettings::sandboxDefaults();
    settings.analyticsGameKey = "game-key-5f2c";
    settings.analyticsSecretKey = "secret-key-9a7e";
    return settings;
}

class AnalyticsManagerTest : public ::testing::Test {
protected:
    void addHub(engine::Devices devices) {
        harness.runtime().addSystem(std::make_unique<DeviceHub>(devices));
    }

    // Declared before harness, so the fakes outlive the runtime whose hub refers to them.
    engine::FakeDevices fakes;
    engine::testing::SceneHarness harness;
};

TEST_F(AnalyticsManagerTest, StartInitializesWithTheSettingsKeysAndReportsGameLaunched) {
    addHub(fakes.devices());
    AnalyticsManager* manager = nullptr;
    harness.load([&](engine::Scene& scene) {
        manager = &scene.createObject("Analytics").addComponent<AnalyticsManager>();
        manager->UseAppSettings(settingsWithKeys());
    });

    EXPECT_EQ(AnalyticsManager::instance.get(), manager);
    ASSERT_EQ(fakes.analytics.initializations().size(), 1u);
    EXPECT_EQ(fakes.analytics.initializations()[0].gameKey, "game-key-5f2c");
    EXPECT_EQ(fakes.analytics.initializations()[0].secretKey, "secret-key-9a7e");
    // The launch event comes from the start itself; the reports below are appended after it, at
    // indexes 1 and 2.
    ASSERT_EQ(fakes.analytics.events().size(), 1u);
    EXPECT_EQ(fakes.analytics.events()[0].status, ProgressionStatus::Start);
    EXPECT_EQ(fakes.analytics.events()[0].progression01, "Game Launched");

    manager->ReportEventComplete("Level 1");
    manager->ReportEventFail("Level 2");
    ASSERT_EQ(fakes.analytics.events().size(), 3u);
    EXPECT_EQ(fakes.analytics.events()[1].status, ProgressionStatus::Complete);
    EXPECT_EQ(fakes.analytics.events()[1].progression01, "Level 1");
    EXPECT_EQ(fakes.analytics.events()[2].status, ProgressionStatus::Fail);
    EXPECT_EQ(fakes.analytics.events()[2].progression01, "Level 2");
}

TEST_F(AnalyticsManagerTest, SecondManagerWarnsStaysUnregisteredAndStillStarts) {
    addHub(fakes.devices());
    AnalyticsManager* first = nullptr;
    harness.load([&](engine::Scene& scene) {
        first = &scene.createObject("Analytics").addComponent<AnalyticsManager>();
        scene.createObject("Analytics copy").addComponent<AnalyticsManager>();
    });

    EXPECT_EQ(AnalyticsManager::instance.get(), first);
    int warnings = 0;
    for (const auto& line : harness.log().lines()) {
        // rfind with position 0 is a starts-with test, and the bool adds 0 or 1. Filtering by
        // level and prefix keeps other log lines out of the count.
        warnings += line.level == engine::LogLevel::Warning && line.text.rfind("AnalyticsManager:", 0) == 0;
    }
    EXPECT_EQ(warnings, 1);
    // Losing the instance slot does not stop the second manager: it initializes the device again
    // and sends its own launch event, so both counts are 2.
    EXPECT_EQ(fakes.analytics.initializations().size(), 2u);
    ASSERT_EQ(fakes.analytics.events().size(), 2u);
    EXPECT_EQ(fakes.analytics.events()[1].progression01, "Game Launched");
}

TEST_F(AnalyticsManagerTest, NewManagerRegistersOnceTheOldOneIsGone) {
    addHub(fakes.devices());
    harness.load(
        [](engine::Scene& scene) { scene.createObject("Analytics").addComponent<AnalyticsManager>(); });
    harness.scene().find("Analytics")->destroy();
    // The frame lets the destruction finish, after which the instance reads as empty instead of
    // pointing at a dead object.
    harness.step();
    EXPECT_FALSE(AnalyticsManager::instance);

    auto& replacement = harness.scene().createObject("Analytics").addComponent<AnalyticsManager>();
    // Checked without a step, so registration has to happen while the component is being added.
    EXPECT_EQ(AnalyticsManager::instance.get(), &replacement);
}

TEST_F(AnalyticsManagerTest, FileHoldsGameLaunchedAndTheLogNeverShowsTheKeys) {
    const auto file = harness.dataDir() / engine::FileAnalytics::kFileName;
    engine::FileAnalytics analytics(file, fakes.clock);
    // Only the analytics device is replaced by the file-backed one; the rest stay fakes.
    engine::Devices devices{fakes.ads,     analytics,       fakes.notifications,
                            fakes.haptics, fakes.urlOpener, fakes.clock};
    addHub(devices);
    harness.load([](engine::Scene& scene) {
        scene.createObject("Analytics").addComponent<AnalyticsManager>().UseAppSettings(settingsWithKeys());
    });

    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("Game Launched"), std::string::npos);
    // With exceptions turned off, parse() returns a discarded value for malformed text, so a bad
    // line fails the check instead of throwing.
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded());
    for (const auto& text : harness.log().texts()) {
        EXPECT_EQ(text.find("game-key-5f2c"), std::string::npos) << text;
        EXPECT_EQ(text.find("secret-key-9a7e"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace game
