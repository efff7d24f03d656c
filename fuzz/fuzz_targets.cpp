/*
 * Each target hands one raw input to a loader or parser, checks rules that must hold for the
 * outcome, and returns the first broken one as text, empty meaning a pass. Input that a parser
 * refuses mostly passes, since refusing is a valid answer. The save and notification targets go
 * through real files in one scratch folder and watch the log with LogCheck. The table at the end
 * gives each function the name by which the fuzzer's entry picks it.
 */
#include "fuzz/fuzz_targets.hpp"

#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "app/input_script.hpp"
#include "app/options.hpp"
#include "platform/core/log.hpp"
#include "platform/device/analytics.hpp"
#include "platform/device/desktop_notifications.hpp"
#include "platform/device/wall_clock.hpp"
#include "platform/storage/app_settings.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/preferences.hpp"
#include "progress/save_manager.hpp"

namespace fuzz {
namespace {

// A folder of this process for the targets that go through real files; removed at exit.
const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        const char* shm = "/dev/shm";
        // On Linux this folder is held in memory, so writing a file for every input need not touch
        // the disk.
        const std::filesystem::path base = std::filesystem::is_directory(shm)
                                               ? std::filesystem::path(shm)
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pancake-fuzz-XXXXXX").string();
        // mkdtemp replaces the six X in place, so the pattern must be a writable string and names
        // the real folder only after this call.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool hasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Without the unsigned cast, a signed char would make UTF-8 bytes negative and so count
        // them as control characters: 0xC3 would read as -61, below 0x20. Tab and newline do
        // count.
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

// Collects the log lines of one input; every loader line must stay on one harmless line whatever the file.
class LogCheck {
public:
    LogCheck() {
        // The sink holds this object's address, which is why the class cannot be copied and the
        // destructor removes the sink. Only the first bad line is kept, escaped so that the report
        // itself prints cleanly.
        id_ = engine::Log::addSink([this](const engine::LogLine& line) {
            if (problem_.empty() && hasControlCharacter(line.text)) {
                problem_ = "a log line holds a control character: " + engine::escapeForLog(line.text);
            }
        });
    }
    ~LogCheck() { engine::Log::removeSink(id_); }
    LogCheck(const LogCheck&) = delete;
    LogCheck& operator=(const LogCheck&) = delete;

