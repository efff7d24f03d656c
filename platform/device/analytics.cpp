#include "platform/device/analytics.hpp"

#include <time.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/files.hpp"

namespace engine {
namespace {

std::string utcTimestamp(std::chrono::system_clock::time_point instant) {
    auto whole = std::chrono::floor<std::chrono::seconds>(instant);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(instant - whole).count();
    time_t seconds = std::chrono::system_clock::to_time_t(whole);
    tm t{};
    gmtime_r(&seconds, &t);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Start";
}

std::string progressionEventProblem(const ProgressionEvent& event) {
    if (event.progression01.empty()) {
        return "a progression event needs a name in progression01";
    }
    if (!event.progression03.empty() && event.progression02.empty()) {
        return "progression03 is set but progression02 is empty; fill the levels in order";
    }
    return {};
}

FileAnalytics::FileAnalytics(std::filesystem::path file, const WallClock& clock)
    : file_(std::move(file)), clock_(clock) {}

void FileAnalytics::initialize(const std::string& gameKey, const std::string& secretKey) {
    if (gameKey.empty() || secretKey.empty()) {
        Log::warning(
            "Analytics: initialize() with an empty game key or secret key; set analyticsGameKey and "
            "analyticsSecretKey in settings.json or the environment.");
        return;
    }
    initialized_ = true;
}

void FileAnalytics::addProgressionEvent(const ProgressionEvent& event) {
    if (!initialized_) {
        Log::warning("Analytics: progression event \"" + event.progression01 +
                     "\" before initialize() is dropped; initialize the analytics service first.");
        return;
    }
    if (std::string problem = progressionEventProblem(event); !problem.empty()) {
        Log::warning("Analytics: event dropped, " + problem + ".");
        return;
    }
    nlohmann::json line{{"time", utcTimestamp(clock_.now())},
                        {"category", "progression"},
                        {"status", progressionStatusName(event.status)},
                        {"progression", nlohmann::json::array({event.progression01})}};
    for (const std::string* level : {&event.progression02, &event.progression03}) {
        if (!level->empty()) {
            line["progression"].push_back(*level);
        }
    }
    if (event.score) {
        line["score"] = *event.score;
    }

    ReadResult existing = readTextFile(file_);
    if (!existing.status.ok() && existing.status.code != FileErrorCode::NotFound) {
        // Writing now would replace lines we could not read.
        Log::warning("Analytics: event not recorded, " + existing.status.message);
        return;
    }
    std::string text = existing.text.value_or("");
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    text += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    FileStatus status = createDirectories(file_.parent_path());
    if (status.ok()) {
        status = writeFileAtomically(file_, text);
    }
    if (!status.ok()) {
        Log::warning("Analytics: event not recorded, " + status.message);
    }
}

}  // namespace engine
