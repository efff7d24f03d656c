/*
 * Checks a small store of integers under string keys, kept as one JSON object on disk. The
 * constructor loads the file, getters answer from memory, and each set or delete that changes
 * something writes the file before it returns. Tests therefore check persistence by opening a
 * second Preferences on the same path or by parsing the file directly. Bad content is moved aside
 * as a whole, and a failed write is reported without losing the value in memory.
 */
#include "platform/storage/preferences.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    engine::testing::TempDataDir dir_;
    std::filesystem::path file_ = dir_ / Preferences::kFileName;
};

TEST_F(PreferencesTest, MissingFileGivesDefaultsQuietly) {
    LogCapture capture;
    Preferences prefs(file_);
    EXPECT_FALSE(prefs.hasKey("ReloadToStore"));
    EXPECT_EQ(prefs.getInt("ReloadToStore", 7), 7);
    // A missing file is the normal first run, so it must not put a warning in the log.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        // No path is given here, yet the values are read back from file_ below, so the default
        // location has to resolve to the temporary folder of this test.
        Preferences prefs = Preferences::openDefault();
        EXPECT_TRUE(prefs.setInt("ReloadToStore", 1).ok());
        // The smallest 32-bit int. It is written as a subtraction because 2147483648 itself does
        // not fit an int, so negating that literal would give a wider type.
        EXPECT_TRUE(prefs.setInt("Negative", -2147483647 - 1).ok());
        EXPECT_TRUE(prefs.setInt("Gone", 5).ok());
        EXPECT_TRUE(prefs.deleteKey("Gone").ok());
    }
    Preferences restarted(file_);
    EXPECT_EQ(restarted.getInt("ReloadToStore", 0), 1);
    EXPECT_EQ(restarted.getInt("Negative", 0), -2147483647 - 1);
    EXPECT_FALSE(restarted.hasKey("Gone"));
}

TEST_F(PreferencesTest, EverySetIsOnDiskAtOnce) {
    Preferences prefs(file_);
    prefs.setInt("ReloadToStore", 1);
    // Parses the file directly while prefs is still alive, so the value cannot come from its
    // memory or from a write in its destructor.
    auto onDisk = nlohmann::json::parse(*readTextFile(file_).text);
    EXPECT_EQ(onDisk.at("ReloadToStore"), 1);
    prefs.setInt("ReloadToStore", 0);
    onDisk = nlohmann::json::parse(*readTextFile(file_).text);
    EXPECT_EQ(onDisk.at("ReloadToStore"), 0);
}

TEST_F(PreferencesTest, CreatesAMissingDataFolder) {
    auto nested = dir_ / "later" / Preferences::kFileName;
    Preferences prefs(nested);
    // Setting a value creates the folder "later" first, which writeFileAtomically alone would
    // refuse to do.
    EXPECT_TRUE(prefs.setInt("ReloadToStore", 1).ok());
    EXPECT_EQ(Preferences(nested).getInt("ReloadToStore", 0), 1);
}

TEST_F(PreferencesTest, AFileThatIsNotAllIntegersIsKeptAsideAndStartsEmpty) {
    // In order: cut short, a float beside a good entry, 2^32, which would wrap to 0 in 32 bits, a
    // number held as text, and an array instead of an object. One bad entry rejects the whole
    // file, so "ok" is not kept either.
    for (const char* bad : {"{\"ReloadToStore\": 1,", R"({"ok": 3, "float": 1.5})", R"({"big": 4294967296})",
                            R"({"text": "1"})", R"([1, 2])"}) {
        SCOPED_TRACE(bad);
        // Also replaces the good file that the previous round wrote at its end.
        writeFileAtomically(file_, bad);
        LogCapture capture;
        Preferences prefs(file_);
        EXPECT_FALSE(prefs.hasKey("ReloadToStore"));
        EXPECT_FALSE(prefs.hasKey("ok"));
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        EXPECT_FALSE(std::filesystem::exists(file_)) << "kept aside";
        // Moving the bad file away freed its name, so the store works normally from here on.
        EXPECT_TRUE(prefs.setInt("ReloadToStore", 1).ok());
        EXPECT_EQ(Preferences(file_).getInt("ReloadToStore", 0), 1);
    }
}

TEST_F(PreferencesTest, SettingTheSameValueWritesNothing) {
    Preferences prefs(file_);
    // Storing 0 under a new key is a real change and reaches the disk, even though 0 is a likely
    // default.
    ASSERT_TRUE(prefs.setInt("ReloadToStore", 0).ok());
    // Created after the first set, so only later writes are counted.
    game::testing::SaveWriteCounter writes(dir_.path(), Preferences::kFileName);
    EXPECT_TRUE(prefs.setInt("ReloadToStore", 0).ok());
    EXPECT_TRUE(prefs.deleteKey("NeverSet").ok());
    EXPECT_EQ(writes.saves(), 0);
    EXPECT_TRUE(prefs.setInt("ReloadToStore", 1).ok());
    EXPECT_EQ(writes.saves(), 1);
}

TEST_F(PreferencesTest, FailedWriteIsReportedAndValueKeptForThisRun) {
    std::filesystem::create_directories(file_ / "blocker");  // a folder where the file should be
    Preferences prefs(file_);
    // Starts after the constructor, which meets the same folder, so that only what setInt logs is
    // counted.
    LogCapture capture;
    FileStatus status = prefs.setInt("ReloadToStore", 1);
    EXPECT_FALSE(status.ok());
    // The value stays in memory after the failed write, so the choice holds until the program
    // ends.
    EXPECT_EQ(prefs.getInt("ReloadToStore", 0), 1);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

TEST_F(PreferencesTest, EmptyKeyIsMisuse) {
    Preferences prefs(file_);
    LogCapture capture;
    EXPECT_EQ(prefs.setInt("", 1).code, FileErrorCode::InvalidArgument);
    EXPECT_EQ(prefs.deleteKey("").code, FileErrorCode::InvalidArgument);
    EXPECT_FALSE(prefs.hasKey(""));
    // One line each for setInt and deleteKey; hasKey just answers false and logs nothing.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(file_));
}

}  // namespace
}  // namespace engine
