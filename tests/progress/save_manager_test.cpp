#include "progress/save_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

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
    longer.Tables.assign(40, true);
    SaveManager::save(longer);
    SaveManager::save(SaveObject{});
    EXPECT_EQ(readBytes(file()), ToJson(SaveObject{}));
}

TEST_F(SaveManagerTest, LoadWithFolderButNoFileLogsAndWritesNothing) {
    fs::create_directories(file().parent_path());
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

TEST_F(SaveManagerTest, CorruptFileIsKeptAsideReportedAndReplacesAnOlderOne) {
    const fs::path aside = file().string() + ".corrupt";
    writeBytes(aside, "an older bad file");
    writeBytes(file(), R"({"PlayerCurrency":"lots"})");

    EXPECT_EQ(SaveManager::Load(), SaveObject{});

    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readBytes(aside), R"({"PlayerCurrency":"lots"})");
    ASSERT_EQ(log_.lines().size(), 1u);
    const engine::LogLine& line = log_.lines().front();
    EXPECT_EQ(line.level, engine::LogLevel::Error);
    EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find("PlayerCurrency"), std::string::npos) << line.text;
}

TEST_F(SaveManagerTest, TruncatedFileIsKeptAsideAndTheNextSaveStartsClean) {
    const std::string truncated = ToJson(sampleRecord()).substr(0, 30);
    writeBytes(file(), truncated);

    EXPECT_EQ(SaveManager::Load(), SaveObject{});
    SaveManager::save(SaveObject{});

    EXPECT_EQ(readBytes(file().string() + ".corrupt"), truncated);
    EXPECT_EQ(readBytes(file()), ToJson(SaveObject{}));
    EXPECT_NE(log_.lines().front().text.find("not valid JSON"), std::string::npos);
}

TEST_F(SaveManagerTest, MissingMembersTakeTheNewRecordsValues) {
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
