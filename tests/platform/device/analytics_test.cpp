/*
 * Checks the analytics service that appends progression events to a local file as one JSON object
 * per line, and the in-memory fake used in its place. The file tests share a temporary directory
 * and a settable clock; they send events, then read the file back as lines and parse them. Events
 * count only after initialize has been given a usable key. The remaining tests cover restarts,
 * damaged or oversized files and the static helper that picks the newest lines.
 */
#include "platform/device/analytics.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/device/fake_analytics.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/files.hpp"
#include "tests/support/temp_data_dir.hpp"
#include "tests/support/utc_time.hpp"

namespace engine {
namespace {

// Distinctive texts, so that searching the file and the log for them cannot match by accident.
const std::string kGameKey = "GAME-KEY-5d1f";
const std::string kSecret = "SECRET-KEY-9a7c";

// A file that cannot be read gives no lines, and a last line without a newline still counts as
// one.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream in(readTextFile(file).text.value_or(""));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Appending keeps a file's inode, while replacing it by renaming another over it changes the
// number. Gives 0 when stat fails.
ino_t inodeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

class FileAnalyticsTest : public ::testing::Test {
protected:
    engine::testing::TempDataDir dir_;
    std::filesystem::path file_ = dir_ / FileAnalytics::kFileName;
    // 15:00 UTC is 17:00 in Berlin on this date, so a local time written into an event would show.
    FakeWallClock clock_{"Europe/Berlin", engine::testing::utc(2026, 3, 29, 15, 0, 0)};
};

TEST_F(FileAnalyticsTest, EachEventIsOneJsonLineWithoutSecrets) {
    LogCapture capture;
    FileAnalytics analytics(file_, clock_);
    analytics.initialize(kGameKey, kSecret);
    analytics.addProgressionEvent({ProgressionStatus::Start, "Game Launched"});
    clock_.advance(std::chrono::milliseconds(1250));
    // The quotes and the line break must be escaped, or this event would be broken JSON spread
    // over two lines.
    analytics.addProgressionEvent({ProgressionStatus::Complete, "World 1", "Level \"2\"", "Phase\n3", 120});

    auto lines = linesOf(file_);
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first.at("status"), "Start");
    EXPECT_EQ(first.at("progression"), nlohmann::json::array({"Game Launched"}));
    EXPECT_EQ(first.at("time"), "2026-03-29T15:00:00.000Z");  // UTC whatever the player's zone
    // An event without a score leaves the field out instead of writing a zero.
    EXPECT_FALSE(first.contains("score"));
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second.at("status"), "Complete");
    EXPECT_EQ(second.at("progression"), nlohmann::json::array({"World 1", "Level \"2\"", "Phase\n3"}));
    EXPECT_EQ(second.at("score"), 120);
    EXPECT_EQ(second.at("time"), "2026-03-29T15:00:01.250Z");

    std::string text = *readTextFile(file_).text;
    EXPECT_EQ(text.find(kSecret), std::string::npos);
    EXPECT_EQ(text.find(kGameKey), std::string::npos);
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
    }
}

TEST_F(FileAnalyticsTest, EarlierLinesSurviveARestart) {
    {
        FileAnalytics analytics(file_, clock_);
        analytics.initialize(kGameKey, kSecret);
        analytics.addProgressionEvent({ProgressionStatus::Start, "Game Launched"});
    }
    // Opening the existing file again must not empty it; the new event goes after the old line.
    FileAnalytics restarted(file_, clock_);
    restarted.initialize(kGameKey, kSecret);
    restarted.addProgressionEvent({ProgressionStatus::Fail, "Game Launched"});
    auto lines = linesOf(file_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("status"), "Fail");
}