    const std::string& problem() const { return problem_; }

private:
    int id_ = 0;
    std::string problem_;
};

// Serves both as the fallback given to Load and as the value expected back, so the two uses must
// build equal records.
game::SaveObject firstStartRecord() {
    game::SaveObject record;
    record.Tables.assign(4, false);
    record.CurrentlyUsedTables.assign(4, false);
    record.Decorations.assign(6, false);
    record.Floors.assign(4, false);
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

std::string saveFile(std::string_view input) {
    LogCheck log;
    engine::setCurrentDataDir(scratchFolder() / "save");
    writeBytes(game::SaveManager::FilePath(), input);
    const game::SaveObject loaded = game::SaveManager::Load(firstStartRecord());
    const game::ParsedSave parsed = game::ParseSaveObject(input);
    // A parse of the same bytes in memory decides what the load through the file must give: the
    // parsed record if it succeeds, the untouched fallback if not.
    if (parsed.ok() ? loaded != parsed.record : loaded != firstStartRecord()) {
        return "the load gave neither the file's record nor the first-start record";
    }
    // Applies to the fallback record as well, since loaded may be either one.
    if (game::ParseSaveObject(game::ToJson(loaded)).record != loaded) {
        return "the record does not read back as it is written";
    }
    return log.problem();
}

std::string preferencesFile(std::string_view input) {
    engine::Preferences::Values values;
    if (!engine::Preferences::parse(input, values).empty()) {
        return {};
    }
    engine::Preferences::Values again;
    // Goes through JSON text, so a value that parse accepts but cannot take back after writing
    // shows up as an error or a difference.
    if (!engine::Preferences::parse(nlohmann::json(values).dump(), again).empty() || again != values) {
        return "the preferences do not read back as they are written";
    }
    return {};
}

std::string settingsFile(std::string_view input) {
    engine::AppSettings settings = engine::AppSettings::sandboxDefaults();
    engine::AppSettingsKeys keys;
    // The outcome of the parse is not judged here; only the unknown keys it collects are, because
    // their text comes straight from the input.
    engine::parseAppSettings(input, settings, keys);
    for (const std::string& key : keys.unknown) {
        if (hasControlCharacter(engine::escapeForLog(key))) {
            return "an unknown key keeps a control character in the log";
        }
    }
    return {};
}

std::string notificationsFile(std::string_view input) {
    LogCheck log;
    const std::filesystem::path file =
        scratchFolder() / "notifications" / engine::DesktopNotifications::kFileName;
    writeBytes(file, input);
    // A fixed start, 20600 days after the epoch, makes an input behave the same on every run.
    engine::FakeWallClock clock("UTC", std::chrono::system_clock::time_point(std::chrono::hours(24 * 20600)));
    {
        // The inner block ends the service before its folder is removed and before the log's
        // verdict is read.
        engine::DesktopNotifications service(file, clock);
        service.setDeliveryHandler([](engine::NotificationId, const engine::Notification&) {});
        // Deliveries now, tomorrow and ten years on walk every repeat the file may hold.
        for (const auto step :
             {std::chrono::hours(0), std::chrono::hours(24), std::chrono::hours(24 * 3650)}) {
            clock.advance(step);
            service.update();
        }
        // Whatever the file held, the service must still take a new channel and a daily
        // notification. It is due at the current time, so the next update already meets it.
        service.registerChannel({"fuzz", "Fuzz", engine::NotificationImportance::Default, ""});
        engine::Notification n;
        n.title = "t";
        n.channelId = "fuzz";
        n.fireTime = clock.now();
        n.repeatInterval = std::chrono::hours(24);
        service.schedule(n);
        service.update();
    }
    std::error_code ignored;
    // Removes what this input left, so the next one starts from its own file alone. The error code
    // keeps a failed removal from throwing.
    std::filesystem::remove_all(file.parent_path(), ignored);
    return log.problem();
}

std::string analyticsFile(std::string_view input) {
    // Half the size forces a cut on any input that is not empty; 9 bytes leave a budget of 4.
    const std::size_t budget = input.size() / 2;
    std::string kept;
    if (!engine::FileAnalytics::newestLines(input, budget, kept).empty()) {
        return {};
    }
    if (kept.size() > budget) {
        return "the newest lines take more than their budget";
    }
    // The final newline is left out of the search because the file's last line may lack one: for
    // "abcd\nb", a kept "b\n" passes.
    if (!kept.empty() &&
        (kept.back() != '\n' || input.find(kept.substr(0, kept.size() - 1)) == std::string::npos)) {
        return "the newest lines are not whole lines of the file";
    }
    return {};
}

std::string inputScript(std::string_view input) {
    const app::InputScript script = app::parseInputScript(input, "fuzz.txt");
    if (!script.ok()) {
        return script.error.find('\n') == std::string::npos && !hasControlCharacter(script.error)
                   ? std::string()
                   : "an input script error holds a control character";
    }
    // Starting at 0 also rejects negative frames. Equal frames are allowed: 3, 3, 5 passes and 5,
    // 3 fails.
    long frame = 0;
    for (const app::ScriptedPointerEvent& event : script.events) {
        if (event.frame < frame || event.fraction.x < 0 || event.fraction.x > 1 || event.fraction.y < 0 ||
            event.fraction.y > 1) {
            return "an accepted event is out of order or off the window";
        }
        frame = event.frame;
    }
    return {};
}

std::string commandLine(std::string_view input) {
    std::vector<std::string_view> args;
    // The bound includes the size, so empty input gives one empty argument and a trailing newline
    // adds one at the end.
    for (std::size_t start = 0; start <= input.size();) {
        // With no newline left, find returns the largest value and min cuts it to the size. For
        // "a\nb" the pieces are 0 to 1 and 2 to 3, then start is 4 and the loop ends.
        const std::size_t end = std::min(input.find('\n', start), input.size());
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const app::ParsedOptions parsed = app::parseOptions(args);
    if (!parsed.ok()) {
        return {};
    }
    const auto delta = parsed.options.fixedFrameDelta();
    // A missing delta is fine; one that is present must lie within both limits, ends included.
    if (delta && (*delta < app::Options::kMinimumFrameDelta || *delta > 1.0 / 3.0)) {
        return "an accepted frame delta is out of range";
    }
    if (parsed.options.autoplay && parsed.options.inputScript) {
        return "--autoplay and --input were accepted together";
    }
    return {};
}

std::string logText(std::string_view input) {
    const std::string escaped = engine::escapeForLog(input);
    if (hasControlCharacter(escaped)) {
        return "escaped text keeps a control character";
    }
    // By default dump throws on a string that is not valid UTF-8, so it serves as the check and
    // its text is discarded.
    try {
        (void)nlohmann::json(escaped).dump();
    } catch (const nlohmann::json::exception&) {
        return "escaped text is not UTF-8";
    }
    return {};
}

constexpr std::array<NamedTarget, 8> kTargets{{
    {"save", saveFile},
    {"preferences", preferencesFile},
    {"settings", settingsFile},
    {"notifications", notificationsFile},
    {"analytics", analyticsFile},
    {"input-script", inputScript},
    {"command-line", commandLine},
    {"log-text", logText},
}};

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const NamedTarget> targets() {
    return kTargets;
}

}  // namespace fuzz
