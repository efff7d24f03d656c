#pragma once

// Settings of the app that are not game tuning: ad network and analytics credentials, ad unit identifiers,
// and the store page address. Built-in sandbox defaults, overridden by an optional settings.json in the data
// directory (a JSON object of the keys below, all strings), overridden in turn by environment variables:
//
//   key in settings.json            environment variable                        secret
//   adSdkKey                        PANCAKE_AD_SDK_KEY                          yes
//   androidInterstitialId           PANCAKE_ANDROID_INTERSTITIAL_ID
//   androidRewardedId               PANCAKE_ANDROID_REWARDED_ID
//   androidRewardedInterstitialId   PANCAKE_ANDROID_REWARDED_INTERSTITIAL_ID
//   androidBannerId                 PANCAKE_ANDROID_BANNER_ID
//   androidMediumRectangleId        PANCAKE_ANDROID_MEDIUM_RECTANGLE_ID
//   iosInterstitialId               PANCAKE_IOS_INTERSTITIAL_ID
//   iosRewardedId                   PANCAKE_IOS_REWARDED_ID
//   iosRewardedInterstitialId       PANCAKE_IOS_REWARDED_INTERSTITIAL_ID
//   iosBannerId                     PANCAKE_IOS_BANNER_ID
//   iosMediumRectangleId            PANCAKE_IOS_MEDIUM_RECTANGLE_ID
//   analyticsGameKey                PANCAKE_ANALYTICS_GAME_KEY                  yes
//   analyticsSecretKey              PANCAKE_ANALYTICS_SECRET_KEY                yes
//   storePageUrl                    PANCAKE_STORE_PAGE_URL
//
// An environment variable that is set but empty counts as unset. Secrets never reach the log: describe the
// settings with describeRedacted(), and never log the fields themselves.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/environment.hpp"

namespace engine {

struct AdUnitIds {
    std::string interstitial;
    std::string rewarded;
    std::string rewardedInterstitial;
    std::string banner;
    std::string mediumRectangle;
};

struct AppSettings {
    static constexpr const char* kFileName = "settings.json";

    std::string adSdkKey;
    AdUnitIds androidAdUnits;
    AdUnitIds iosAdUnits;
    std::string analyticsGameKey;
    std::string analyticsSecretKey;
    std::string storePageUrl;

    // Placeholder values that the sandbox ad network and the local analytics file accept.
    static AppSettings sandboxDefaults();

    // One line, every setting by its settings.json key; secrets appear only as <redacted> or <empty>.
    std::string describeRedacted() const;
};

// The keys a settings file set, and those it holds that no setting has.
struct AppSettingsKeys {
    std::vector<std::string> applied;
    std::vector<std::string> unknown;
};

// Reads the text of a settings file over settings: every known key must hold a string. Returns what is wrong
// (settings untouched), or an empty string.
std::string parseAppSettings(std::string_view text, AppSettings& settings, AppSettingsKeys& keys);

// Defaults, then settingsFile if it exists, then env. The file follows the data-file rule (see DataFile): one
// that is not an object of strings is kept aside with an error and the defaults apply; an unknown key logs a
// warning and the rest still applies. Logs which keys were overridden (names only, never values).
AppSettings loadAppSettings(const std::filesystem::path& settingsFile, const EnvLookup& env);

// settings.json in currentDataDir() and the process environment.
AppSettings loadAppSettings();

}  // namespace engine
