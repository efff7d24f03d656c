/*
 * Checks the basic file helpers: reading a whole file into a string, and creating folders. A read
 * returns a status and an optional text together, and the tests look at both, since a failed read
 * must leave the text empty and say why. The error codes have to tell a missing file, something
 * that is no regular file and an oversized file apart.
 */
#include "platform/storage/files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/storage/atomic_file.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

TEST(Files, ReadGivesBytesExactly) {
    testing::TempDataDir dir;
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal. Built from a plain pointer, the string would
    // stop at the NUL and the test would no longer cover the bytes after it; the CR LF catches
    // newline translation.
    const std::string text = "{\"a\":1}\r\n\0tail"s;
    ASSERT_TRUE(writeFileAtomically(dir / "f.txt", text).ok());
    ReadResult read = readTextFile(dir / "f.txt");
    ASSERT_TRUE(read.status.ok()) << read.status.message;
    EXPECT_EQ(*read.text, text);
}

TEST(Files, ReadTellsMissingFromOtherFailures) {
    testing::TempDataDir dir;
    ReadResult missing = readTextFile(dir / "none.txt");
    EXPECT_FALSE(missing.text.has_value());
    EXPECT_EQ(missing.status.code, FileErrorCode::NotFound);
    EXPECT_NE(missing.status.message.find("none.txt"), std::string::npos);

    // A folder does exist, so it must not be reported as NotFound, which callers could take for a
    // first run.
    ReadResult folder = readTextFile(dir.path());
    EXPECT_FALSE(folder.text.has_value());
    EXPECT_EQ(folder.status.code, FileErrorCode::NotARegularFile);
}

TEST(Files, AFifoOrADeviceIsRefusedAtOnceNotWaitedOn) {
    testing::TempDataDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A FIFO without a writer would block a plain open, and /dev/zero never reaches an end, so a
    // reader that does not check the kind first hangs here instead of failing.
    for (const std::filesystem::path& path : {dir / "fifo", std::filesystem::path("/dev/zero")}) {
        ReadResult read = readTextFile(path);
        EXPECT_FALSE(read.text.has_value()) << path;
        EXPECT_EQ(read.status.code, FileErrorCode::NotARegularFile) << path;
    }
}

TEST(Files, AFileOverTheLimitIsRefused) {
    testing::TempDataDir dir;
    ASSERT_TRUE(writeFileAtomically(dir / "f.txt", std::string(101, 'x')).ok());
    // The limit is inclusive: 101 bytes are refused at a limit of 100 and read in full at 101.
    EXPECT_EQ(readTextFile(dir / "f.txt", 100).status.code, FileErrorCode::TooLarge);
    EXPECT_EQ(readTextFile(dir / "f.txt", 101).text, std::string(101, 'x'));
}

TEST(Files, CreateDirectoriesMakesParentsAndAcceptsExisting) {
    testing::TempDataDir dir;
    auto nested = dir / "a/b/c";
    EXPECT_FALSE(isDirectory(nested));
    EXPECT_TRUE(createDirectories(nested).ok());
    EXPECT_TRUE(isDirectory(nested));
    // The second call finds everything in place and must still succeed, so callers can run it
    // before each write without checking first.
    EXPECT_TRUE(createDirectories(nested).ok());
}

TEST(Files, CreateDirectoriesFailsWhenAFileIsInTheWay) {
    testing::TempDataDir dir;
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the folder is asked for.
    std::ofstream(dir / "SaveData") << "x";
    FileStatus status = createDirectories(dir / "SaveData");
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(isDirectory(dir / "SaveData"));
}

}  // namespace
}  // namespace engine
