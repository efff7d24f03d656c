/*
 * Checks how the data folder is chosen and how the chosen one is held for the process. Resolution
 * tries the command line, PANCAKE_DATA_DIR, XDG_DATA_HOME, HOME and last the account's own home,
 * and takes an environment object so the tests need not touch the real variables. The first two
 * name the folder itself, while the home-based ones get a subfolder appended. The current folder
 * is shared state, so the tests that touch it clear it again before they end.
 */
#include "platform/storage/data_dir.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// One row of the resolution table. The name is printed on failure, and a nullopt explicitDir means
// that no command line value was given, which must act the same as an empty one.
struct DataDirCase {
    const char* name;
    std::optional<std::string> explicitDir;
    std::map<std::string, std::string, std::less<>> env;
    std::string expected;
    DataDirSource source;
};

TEST(DataDir, ResolutionOrder) {
    const std::map<std::string, std::string, std::less<>> all{
        {"PANCAKE_DATA_DIR", "/pancake"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/cook"}};
    const std::vector<DataDirCase> cases{
        {"command line wins over everything", "/cli/dir", all, "/cli/dir", DataDirSource::CommandLine},
        {"empty command line value is no value", "", all, "/pancake", DataDirSource::PancakeDataDir},
        {"PANCAKE_DATA_DIR before XDG", std::nullopt, all, "/pancake", DataDirSource::PancakeDataDir},
        {"empty PANCAKE_DATA_DIR is unset",
         std::nullopt,
         {{"PANCAKE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/cook"}},
         "/xdg/pancake-diner",
         DataDirSource::XdgDataHome},
        {"relative XDG_DATA_HOME is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/cook"}},
         "/home/cook/.local/share/pancake-diner",
         DataDirSource::Home},
        {"empty XDG_DATA_HOME falls to HOME",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/cook/"}},
         "/home/cook/.local/share/pancake-diner",
         DataDirSource::Home},
        {"path is normalised", "/cli/./a/../dir", {}, "/cli/dir", DataDirSource::CommandLine},
    };
    for (const auto& c : cases) {
        ResolvedDataDir resolved = resolveDataDir(c.explicitDir, fixedEnvironment(c.env));
        // Comparing as paths works element by element, so the HOME value ending in a slash must
        // give the same result as one without it.
        EXPECT_EQ(resolved.path, std::filesystem::path(c.expected)) << c.name;
        EXPECT_EQ(resolved.source, c.source) << c.name;
    }
}

TEST(DataDir, RelativeValuesBecomeAbsoluteAgainstWorkingDirectory) {
    auto cwd = std::filesystem::current_path();
    // A relative command line or PANCAKE_DATA_DIR value is resolved against the working directory,
    // unlike a relative XDG_DATA_HOME, which is skipped.
    EXPECT_EQ(resolveDataDir("saves", fixedEnvironment({})).path, cwd / "saves");
    EXPECT_EQ(resolveDataDir(std::nullopt, fixedEnvironment({{"PANCAKE_DATA_DIR", "p"}})).path, cwd / "p");
}

TEST(DataDir, UnsetHomeFallsBackToTheAccountsHome) {
    // With no variables at all there is still an answer, and it is reported as Home just as if
    // HOME had been set.
    ResolvedDataDir resolved = resolveDataDir(std::nullopt, fixedEnvironment({}));
    EXPECT_EQ(resolved.source, DataDirSource::Home);
    EXPECT_TRUE(resolved.path.is_absolute());
    EXPECT_EQ(resolved.path.filename(), "pancake-diner");
}

TEST(DataDir, RelativeXdgIsReportedInTheLog) {
    LogCapture capture;
    // HOME is set here so that the ignored XDG value is the only thing to log and the count of one
    // is exact.
    resolveDataDir(std::nullopt, fixedEnvironment({{"XDG_DATA_HOME", "xdg"}, {"HOME", "/h"}}));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

TEST(DataDir, CurrentIsWhatWasSet) {
    setCurrentDataDir("/tmp/pancake-current");
    EXPECT_TRUE(hasCurrentDataDir());
    EXPECT_EQ(currentDataDir(), std::filesystem::path("/tmp/pancake-current"));
    clearCurrentDataDir();
    EXPECT_FALSE(hasCurrentDataDir());
}

TEST(DataDir, ReadingBeforeSettingWarnsAndStillGivesAFolder) {
    // Another test in the same process may have set a folder, so the unset state is made
    // explicitly.
    clearCurrentDataDir();
    LogCapture capture;
    const std::filesystem::path& dir = currentDataDir();
    EXPECT_TRUE(dir.is_absolute());
    ASSERT_FALSE(capture.lines().empty());
    // The warning names the function the caller forgot. Only the last line is checked, since
    // resolving the fallback may log lines of its own first.
    EXPECT_NE(capture.lines().back().text.find("setCurrentDataDir"), std::string::npos);
    // The read above may have stored its fallback, so it is cleared for the tests that follow.
    clearCurrentDataDir();
}

}  // namespace
}  // namespace engine