TEST_F(FileAnalyticsTest, InvalidTextStillGivesValidJson) {
    FileAnalytics analytics(file_, clock_);
    analytics.initialize(kGameKey, kSecret);
    // The bytes 0xff and 0xfe do not occur in UTF-8, and nlohmann's dump throws on them by
    // default, so the writer has to handle them itself.
    analytics.addProgressionEvent({ProgressionStatus::Start, std::string("bad \xff\xfe utf8")});
    auto lines = linesOf(file_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(nlohmann::json::accept(lines[0]));
}

TEST_F(FileAnalyticsTest, MisusedEventsAreDroppedWithAWarning) {
    FileAnalytics analytics(file_, clock_);
    LogCapture capture;
    analytics.addProgressionEvent({ProgressionStatus::Start, "before initialize"});
    analytics.initialize("", kSecret);
    EXPECT_FALSE(analytics.isInitialized());
    analytics.initialize(kGameKey, kSecret);
    analytics.addProgressionEvent({ProgressionStatus::Start, ""});
    analytics.addProgressionEvent({ProgressionStatus::Start, "World", "", "Phase"});
    // A successful initialize alone does not create the file.
    EXPECT_FALSE(std::filesystem::exists(file_));
    // One each for the event before initialize, the empty game key, the empty first part, and the
    // third part given without a second.
    EXPECT_EQ(capture.lines().size(), 4u);
    for (const auto& line : capture.lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
    }
}

TEST_F(FileAnalyticsTest, EventsAreAppendedAndALineCutShortIsEndedFirst) {
    // The second line stops in the middle of a value and has no newline. Without a line break
    // first, the next event would be glued to it and lost as well.
    writeFileAtomically(file_, R"({"status":"Start"})"
                               "\n"
                               R"({"status":"Sta)");
    FileAnalytics analytics(file_, clock_);
    analytics.initialize(kGameKey, kSecret);
    // Taken after initialize, so the comparison covers the writing of the event alone.
    const ino_t before = inodeOf(file_);
    analytics.addProgressionEvent({ProgressionStatus::Start, "Game Launched"});
    auto lines = linesOf(file_);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], R"({"status":"Sta)");
    EXPECT_EQ(nlohmann::json::parse(lines[2]).at("progression"), nlohmann::json::array({"Game Launched"}));
    EXPECT_EQ(inodeOf(file_), before) << "appended, not replaced";
}

TEST_F(FileAnalyticsTest, TheFileStaysBoundedKeepingTheNewestLines) {
    const std::string old = R"({"status":"Start","progression":["old"]})";
    std::string text;
    // Fills the file until another 41-byte line would not fit. The new event is longer than that,
    // since it also carries a time, and so must trigger the trimming.
    while (text.size() + old.size() + 1 <= FileAnalytics::kMaxFileBytes) {
        text += old + "\n";
    }
    writeFileAtomically(file_, text);
    FileAnalytics analytics(file_, clock_);
    analytics.initialize(kGameKey, kSecret);
    analytics.addProgressionEvent({ProgressionStatus::Start, "newest"});

    const auto size = std::filesystem::file_size(file_);
    EXPECT_LE(size, FileAnalytics::kMaxFileBytes / 2);
    // Trimming goes down to half the limit, which leaves room for many events before the next one,
    // yet drops no more old lines than needed.
    EXPECT_GT(size, FileAnalytics::kMaxFileBytes / 2 - 2 * old.size());
    auto lines = linesOf(file_);
    EXPECT_EQ(lines.front(), old);
    EXPECT_EQ(nlohmann::json::parse(lines.back()).at("progression"), nlohmann::json::array({"newest"}));
}

TEST(FileAnalyticsLines, NewestLinesKeepWholeLinesAndRefuseDamagedOnes) {
    std::string kept;
    // Each line takes 8 bytes with its newline, so 16 bytes hold exactly the last two. The return
    // value is an error text, empty on success.
    EXPECT_EQ(FileAnalytics::newestLines("{\"a\":1}\n{\"b\":2}\n{\"c\":3}\n", 16, kept), "");
    EXPECT_EQ(kept, "{\"b\":2}\n{\"c\":3}\n");
    // The blank line is dropped and the missing final newline is added.
    EXPECT_EQ(FileAnalytics::newestLines("{\"a\":1}\n\n{\"c\":3}", 100, kept), "");
    EXPECT_EQ(kept, "{\"a\":1}\n{\"c\":3}\n");
    kept = "untouched";
    // On failure the output argument keeps its earlier content.
    EXPECT_NE(FileAnalytics::newestLines("{\"a\":1}\nnot json\n", 100, kept), "");
    EXPECT_EQ(kept, "untouched");
}

TEST(FakeAnalytics, RecordsKeysAndAcceptedEvents) {
    FakeAnalytics analytics;
    analytics.addProgressionEvent({ProgressionStatus::Start, "early"});
    analytics.initialize(kGameKey, kSecret);
    analytics.addProgressionEvent({ProgressionStatus::Start, "Game Launched"});
    ASSERT_EQ(analytics.initializations().size(), 1u);
    EXPECT_EQ(analytics.initializations()[0].secretKey, kSecret);
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(analytics.events()[0].progression01, "Game Launched");
    // The event sent before initialize is counted here and does not appear in events().
    EXPECT_EQ(analytics.droppedEvents(), 1);
}

}  // namespace
}  // namespace engine
