/*
 * Checks the list of ad command-line options and the parser that puts one option's value into a
 * SandboxAdConfig. Both parser tests start each case from a fresh config and compare both fields,
 * so a value that lands in the wrong field is noticed as well.
 */
#include "platform/device/ad_options.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AdOptions, ListsBothOptionsWithTheirValueNames) {
    auto options = adsCommandLineOptions();
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].name, "--ads-fill");
    EXPECT_EQ(options[0].valueName, "RATE");
    EXPECT_EQ(options[1].name, "--ads-latency");
    EXPECT_EQ(options[1].valueName, "SECONDS");
}

TEST(AdOptions, GoodValuesAreTaken) {
    struct Case {
        const char* name;
        const char* value;
        double fill;
        double latency;
    };
    // Expected values for the field a case does not set come from here, so changing a default does
    // not break the test.
    const SandboxAdConfig defaults;
    for (const Case& c : {Case{"--ads-fill", "0", 0.0, defaults.loadLatencySeconds},
                          Case{"--ads-fill", "1", 1.0, defaults.loadLatencySeconds},
                          Case{"--ads-fill", "0.25", 0.25, defaults.loadLatencySeconds},
                          Case{"--ads-latency", "0", defaults.fillRate, 0.0},
                          Case{"--ads-latency", "12.5", defaults.fillRate, 12.5},
                          Case{"--ads-latency", "2e1", defaults.fillRate, 20.0}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        SandboxAdConfig config;
        std::string error;
        EXPECT_TRUE(parseAdsOption(c.name, c.value, config, error));
        EXPECT_EQ(error, "");
        EXPECT_DOUBLE_EQ(config.fillRate, c.fill);
        EXPECT_DOUBLE_EQ(config.loadLatencySeconds, c.latency);
    }
}

TEST(AdOptions, BadValuesAreRefusedWithAReasonAndChangeNothing) {
    struct Case {
        const char* name;
        const char* value;
    };
    // A fill rate must lie within 0 to 1 and a latency must be finite and not negative. The whole
    // text must be a number, so a trailing "x" or space is refused, as are a leading plus and an
    // unknown option name.
    for (const Case& c :
         {Case{"--ads-fill", ""}, Case{"--ads-fill", "1.5"}, Case{"--ads-fill", "-0.1"},
          Case{"--ads-fill", "+0.5"}, Case{"--ads-fill", "half"}, Case{"--ads-fill", "0.5x"},
          Case{"--ads-fill", "nan"}, Case{"--ads-latency", "-1"}, Case{"--ads-latency", "inf"},
          Case{"--ads-latency", "1 "}, Case{"--ads-rate", "0.5"}}) {
        SCOPED_TRACE(std::string(c.name) + " '" + c.value + "'");
        SandboxAdConfig config;
        std::string error;
        EXPECT_FALSE(parseAdsOption(c.name, c.value, config, error));
        EXPECT_NE(error, "");
        // Compared exactly, since a refused value must leave the fields untouched.
        EXPECT_EQ(config.fillRate, SandboxAdConfig{}.fillRate);
        EXPECT_EQ(config.loadLatencySeconds, SandboxAdConfig{}.loadLatencySeconds);
    }
}

}  // namespace
}  // namespace engine
