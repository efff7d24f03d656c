/*
 * Drives SaveManager against real files in a temporary data directory and checks the bytes on
 * disk, the returned records and the log. A save goes out as compact JSON; a load parses the file
 * or falls back to the record passed in, keeping a copy of text it cannot parse. SaveManager is
 * used through static functions and its state outlasts a call: progress that could not be written
 * stays in memory, is what Load returns, and goes out with a later save that succeeds. That state
 * belongs to the current data directory, which the fixture provides for each test.
 */
#include "progress/save_manager.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/data_dir.hpp"
#include "platform/storage/data_file.hpp"
#include "tests/support/save_write_counter.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are exact. A missing file gives an empty string, so a
// comparison with real JSON then fails rather than throwing.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file, creating its folder if needed. The temporary stream closes at the end
// of the statement, so the bytes are written out before the next call reads them.
void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each field differs from its value in a new SaveObject, so a member dropped on the way to disk or
// back makes the comparison fail.
SaveObject sampleRecord() {
    SaveObject record;
    record.PlayerCurrency = 120;
    record.NumberOfInitialCustomers = 2;
    record.Tables = {true, false, false};
    record.CurrentlyUsedTables = {true, false, false};
    record.Decorations = {false, true};
    record.Floors = {false, false};
    record.CanPlayMusic = true;
    record.CanPlaySFX = true;
    return record;
}

class SaveManagerTest : public ::testing::Test {
protected:
    engine::testing::TempDataDir dataDir_;
    engine::LogCapture log_;
    fs::path file() const { return dataDir_.path() / "SaveData" / "MyData.txt"; }

