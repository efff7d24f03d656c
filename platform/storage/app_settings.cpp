/*
 * Builds the application settings in three layers: sandbox defaults, then a JSON file, then
 * environment variables, each overriding the one before. One field table drives the file parser,
 * the environment pass and the printed summary, so a setting needs a single row to take part in
 * all three. A file is applied as a whole or not at all, while environment variables are applied
 * one by one. The log lines here name keys and variables but leave out their values.
 */
#include "platform/storage/app_settings.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/data_file.hpp"

namespace engine {
namespace {

// One row of the table. The accessor returns a mutable reference, so the same row serves for
// reading and writing, and secret matters only to describeRedacted. The array's size has to match
// its number of rows: a larger size would add rows with a null key, which findField would then
// compare against.
struct SettingField {
    const char* key;
    const char* envName;
    bool secret;
    std::string& (*value)(AppSettings&);
};

// The single table that ties each setting to its file key and environment variable.
const std::array<SettingField, 14> kFields{{
    {"adSdkKey", "PANCAKE_AD_SDK_KEY", true, [](AppSettings& s) -> std::string& { return s.adSdkKey; }},
    {"androidInterstitialId", "PANCAKE_ANDROID_INTERSTITIAL_ID", false,
     [](AppSettings& s) -> std::string& { return s.androidAdUnits.interstitial; }},
    {"androidRewardedId", "PANCAKE_ANDROID_REWARDED_ID", false,
     [](AppSettings& s) -> std::string& { return s.androidAdUnits.rewarded; }},
    {"androidRewardedInterstitialId", "PANCAKE_ANDROID_REWARDED_INTERSTITIAL_ID", false,
     [](AppSettings& s) -> std::string& { return s.androidAdUnits.rewardedInterstitial; }},
    {"androidBannerId", "PANCAKE_ANDROID_BANNER_ID", false,
     [](AppSettings& s) -> std::string& { return s.androidAdUnits.banner; }},
    {"androidMediumRectangleId", "PANCAKE_ANDROID_MEDIUM_RECTANGLE_ID", false,
     [](AppSettings& s) -> std::string& { return s.androidAdUnits.mediumRectangle; }},
    {"iosInterstitialId", "PANCAKE_IOS_INTERSTITIAL_ID", false,
     [](AppSettings& s) -> std::string& { return s.iosAdUnits.interstitial; }},
    {"iosRewardedId", "PANCAKE_IOS_REWARDED_ID", false,
     [](AppSettings& s) -> std::string& { return s.iosAdUnits.rewarded; }},
    {"iosRewardedInterstitialId", "PANCAKE_IOS_REWARDED_INTERSTITIAL_ID", false,
     [](AppSettings& s) -> std::string& { return s.iosAdUnits.rewardedInterstitial; }},
    {"iosBannerId", "PANCAKE_IOS_BANNER_ID", false,
     [](AppSettings& s) -> std::string& { return s.iosAdUnits.banner; }},
    {"iosMediumRectangleId", "PANCAKE_IOS_MEDIUM_RECTANGLE_ID", false,
     [](AppSettings& s) -> std::string& { return s.iosAdUnits.mediumRectangle; }},
    {"analyticsGameKey", "PANCAKE_ANALYTICS_GAME_KEY", true,
     [](AppSettings& s) -> std::string& { return s.analyticsGameKey; }},
    {"analyticsSecretKey", "PANCAKE_ANALYTICS_SECRET_KEY", true,
     [](AppSettings& s) -> std::string& { return s.analyticsSecretKey; }},
    {"storePageUrl", "PANCAKE_STORE_PAGE_URL", false,
     [](AppSettings& s) -> std::string& { return s.storePageUrl; }},
}};

// The match is exact, including case. The returned pointer refers to the static table, so it stays
// valid, and nullptr means the key is unknown.
const SettingField* findField(const std::string& key) {
    for (const auto& field : kFields) {
        if (key == field.key) {
            return &field;
        }
    }
    return nullptr;
}

// Two names "a" and "b" give "a, b", and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

// Leaves the settings as they were when the file can't be read or doesn't parse, so the caller
// carries on with the defaults.
void applyFile(AppSettings& settings, const std::filesystem::path& file) {
    DataFile data(file);
    DataFile::Contents contents = data.read();
    if (contents.state != DataFile::State::Read) {
        return;
    }
    AppSettingsKeys keys;
    if (std::string problem = parseAppSettings(contents.text, settings, keys); !problem.empty()) {
        // The file is handed to keepAside together with the reason it was refused.
        data.keepAside(problem);
        return;
    }
    // Unknown keys only bring a warning, so a misspelt one doesn't cost the other settings in the
    // file. The key is escaped because it is arbitrary text from that file.
    for (const std::string& key : keys.unknown) {
        Log::warning("Unknown key \"" + escapeForLog(key) + "\" in " + displayPath(file) +
                     "; see platform/storage/app_settings.hpp.");
    }
    if (!keys.applied.empty()) {
        Log::info("App settings from " + displayPath(file) + ": " + joined(keys.applied));
    }
}

// Runs over the table rather than the environment, so unrelated variables are not looked at.
void applyEnvironment(AppSettings& settings, const EnvLookup& env) {
    std::vector<std::string> applied;
    for (const auto& field : kFields) {
        std::optional<std::string> value = env(field.envName);
        // An empty variable counts as unset and can't blank a setting. The file differs here: an
        // empty string in it does replace the earlier value.
        if (value && !value->empty()) {
            field.value(settings) = *value;
            applied.emplace_back(field.envName);
        }
    }
    if (!applied.empty()) {
        Log::info("App settings from the environment: " + joined(applied));
    }
}

}  // namespace

// Returns an empty string on success, otherwise the problem in words. On failure neither settings
// nor keys is changed.
std::string parseAppSettings(std::string_view text, AppSettings& settings, AppSettingsKeys& keys) {
    // With exceptions turned off, broken JSON gives a discarded value. That is not an object, so
    // the check below covers it along with arrays and plain values.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return "not a JSON object";
    }
    // Work goes into copies. With {"iosBannerId": "x", "storePageUrl": 5} the banner is set in the
    // copy, the number is refused, and the caller's banner id stays as it was.
    AppSettings parsed = settings;
    AppSettingsKeys found;
    for (const auto& [key, value] : document.items()) {
        const SettingField* field = findField(key);
        if (field == nullptr) {
            found.unknown.push_back(key);
            continue;
        }
        // Comes after the lookup, so only known keys must hold strings; an unknown key may hold
        // anything. A null for a known key is refused too.
        if (!value.is_string()) {
            return "setting \"" + key + "\" is not a string";
        }
        field->value(parsed) = value.get<std::string>();
        found.applied.push_back(key);
    }
    // Both results are handed over only after every key has passed. The key lists replace the
    // caller's instead of adding to them.
    settings = std::move(parsed);
    keys = std::move(found);
    return {};
}

