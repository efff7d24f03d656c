/*
 * Checks which addresses the desktop opener accepts and how it hands them on. A launcher function
 * passed to the opener records the argument list instead of starting a program, so the tests can
 * see that refused text launches nothing and accepted text arrives unchanged.
 */
#include "platform/device/url_opener.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    std::vector<std::vector<std::string>> launched_;
    // Returning true reports a successful start, which open passes on as its own result.
    DesktopUrlOpener opener_{[this](const std::vector<std::string>& argv) {
        launched_.push_back(argv);
        return true;
    }};
};

TEST_F(UrlOpenerTest, RefusesEverythingButPlainHttps) {
    // The explicit length 23 in one entry covers the 22 visible characters and the zero byte after
    // them; built from the bare literal, the string would end before that byte.
    const std::string refused[] = {
        "",
        "http://store.example/pancake-diner",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "https://",
        "https:/store.example",
        "ftp://store.example",
        " https://store.example",
        "https://store.example/pancake diner",
        "https://store.example/\n--new-window",
        std::string("https://store.example/\0x", 23),
        "https://store.example/\t",
        "https://store.example/\x7f",
        "https://store.example/caf\xc3\xa9",
        "https://user@evil.example",
        "https://store.example@evil.example/",
        "https://-store.example",
        "https://store..example",
        "https://store.example.",
        "https://store_example.com",
        "https://store.example:0/",
        "https://store.example:99999/",
        "https://store.example:/",
        "https://[::1]/",
        "https://store.example;rm -rf/",
        "$(reboot)",
        "--help",
    };
    for (const std::string& url : refused) {
        // A new capture for each address ties the single warning to that address.
        LogCapture capture;
        EXPECT_FALSE(opener_.open(url)) << url;
        ASSERT_EQ(capture.lines().size(), 1u) << url;
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
        EXPECT_FALSE(checkOpenableUrl(url).reason.empty()) << url;
        // The refused text is escaped, so it cannot add lines of its own to the log.
        EXPECT_EQ(capture.lines()[0].text.find('\n'), std::string::npos) << url;
    }
    EXPECT_TRUE(launched_.empty());
}

TEST_F(UrlOpenerTest, OpensHttpsAsOneArgumentOfTheOpener) {
    // Upper case, a port, an IPv4 host and characters such as & and ; in the path or query are
    // accepted.
    const std::string allowed[] = {
        "https://store.example/pancake-diner", "HTTPS://Store.Example/App?id=pancake.diner&hl=en#reviews",
        "https://store.example:8443/p/%20x",   "https://localhost",
        "https://192.168.0.1/a;b=c",
    };
    for (const std::string& url : allowed) {
        EXPECT_TRUE(opener_.open(url)) << url;
    }
    ASSERT_EQ(launched_.size(), std::size(allowed));
    for (size_t i = 0; i < launched_.size(); ++i) {
        // The address stays one element after the program name, with its case and punctuation
        // untouched.
        EXPECT_EQ(launched_[i], (std::vector<std::string>{"xdg-open", allowed[i]}));
    }
}

TEST_F(UrlOpenerTest, OpenerThatCannotStartIsReportedAsFailure) {
    // The address itself is acceptable, so the false result and the warning come from the
    // launcher's failure.
    DesktopUrlOpener broken([](const std::vector<std::string>&) { return false; });
    LogCapture capture;
    EXPECT_FALSE(broken.open("https://store.example/pancake-diner"));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
}

}  // namespace
}  // namespace engine
