/*
 * Checks how a data file treats whatever it finds under its name: nothing, a good file, an
 * oversized one, or something that is no file at all. Reading decides the state, and that state
 * decides whether a later write may go ahead. Oversized content is moved aside, which frees the
 * name for writing, while a folder or FIFO stays in place and blocks writes. Appending is tested
 * separately, for a line cut short and for a FIFO.
 */
#include "platform/storage/data_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Counts the neighbours whose name starts with the file's own name plus ".corrupt-", whatever
// follows, for example "prefs.json.corrupt-" and a suffix.
int copiesKeptAside(const fs::path& file) {
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        copies +=
            entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-") ? 1 : 0;
    }
    return copies;
}

TEST(DataFile, EachKindOfFileIsReadUnderOneRule) {
    testing::TempDataDir dir;
    const fs::path file = dir / "prefs.json";
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        DataFile::State state;
        bool keptAside;
        bool writable;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, DataFile::State::Missing, false, true},
        {"regular", [](const fs::path& f) { writeFileAtomically(f, "{}"); }, DataFile::State::Read, false,
         true},
        {"too large", [](const fs::path& f) { writeFileAtomically(f, std::string(65, 'x')); },
         DataFile::State::KeptAside, true, true},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); },
         DataFile::State::Unreadable, false, false},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0600); }, DataFile::State::Unreadable, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the folder itself as well, so it has to be created again before the case puts
        // its file there.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        c.make(file);
        LogCapture log;
        // The limit is 64 bytes: the 65 characters of the oversized case are just one too many,
        // while "{}" fits.
        DataFile data(file, 64);
        EXPECT_EQ(data.read().state, c.state);
        EXPECT_EQ(copiesKeptAside(file), c.keptAside ? 1 : 0);
        // A missing or good file is silent; keeping a file aside or failing to read it logs
        // exactly one line.
        EXPECT_EQ(log.lines().size(),
                  c.state == DataFile::State::Read || c.state == DataFile::State::Missing ? 0u : 1u);
        // Must come after read(), which finds out whether the name is blocked. A write over an
        // unreadable entry is refused so that it is not replaced.
        EXPECT_EQ(data.write("{\"a\":1}").ok(), c.writable);
        EXPECT_EQ(data.blocked(), !c.writable);
        if (!c.writable) {
            EXPECT_FALSE(fs::is_regular_file(file)) << "left where it is";
        }
    }
}

TEST(DataFile, AppendEndsALineCutShortAndRefusesWhatIsNotAFile) {
    testing::TempDataDir dir;
    const fs::path file = dir / "log.jsonl";
    DataFile data(file);
    ASSERT_TRUE(data.append("{\"a\":1}\n").ok());
    // Leaves the file as a process killed in the middle of its second line would.
    writeFileAtomically(file, "{\"a\":1}\n{\"b\":");
    ASSERT_TRUE(data.append("{\"c\":3}\n").ok());
    // The append first ends the broken line with a newline. Without that, the new record would be
    // glued to the fragment and lost with it.
    EXPECT_EQ(*readTextFile(file).text, "{\"a\":1}\n{\"b\":\n{\"c\":3}\n");

    const fs::path fifo = dir / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing normally waits until a reader comes, so the kind of file has to
    // be found out without blocking.
    EXPECT_EQ(DataFile(fifo).append("x\n").code, FileErrorCode::NotARegularFile);
}

}  // namespace
}  // namespace engine