AppSettings AppSettings::sandboxDefaults() {
    AppSettings settings;
    settings.adSdkKey = "sandbox-sdk-key";
    // These values are matched by position, so they have to follow the member order of the ad unit
    // struct: reordering its members would swap ids without a compile error.
    settings.androidAdUnits = {"sandbox-android-interstitial", "sandbox-android-rewarded",
                               "sandbox-android-rewarded-interstitial", "sandbox-android-banner",
                               "sandbox-android-medium-rectangle"};
    settings.iosAdUnits = {"sandbox-ios-interstitial", "sandbox-ios-rewarded",
                           "sandbox-ios-rewarded-interstitial", "sandbox-ios-banner",
                           "sandbox-ios-medium-rectangle"};
    settings.analyticsGameKey = "sandbox-game-key";
    settings.analyticsSecretKey = "sandbox-secret-key";
    // .example is reserved and never resolves, so the sandbox build cannot send players anywhere real.
    settings.storePageUrl = "https://store.example/pancake-diner";
    return settings;
}

// Gives one line of key=value pairs in table order, separated by spaces. Settings not marked
// secret appear in full, so a new confidential one needs its flag set in the table.
std::string AppSettings::describeRedacted() const {
    AppSettings copy = *this;  // the field table hands out mutable references
    std::string out;
    for (const auto& field : kFields) {
        const std::string& value = field.value(copy);
        // An empty secret is shown as such, so a missing key can be told from one that is set
        // without revealing it.
        std::string shown = field.secret ? (value.empty() ? "<empty>" : "<redacted>") : value;
        out += (out.empty() ? "" : " ") + std::string(field.key) + "=" + shown;
    }
    return out;
}

// The order of the calls sets the precedence: a storePageUrl in the file replaces the sandbox one,
// and a non-empty PANCAKE_STORE_PAGE_URL replaces both.
AppSettings loadAppSettings(const std::filesystem::path& settingsFile, const EnvLookup& env) {
    AppSettings settings = AppSettings::sandboxDefaults();
    applyFile(settings, settingsFile);
    applyEnvironment(settings, env);
    return settings;
}

// Uses the current data directory and the real process environment; the other overload takes both
// from its caller.
AppSettings loadAppSettings() {
    return loadAppSettings(currentDataDir() / AppSettings::kFileName, processEnvironment());
}

}  // namespace engine
