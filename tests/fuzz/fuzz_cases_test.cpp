#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_targets.hpp"
#include "platform/core/log.hpp"
#include "tests/support/temp_data_dir.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FuzzCasesTest : public ::testing::TestWithParam<NamedTarget> {};

// Every seed of the corpus and every case a fuzz run found (kept under fuzz/regressions) goes through its
// target again; under the asan preset a crash found once can never come back unseen.
TEST_P(FuzzCasesTest, EverySeedAndFoundCaseIsHandled) {
    const NamedTarget target = GetParam();
    engine::testing::TempDataDir dir;
    engine::LogCapture quiet;
    int cases = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(PANCAKE_FUZZ_CASES) / kind / target.name;
        if (!fs::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(target.run(bytesOf(entry.path())), "") << entry.path();
            ++cases;
        }
    }
    EXPECT_GT(cases, 0) << "every target has seeds in fuzz/corpus/" << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCasesTest, ::testing::ValuesIn(targets().begin(), targets().end()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace fuzz
