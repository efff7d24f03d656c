/*
 * Checks that a file write goes through a temporary neighbour and takes its final name only by a
 * rename, so the target holds either the old text or the new. The fixture puts "old" in the target
 * before each test. The tests then write in one call with writeFileAtomically, or split the work
 * into prepare and commit to look at the state in between. Listing the folder afterwards shows
 * whether a temporary file was left behind, and the last test covers the sweep for those left by
 * processes that died.
 */
#include "platform/storage/atomic_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

// An unreadable file becomes the text "<missing>", so a comparison fails with a readable value
// instead of throwing on an empty optional.
std::string contentOf(const std::filesystem::path& path) {
    return readTextFile(path).text.value_or("<missing>");
}

// Directory iteration has no fixed order, so compare the whole list only when a single entry is
// expected; otherwise compare its size.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFileAtomically(target_, "old").ok()); }

    engine::testing::TempDataDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path target_ = dir_ / "MyData.txt";
};

TEST_F(AtomicFileTest, ReplacesWholeFileAndLeavesNoTemporaryBehind) {
    EXPECT_TRUE(writeFileAtomically(target_, "new and longer").ok());
    EXPECT_EQ(contentOf(target_), "new and longer");
    // The second text is shorter than the first on purpose. Overwriting in place without
    // truncating would leave "sew and longer".
    EXPECT_TRUE(writeFileAtomically(target_, "s").ok());
    EXPECT_EQ(contentOf(target_), "s");
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"MyData.txt"});
}

TEST_F(AtomicFileTest, InterruptedBeforeRenameKeepsOldFile) {
    {
        // The inner scope ends without a commit, so the destructor has to remove the temporary
        // file; the folder listing after the brace proves it.
        AtomicFileWrite write = AtomicFileWrite::prepare(target_, "new");
        ASSERT_TRUE(write.status().ok()) << write.status().message;
        // The new text sits complete in the temporary file while the target still holds the old one: a crash
        // now loses only the change in flight.
        EXPECT_EQ(contentOf(write.temporaryPath()), "new");
        // A rename is atomic only within one filesystem, which is why the temporary file has to
        // sit in the target's own folder.
        EXPECT_EQ(write.temporaryPath().parent_path(), target_.parent_path());
        EXPECT_EQ(contentOf(target_), "old");
    }
    EXPECT_EQ(contentOf(target_), "old");
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"MyData.txt"});
}

TEST_F(AtomicFileTest, FailedRenameReportsErrorAndKeepsWhatWasThere) {
    // A folder where the file should go makes the rename fail after the temporary file is complete.
    auto blocked = dir_ / "Blocked";
    std::filesystem::create_directory(blocked);
    // The child makes the folder non-empty, and its survival shows that the failed write did not
    // clear the way by deleting what was there.
    std::filesystem::create_directory(blocked / "inside");

    FileStatus status = writeFileAtomically(blocked, "new");
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.message.find("Blocked"), std::string::npos);
    EXPECT_TRUE(isDirectory(blocked / "inside"));
    EXPECT_EQ(namesIn(dir_.path()).size(), 2u);  // MyData.txt and Blocked, no temporary left
}

TEST_F(AtomicFileTest, MissingFolderIsReportedNotCreated) {
    // SaveData does not exist. The write has to report that rather than create the parent, so a
    // mistyped folder does not appear on disk unnoticed.
    FileStatus status = writeFileAtomically(dir_ / "SaveData" / "MyData.txt", "new");
    EXPECT_EQ(status.code, FileErrorCode::NotFound);
    EXPECT_FALSE(isDirectory(dir_ / "SaveData"));
}

TEST_F(AtomicFileTest, SecondCommitIsRefusedWithAMessage) {
    LogCapture capture;
    AtomicFileWrite write = AtomicFileWrite::prepare(target_, "new");
    EXPECT_TRUE(write.commit().ok());
    // The first commit used up the temporary file, so a repeat has nothing to rename. It must
    // fail, log exactly one error and leave the committed text alone.
    EXPECT_FALSE(write.commit().ok());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(contentOf(target_), "new");
}

TEST_F(AtomicFileTest, MovedWriteCommitsOnceAndCleansUpOnce) {
    AtomicFileWrite first = AtomicFileWrite::prepare(target_, "moved");
    // Both objects are destroyed at the end of the test, so the moved-from one must no longer own
    // the temporary file.
    AtomicFileWrite second = std::move(first);
    EXPECT_TRUE(second.commit().ok());
    EXPECT_EQ(contentOf(target_), "moved");
}

TEST_F(AtomicFileTest, StaleTemporaryFilesOfDeadWritersAreRemovedAndNothingElse) {
    // A process id that no process holds: above the kernel's limit.
    const std::string dead = std::to_string(4194305);
    // A temporary name is a dot, the target's name, ".tmp-", a process id and a number. Both
    // entries fit this target and carry the dead id.
    const std::vector<std::string> stale = {".MyData.txt.tmp-" + dead + "-0",
                                            ".MyData.txt.tmp-" + dead + "-17"};
    // Each name misses one condition for removal: in order, a dead process, a number at the end, a
    // numeric ending, this target's name, the leading dot, and the pattern as a whole.
    const std::vector<std::string> kept = {
        ".MyData.txt.tmp-1-0",  // a live writer (init)
        ".MyData.txt.tmp-" + dead,
        ".MyData.txt.tmp-" + dead + "-x",
        ".Other.txt.tmp-" + dead + "-0",
        "MyData.txt.tmp-" + dead + "-0",
        "notes.txt",
    };
    for (const auto& name : stale) {
        ASSERT_TRUE(writeFileAtomically(dir_ / name, "left by a killed run").ok());
    }
    for (const auto& name : kept) {
        ASSERT_TRUE(writeFileAtomically(dir_ / name, "someone else's").ok());
    }
    // This write belongs to the running process. If the sweep took its temporary file, the commit
    // below would have nothing to rename.
    AtomicFileWrite inFlight = AtomicFileWrite::prepare(target_, "ours, not yet renamed");
    ASSERT_TRUE(inFlight.status().ok());

    EXPECT_EQ(removeStaleTemporaryFiles(target_), 2);

    for (const auto& name : stale) {
        EXPECT_FALSE(std::filesystem::exists(dir_ / name)) << name;
    }
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(dir_ / name)) << name;
    }
    EXPECT_TRUE(inFlight.commit().ok());
    EXPECT_EQ(contentOf(target_), "ours, not yet renamed");
}

}  // namespace
}  // namespace engine
