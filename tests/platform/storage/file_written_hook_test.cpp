#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/storage/atomic_file.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace engine {
namespace {

// The browser build copies its data folder to IndexedDB from this hook, so it must hear of every file put
// in place, and only of those.
TEST(FileWrittenHook, HearsEveryCommittedWriteAndNoFailedOne) {
    testing::TempDataDir dir;
    std::vector<std::filesystem::path> written;
    setFileWrittenHook([&written](const std::filesystem::path& file) { written.push_back(file); });

    ASSERT_TRUE(writeFileAtomically(dir / "a.txt", "one").ok());
    ASSERT_TRUE(writeFileAtomically(dir / "a.txt", "two").ok());
    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "b.txt", "three").ok());
    AtomicFileWrite abandoned = AtomicFileWrite::prepare(dir / "c.txt", "never committed");

    setFileWrittenHook({});
    ASSERT_TRUE(writeFileAtomically(dir / "d.txt", "after the hook is gone").ok());
    EXPECT_EQ(written, (std::vector<std::filesystem::path>{dir / "a.txt", dir / "a.txt"}));
}

}  // namespace
}  // namespace engine
