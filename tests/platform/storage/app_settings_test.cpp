/*
 * Checks how loadAppSettings builds its result from three layers: built-in sandbox defaults, a
 * JSON file over them, and environment variables on top. The fixture points at a settings file in
 * a temporary folder, which does not exist until a test writes it, and fixedEnvironment supplies
 * the variables from a map. The remaining tests cover bad files, what gets logged about them, and
 * keeping keys out of the log.
 */
#include "platform/storage/app_settings.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // Must stay above file_: members are initialised in the order they are declared, and file_ is
    // built from this folder.
    engine::testing::TempDataDir dir_;
    std::filesystem::path file_ = dir_ / AppSettings::kFileName;
};

TEST_F(AppSettingsTest, SandboxDefaultsWithoutFileOrEnvironment) {
    AppSettings settings = loadAppSettings(file_, fixedEnvironment({}));
    EXPECT_EQ(settings.adSdkKey, "sandbox-sdk-key");
    EXPECT_EQ(settings.androidAdUnits.interstitial, "sandbox-android-interstitial");
    EXPECT_EQ(settings.iosAdUnits.mediumRectangle, "sandbox-ios-medium-rectangle");
    // rfind with position 0 can match only at the start, so this tests the prefix and not the
    // whole address.
    EXPECT_EQ(settings.storePageUrl.rfind("https://", 0), 0u);
}

TEST_F(AppSettingsTest, EnvironmentOverridesFileOverridesDefaults) {
    // Each layer is seen winning once: adSdkKey is in the file and the environment, so the
    // environment wins; the rewarded id is only in the file; the iOS banner is only in the
    // environment; the game key is in neither and keeps its default.
    writeFileAtomically(file_, R"({"adSdkKey": "file-key", "androidRewardedId": "file-rewarded",
                                   "storePageUrl": "https://file.example/p"})");
    AppSettings settings = loadAppSettings(file_, fixedEnvironment({{"PANCAKE_AD_SDK_KEY", "env-key"},
                                                                    {"PANCAKE_IOS_BANNER_ID", "env-banner"},
                                                                    {"PANCAKE_STORE_PAGE_URL", ""}}));
    EXPECT_EQ(settings.adSdkKey, "env-key");
    EXPECT_EQ(settings.androidAdUnits.rewarded, "file-rewarded");
    EXPECT_EQ(settings.iosAdUnits.banner, "env-banner");
    EXPECT_EQ(settings.storePageUrl, "https://file.example/p");  // an empty variable does not blank it
    EXPECT_EQ(settings.analyticsGameKey, "sandbox-game-key");
}

TEST_F(AppSettingsTest, EveryDocumentedVariableIsRead) {
    // Every variable has its own number, so two fields read from each other's variable would show
    // up. The list of fields below must follow the same order, 1 to 14. A new variable needs a
    // line in all three lists.
    const std::map<std::string, std::string, std::less<>> env{
        {"PANCAKE_AD_SDK_KEY", "1"},
        {"PANCAKE_ANDROID_INTERSTITIAL_ID", "2"},
        {"PANCAKE_ANDROID_REWARDED_ID", "3"},
        {"PANCAKE_ANDROID_REWARDED_INTERSTITIAL_ID", "4"},
        {"PANCAKE_ANDROID_BANNER_ID", "5"},
        {"PANCAKE_ANDROID_MEDIUM_RECTANGLE_ID", "6"},
        {"PANCAKE_IOS_INTERSTITIAL_ID", "7"},
        {"PANCAKE_IOS_REWARDED_ID", "8"},
        {"PANCAKE_IOS_REWARDED_INTERSTITIAL_ID", "9"},
        {"PANCAKE_IOS_BANNER_ID", "10"},
        {"PANCAKE_IOS_MEDIUM_RECTANGLE_ID", "11"},
        {"PANCAKE_ANALYTICS_GAME_KEY", "12"},
        {"PANCAKE_ANALYTICS_SECRET_KEY", "13"},
        {"PANCAKE_STORE_PAGE_URL", "14"},
    };
    AppSettings s = loadAppSettings(file_, fixedEnvironment(env));
    const std::vector<std::string> got{s.adSdkKey,
                                       s.androidAdUnits.interstitial,
                                       s.androidAdUnits.rewarded,
                                       s.androidAdUnits.rewardedInterstitial,
                                       s.androidAdUnits.banner,
                                       s.androidAdUnits.mediumRectangle,
                                       s.iosAdUnits.interstitial,
                                       s.iosAdUnits.rewarded,
                                       s.iosAdUnits.rewardedInterstitial,
                                       s.iosAdUnits.banner,
                                       s.iosAdUnits.mediumRectangle,
                                       s.analyticsGameKey,
                                       s.analyticsSecretKey,
                                       s.storePageUrl};
    const std::vector<std::string> expected{"1", "2", "3",  "4",  "5",  "6",  "7",
                                            "8", "9", "10", "11", "12", "13", "14"};
    EXPECT_EQ(got, expected);
}

