#include "platform/device/browser_url_opener.hpp"

#include <gtest/gtest.h>

#include "tests/support/log_text.hpp"

namespace engine {
namespace {

// Under node there is no window: an address that passes the checks is still not reported as opened.
TEST(BrowserUrlOpener, RefusesWhatTheDesktopRefusesAndOpensNothingWithoutAWindow) {
    BrowserUrlOpener opener;
    LogCapture log;
    EXPECT_FALSE(opener.open("http://example.com/app"));
    EXPECT_FALSE(opener.open("https://user@example.com/"));
    EXPECT_FALSE(opener.open("https://example.com/app"));
    EXPECT_EQ(testing::countLinesContaining(log, "only https:// addresses are opened"), 1);
    EXPECT_EQ(testing::countLinesContaining(log, "a user name before the host"), 1);
    EXPECT_EQ(testing::countLinesContaining(log, "there is no browser window here"), 1);
    EXPECT_EQ(testing::countLinesContaining(log, "Opened"), 0);
}

}  // namespace
}  // namespace engine
