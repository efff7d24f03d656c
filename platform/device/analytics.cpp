/*
 * Turns progression events into lines of JSON in a file of bounded size. An event passes the
 * initialized check and progressionEventProblem, becomes one finished line, and goes to record,
 * which appends it or, when the limit would be passed, replaces the file with what trimmedWith
 * returns. newestLines makes the choice of old lines on plain text, without touching the file.
 * Callers get no error back: a dropped event or a failed write shows up as a warning in the log.
 */
#include "platform/device/analytics.hpp"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Flooring, unlike truncation, rounds towards the past, so the remainder stays within 0 to 999 ms
// even before 1970: one millisecond before the epoch gives second -1 and 999 ms.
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

// A gap is refused because empty levels are left out of the written array: a third level without a
// second would end up in the second place.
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
    // Nothing sets this back to false, so a later call with empty keys logs its warning but leaves
    // the service running.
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
    // Tests for presence, not for zero, so a score of 0 is written.
    if (event.score) {
        line["score"] = *event.score;
    }

    // The indent of -1 keeps the object on one line, and newlines inside names are escaped, so the
    // added one is the sole line break. With replace, invalid UTF-8 in a name becomes a substitute
    // character instead of making dump throw.
    record(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::string FileAnalytics::newestLines(std::string_view text, std::size_t budget, std::string& kept) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline find returns npos, which min turns into the text's end, so the
        // last line still counts.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // With exceptions off, malformed text yields a discarded value, which is not an object
        // either, so one test covers both cases.
        if (!nlohmann::json::parse(lines[i], nullptr, false).is_object()) {
            return "line " + std::to_string(i + 1) + " is not a JSON object";
        }
    }
    std::size_t first = lines.size();
    std::size_t size = 0;
    // Walks back from the end, counting one byte per newline, and stops at the first line that
    // does not fit, so the kept lines have no gap. Lines of 10, 20 and 30 bytes with a budget of
    // 55 cost 31, then 52; the oldest would make 63 and is left out.
    while (first > 0 && size + lines[first - 1].size() + 1 <= budget) {
        size += lines[--first].size() + 1;
    }
    std::string newest;
    newest.reserve(size);
    for (std::size_t i = first; i < lines.size(); ++i) {
        newest.append(lines[i]);
        newest += '\n';
    }
    kept = std::move(newest);
    return {};
}

void FileAnalytics::record(const std::string& line) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file_.path(), error);
    FileStatus status;
    if (error || size + line.size() <= kMaxFileBytes) {
        status = file_.append(line);
    } else {
        status = file_.write(trimmedWith(line));
    }
    if (!status.ok()) {
        Log::warning("Analytics: event not recorded, " + status.message);
    }
}

std::string FileAnalytics::trimmedWith(const std::string& line) {
    DataFile::Contents contents = file_.read();
    std::string kept;
    if (contents.state == DataFile::State::Read) {
        const std::size_t half = kMaxFileBytes / 2;
        // The comparison keeps the unsigned subtraction from wrapping: a line of half the limit or
        // more gets budget 0 and stands alone. If a line is malformed, kept stays empty and the
        // new file starts with just this event.
        if (std::string problem =
                newestLines(contents.text, line.size() < half ? half - line.size() : 0, kept);
            !problem.empty()) {
            file_.keepAside(problem);
        }
    }
    return kept + line;
}

}  // namespace engine
