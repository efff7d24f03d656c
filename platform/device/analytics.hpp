#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/device/wall_clock.hpp"
#include "platform/storage/data_file.hpp"

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

const char* progressionStatusName(ProgressionStatus status);

// A step of the player's progress, named by up to three levels ("World 1", "Level 3", "Phase 2").
struct ProgressionEvent {
    ProgressionEvent() = default;
    ProgressionEvent(ProgressionStatus status, std::string progression01, std::string progression02 = {},
                     std::string progression03 = {}, std::optional<int> score = std::nullopt)
        : status(status),
          progression01(std::move(progression01)),
          progression02(std::move(progression02)),
          progression03(std::move(progression03)),
          score(score) {}

    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression01;  // required
    std::string progression02;  // optional
    std::string progression03;  // optional; only together with progression02
    std::optional<int> score;
};

// The game's view of an analytics service. Main thread only.
class Analytics {
public:
    virtual ~Analytics() = default;

    // The keys come from the app settings and are secrets: implementations never log or store them in the
    // clear. Empty keys are misuse: logged, and the service stays uninitialized.
    virtual void initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual bool isInitialized() const = 0;

    // Events before initialize() and events without progression01 (or with progression03 but no
    // progression02) are dropped with a warning that names the fix.
    virtual void addProgressionEvent(const ProgressionEvent& event) = 0;
};

// Writes each event as one JSON object per line to a file (analytics.jsonl in the data directory), with the
// time from the wall clock in UTC. Each event is appended in one write; a line cut short by a power cut is
// ended before the next. The file stays under kMaxFileBytes: the event that would pass it rewrites the file
// atomically with the newest lines that fill half of it. The keys are not kept at all.
class FileAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // clock must outlive this object.
    FileAnalytics(std::filesystem::path file, const WallClock& clock);

    void initialize(const std::string& gameKey, const std::string& secretKey) override;
    bool isInitialized() const override { return initialized_; }
    void addProgressionEvent(const ProgressionEvent& event) override;

    const std::filesystem::path& file() const { return file_.path(); }

    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // The newest whole lines of an analytics file that fit in budget bytes, into kept. Returns what is
    // wrong with the text (a line that is not a JSON object; kept untouched), or an empty string.
    static std::string newestLines(std::string_view text, std::size_t budget, std::string& kept);

private:
    void record(const std::string& line);
    // The newest lines of the file that leave room for line, followed by it.
    std::string trimmedWith(const std::string& line);

    DataFile file_;
    const WallClock& clock_;
    bool initialized_ = false;
};

// Checks an event as every implementation must; returns an empty string when it is valid, else the reason.
std::string progressionEventProblem(const ProgressionEvent& event);

}  // namespace engine