    // The copies kept aside, oldest first.
    std::vector<fs::path> keptCopies() const {
        // Pairs sort by time first; the path only decides between copies with equal times.
        std::vector<std::pair<fs::file_time_type, fs::path>> found;
        for (const auto& entry : fs::directory_iterator(file().parent_path())) {
            if (entry.path().filename().string().starts_with("MyData.txt.corrupt-")) {
                found.emplace_back(entry.last_write_time(), entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        std::vector<fs::path> copies;
        for (const auto& [time, path] : found) {
            copies.push_back(path);
        }
        return copies;
    }
};

TEST_F(SaveManagerTest, PathsAreSaveDataMyDataTxtInTheDataDirectory) {
    EXPECT_EQ(SaveManager::directory, "/SaveData/");
    EXPECT_EQ(SaveManager::filename, "MyData");
    EXPECT_EQ(SaveManager::FilePath(), file());
}

TEST_F(SaveManagerTest, SaveCreatesTheFolderAndWritesExactlyTheCompactText) {
    SaveManager::save(sampleRecord());
    const std::string bytes = readBytes(file());
    EXPECT_EQ(bytes, ToJson(sampleRecord()));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.front(), '{') << "no byte-order mark";
    EXPECT_EQ(bytes.back(), '}') << "no trailing newline";
    // Nothing but the save file is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator{}), 1);
}

TEST_F(SaveManagerTest, SaveThenLoadGivesBackEveryField) {
    SaveManager::save(sampleRecord());
    EXPECT_EQ(SaveManager::Load(), sampleRecord());
}

TEST_F(SaveManagerTest, SaveReplacesTheWholeFile) {
    SaveObject longer = sampleRecord();
    // Makes the first file longer than the second, so that leftover bytes at the end would show.
    longer.Tables.assign(40, true);
    SaveManager::save(longer);
    SaveManager::save(SaveObject{});
    EXPECT_EQ(readBytes(file()), ToJson(SaveObject{}));
}

TEST_F(SaveManagerTest, LoadWithFolderButNoFileLogsAndWritesNothing) {
    fs::create_directories(file().parent_path());
    // Without a record passed in, a missing file is not created;
    // AMissingFileIsReplacedByTheFirstStartRecord covers the other case.
    EXPECT_EQ(SaveManager::Load(), SaveObject{});
    EXPECT_EQ(log_.count("File doen't exit !"), 1);
    EXPECT_TRUE(fs::is_empty(file().parent_path()));
}

TEST_F(SaveManagerTest, LoadWithoutFolderCreatesNothing) {
    EXPECT_EQ(SaveManager::Load(), SaveObject{});
    EXPECT_TRUE(log_.contains("File doen't exit !"));
    EXPECT_FALSE(fs::exists(file().parent_path()));
}

TEST_F(SaveManagerTest, SaveAfterTheFolderWasDeletedRecreatesIt) {
    SaveManager::save(sampleRecord());
    fs::remove_all(file().parent_path());
    SaveManager::save(sampleRecord());
    EXPECT_EQ(readBytes(file()), ToJson(sampleRecord()));
}

TEST_F(SaveManagerTest, AnInvalidFileIsKeptAsideByTimeAndNeverReplacesAnOlderCopy) {
    writeBytes(file(), R"({"PlayerCurrency":"lots"})");
    EXPECT_EQ(SaveManager::Load(sampleRecord()), sampleRecord());
    // The first load has put the valid fallback record here, so this spoils the file a second
    // time, now with cut-off JSON instead of a wrong type.
    writeBytes(file(), "{\"PlayerCurrency\":");
    EXPECT_EQ(SaveManager::Load(sampleRecord()), sampleRecord());

    const std::vector<fs::path> copies = keptCopies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(readBytes(copies[0]), R"({"PlayerCurrency":"lots"})");
    EXPECT_EQ(readBytes(copies[1]), "{\"PlayerCurrency\":");
    EXPECT_EQ(readBytes(file()), ToJson(sampleRecord())) << "the first-start record takes the file's place";
    ASSERT_EQ(log_.lines().size(), 2u);
    for (const engine::LogLine& line : log_.lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
    }
    EXPECT_NE(log_.lines()[0].text.find("PlayerCurrency"), std::string::npos);
    EXPECT_NE(log_.lines()[1].text.find("not valid JSON"), std::string::npos);
}

TEST_F(SaveManagerTest, OnlyTheNewestCopiesKeptAsideStay) {
    // With N as the limit, this writes bad 0 to bad N + 1. Of those N + 2 copies the two oldest
    // are dropped, which leaves bad 2 as the first.
    for (int i = 0; i < engine::DataFile::kKeptAsideCopies + 2; ++i) {
        writeBytes(file(), "bad " + std::to_string(i));
        SaveManager::Load(sampleRecord());
    }
    const std::vector<fs::path> copies = keptCopies();
    ASSERT_EQ(copies.size(), static_cast<std::size_t>(engine::DataFile::kKeptAsideCopies));
    EXPECT_EQ(readBytes(copies.front()), "bad 2");
    EXPECT_EQ(readBytes(copies.back()), "bad " + std::to_string(engine::DataFile::kKeptAsideCopies + 1));
}

TEST_F(SaveManagerTest, AFileThatCannotBeReadIsLeftAloneAndNeverWritten) {
    for (const char* what : {"folder", "fifo"}) {
        SCOPED_TRACE(what);
        // A new directory for each kind, made before FilePath is asked, so the unsaved state of
        // the first round does not reach the second.
        engine::testing::TempDataDir dir;
        const fs::path save = SaveManager::FilePath();
        fs::create_directories(save.parent_path());
        if (std::string(what) == "folder") {
            fs::create_directories(save / "inside");
        } else {
            // Opening a fifo for reading normally blocks until a writer comes, so a load that just
            // opened it would hang here.
            ASSERT_EQ(mkfifo(save.c_str(), 0600), 0);
        }
        EXPECT_EQ(SaveManager::Load(sampleRecord()), sampleRecord());
        SaveObject later = sampleRecord();
        later.PlayerCurrency = 500;
        SaveManager::save(later);
        EXPECT_EQ(fs::status(save).type(),
                  std::string(what) == "folder" ? fs::file_type::directory : fs::file_type::fifo);
        EXPECT_EQ(std::distance(fs::directory_iterator(save.parent_path()), fs::directory_iterator{}), 1);
        EXPECT_EQ(SaveManager::Load(sampleRecord()), later) << "the progress in memory, not a reread";
        EXPECT_FALSE(SaveManager::UnsavedProblem().empty());
    }
}

// The save file is looked up every frame without working out its path again; a new data directory (a
// test's, another profile's) must still start afresh, without the last directory's problem.
TEST_F(SaveManagerTest, AProblemBelongsToTheDataDirectoryItHappenedIn) {
    // A plain file with the folder's name makes creating the folder fail, which is how this test
    // and later ones force a failed save.
    writeBytes(dataDir_.path() / "SaveData", "a file where the folder should be");
    SaveManager::save(sampleRecord());
    ASSERT_FALSE(SaveManager::UnsavedProblem().empty());
    const fs::path other = dataDir_.path() / "other";
    fs::create_directories(other);
    engine::setCurrentDataDir(other);
    EXPECT_EQ(SaveManager::UnsavedProblem(), "");
    EXPECT_EQ(SaveManager::FilePath(), other / "SaveData" / "MyData.txt");
    SaveManager::save(sampleRecord());
    EXPECT_EQ(readBytes(other / "SaveData" / "MyData.txt"), ToJson(sampleRecord()));
    // Back to the fixture's directory before its teardown.
    engine::setCurrentDataDir(dataDir_.path());
}

TEST_F(SaveManagerTest, AFailedSaveKeepsTheProgressInMemoryTellsOnceAndRetries) {
    std::vector<std::string> told;
    SaveManager::SetProblemHandler([&](const std::string& problem) { told.push_back(problem); });
    writeBytes(dataDir_.path() / "SaveData", "a file where the folder should be");
    SaveObject bought = sampleRecord();
    SaveManager::save(bought);
    bought.PlayerCurrency = 20;
    // Fails for the same reason with a newer record: the record in memory is replaced, but nothing
    // is told or logged a second time.
    SaveManager::save(bought);

    EXPECT_EQ(SaveManager::Load(SaveObject{}), bought) << "a scene load does not bring back the old file";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("SaveData"), std::string::npos) << told[0];
    EXPECT_EQ(SaveManager::UnsavedProblem(), told[0]);
    int errors = 0;
    for (const engine::LogLine& line : log_.lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);

    // With the blocker gone the next save can create the folder, and it writes the newest record,
    // with a currency of 10, not the ones that failed.
    fs::remove(dataDir_.path() / "SaveData");
    bought.PlayerCurrency = 10;
    SaveManager::save(bought);
    EXPECT_EQ(readBytes(file()), ToJson(bought));
    EXPECT_TRUE(SaveManager::UnsavedProblem().empty());
    EXPECT_TRUE(log_.contains("Progress saved again"));
    // The handler holds a reference to the local list told and stays registered with SaveManager
    // until replaced, so it has to be cleared before the test returns.
    SaveManager::SetProblemHandler({});
}

TEST_F(SaveManagerTest, AChangeIsOneWriteOfItsLastRecordAndTheSameBytesAreNeverWrittenTwice) {
    SaveManager::save(SaveObject{});
    // Made after the first save, so that one is not counted; the second has the same bytes and
    // must not write.
    testing::SaveWriteCounter writes(SaveManager::FolderPath());
    SaveManager::save(SaveObject{});
    EXPECT_EQ(writes.saves(), 0);
    {
        const SaveManager::Change purchase;
        SaveObject record = sampleRecord();
        SaveManager::save(record);
        {
            // Changes nest: the end of this inner one writes nothing, because purchase is still
            // open.
            const SaveManager::Change placing;
            record.CurrentlyUsedTables = {false, true, false};
            SaveManager::save(record);
        }
        EXPECT_EQ(writes.saves(), 0) << "nothing before the outermost change ends";
        record.PlayerCurrency = 1;
        // The last record saved wins. When purchase goes out of scope just below, this one is
        // written, with the currency of 1 and the tables from the inner change.
        SaveManager::save(record);
    }
    EXPECT_EQ(writes.saves(), 1);
    SaveObject expected = sampleRecord();
    expected.CurrentlyUsedTables = {false, true, false};
    expected.PlayerCurrency = 1;
    EXPECT_EQ(readBytes(file()), ToJson(expected));
}

TEST_F(SaveManagerTest, AFileChangedFromOutsideIsWrittenAgain) {
    SaveManager::save(sampleRecord());
    writeBytes(file(), ToJson(SaveObject{}));
    // The same record as the last save, but the bytes on disk have changed since; comparing with
    // the last saved text alone would skip this write.
    SaveManager::save(sampleRecord());
    EXPECT_EQ(readBytes(file()), ToJson(sampleRecord()));
}

TEST_F(SaveManagerTest, AMissingFileIsReplacedByTheFirstStartRecord) {
    fs::create_directories(file().parent_path());
    EXPECT_EQ(SaveManager::Load(sampleRecord()), sampleRecord());
    EXPECT_EQ(readBytes(file()), ToJson(sampleRecord()));
    EXPECT_TRUE(log_.contains("File doen't exit !"));
}

TEST_F(SaveManagerTest, MissingMembersTakeTheNewRecordsValues) {
    // Tables and the other absent members stay as in a new record, and the unknown Comment member
    // is ignored without a log line.
    writeBytes(file(), R"({"PlayerCurrency":55,"CanPlayMusic":true,"Comment":"hand edited"})");
    SaveObject expected;
    expected.PlayerCurrency = 55;
    expected.CanPlayMusic = true;
    EXPECT_EQ(SaveManager::Load(), expected);
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SaveManagerTest, SaveThatCannotMakeTheFolderLogsAnErrorAndLeavesTheBlocker) {
    writeBytes(dataDir_.path() / "SaveData", "a file where the folder should be");
    SaveManager::save(sampleRecord());
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines().front().level, engine::LogLevel::Error);
    EXPECT_EQ(readBytes(dataDir_.path() / "SaveData"), "a file where the folder should be");
}

}  // namespace
}  // namespace game