TEST_F(AppSettingsTest, AValueOfTheWrongTypeKeepsTheFileAsideAndTheDefaultsApply) {
    // One value of the wrong type rejects the whole file. The banner id in it is valid, yet the
    // default is expected for that too, so settings are never half applied.
    writeFileAtomically(file_, R"({"adSdkKey": 5, "androidBannerId": "good"})");
    LogCapture capture;
    AppSettings settings = loadAppSettings(file_, fixedEnvironment({}));
    EXPECT_EQ(settings.adSdkKey, "sandbox-sdk-key");
    EXPECT_EQ(settings.androidAdUnits.banner, "sandbox-android-banner");
    // The rejected file is no longer at its own path, so the next load will not find it there.
    EXPECT_FALSE(std::filesystem::exists(file_));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_NE(capture.lines()[0].text.find("\"adSdkKey\" is not a string"), std::string::npos);
}

TEST_F(AppSettingsTest, AnUnknownKeyIsNamedEscapedAndTheRestApplies) {
    // In a raw string the backslashes reach the JSON parser, so the decoded key holds a real
    // escape character and a real line break.
    writeFileAtomically(file_,
                        R"({"androidBanner\u001b[2J\n[frame 1] forged": "typo", "androidBannerId": "good"})");
    LogCapture capture;
    AppSettings settings = loadAppSettings(file_, fixedEnvironment({}));
    EXPECT_EQ(settings.androidAdUnits.banner, "good");
    // Only warnings are gathered, so lines of other levels do not upset the count.
    std::vector<std::string> warnings;
    for (const auto& line : capture.lines()) {
        if (line.level == LogLevel::Warning) {
            warnings.push_back(line.text);
        }
    }
    ASSERT_EQ(warnings.size(), 1u);
    // The doubled backslashes stand for single ones: the log must show \x1b and \n as visible
    // characters.
    EXPECT_NE(warnings[0].find("androidBanner\\x1b[2J\\n[frame 1] forged"), std::string::npos) << warnings[0];
    // A raw line break would split the entry and make the rest of the key look like a log line of
    // its own.
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    EXPECT_EQ(warnings[0].find('\x1b'), std::string::npos);
}

TEST_F(AppSettingsTest, MalformedFileFallsBackToDefaultsAndEnvironment) {
    // This is not JSON at all, so nothing can be taken from the file. The environment must still
    // apply on top of the defaults.
    writeFileAtomically(file_, "adSdkKey = oops");
    LogCapture capture;
    AppSettings settings = loadAppSettings(file_, fixedEnvironment({{"PANCAKE_AD_SDK_KEY", "env-key"}}));
    EXPECT_EQ(settings.adSdkKey, "env-key");
    EXPECT_EQ(settings.androidAdUnits.banner, "sandbox-android-banner");
    EXPECT_FALSE(capture.lines().empty());
}

TEST_F(AppSettingsTest, SecretsNeverReachTheLogOrTheDescription) {
    // One secret comes from the file and one from the environment, so both ways of loading are
    // covered.
    writeFileAtomically(file_, R"({"analyticsSecretKey": "FILE-SECRET-42"})");
    LogCapture capture;
    AppSettings settings = loadAppSettings(file_, fixedEnvironment({{"PANCAKE_AD_SDK_KEY", "ENV-SDK-SECRET"},
                                                                    {"PANCAKE_ANALYTICS_GAME_KEY", ""}}));
    // Blanked by hand, because the empty variable passed above does not replace the default.
    settings.analyticsGameKey = "";
    std::string description = settings.describeRedacted();
    // Logged while the capture is still active, so the loop below checks the description as well
    // as the loader's own lines.
    Log::info(description);

    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.text.find("FILE-SECRET-42"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("ENV-SDK-SECRET"), std::string::npos) << line.text;
    }
    // Keys are replaced by a marker, while ad unit ids and the store page are printed as they are.
    // An empty key has a marker of its own, so the log still tells a key that is not set from one
    // that is hidden.
    EXPECT_NE(description.find("adSdkKey=<redacted>"), std::string::npos);
    EXPECT_NE(description.find("analyticsSecretKey=<redacted>"), std::string::npos);
    EXPECT_NE(description.find("analyticsGameKey=<empty>"), std::string::npos);
    EXPECT_NE(description.find("androidBannerId=sandbox-android-banner"), std::string::npos);
    EXPECT_NE(description.find("storePageUrl=https://"), std::string::npos);
}

}  // namespace
}  // namespace engine
