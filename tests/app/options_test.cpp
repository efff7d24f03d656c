/*
 * Checks the command line parser, which turns a list of arguments into Options or an error text.
 * Two tables drive most of it: good rows carry a predicate on the parsed options, bad rows a
 * fragment the error must contain. The rules cover single values as well as combinations, such as
 * --autoplay-skill needing --autoplay. fixedFrameDelta() is checked along with them: it gives the
 * --frame-delta value if there is one, otherwise 1/60 s in a headless run, and otherwise nothing.
 */
#include "app/options.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace app {
namespace {

// Taking a vector lets a test write its arguments in braces. The list starts with the first real
// argument, without a program name. The views point at string literals, so their text outlives the
// vector, which is gone when this returns.
ParsedOptions parse(std::vector<std::string_view> args) {
    return parseOptions(args);
}

TEST(Options, DefaultsAreAPlainWindowedStart) {
    const ParsedOptions parsed = parse({});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Options& o = parsed.options;
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.mute);
    EXPECT_FALSE(o.frames);
    EXPECT_EQ(o.logLevel, engine::LogLevel::Info);
    EXPECT_FALSE(o.fixedFrameDelta()) << "a window runs on measured real time";
}

// A predicate lets a row check just the fields its arguments touch. A lambda cannot be printed, so
// the text in what names the row when it fails.
struct GoodCase {
    std::vector<std::string_view> args;
    std::function<bool(const Options&)> holds;
    const char* what;
};

TEST(Options, GoodValues) {
    // The frame deltas are compared with ==, which holds only if the parser rounds decimal text to
    // the same double as the compiler does. --autoplay-skill may stand before --autoplay, so
    // whether one lacks the other can be decided only after the last argument is read. The seeds
    // cover both ends of the unsigned 32-bit range, 0 and 2^32 - 1.
    const std::vector<GoodCase> cases{
        {{"--window", "1280x720"},
         [](const Options& o) { return o.windowWidth == 1280 && o.windowHeight == 720; },
         "window size"},
        {{"--window=64x48"},
         [](const Options& o) { return o.windowWidth == 64 && o.windowHeight == 48; },
         "name=value form"},
        {{"--headless"},
         [](const Options& o) { return o.headless && o.fixedFrameDelta() == 1.0 / 60.0; },
         "headless runs at 1/60 s"},
        {{"--headless", "--frame-delta", "0.02"},
         [](const Options& o) { return o.fixedFrameDelta() == 0.02; },
         "frame delta in a headless run"},
        {{"--headless", "--frame-delta", "0.0001"},
         [](const Options& o) { return o.fixedFrameDelta() == 0.0001; },
         "the shortest frame delta"},
        {{"--frame-delta", "0.05"},
         [](const Options& o) { return o.fixedFrameDelta() == 0.05; },
         "frame delta fixes a windowed run too"},
        {{"--frames", "120"}, [](const Options& o) { return o.frames == 120; }, "frame count"},
        {{"--screenshot", "out.png"},
         [](const Options& o) { return o.screenshot == "out.png"; },
         "screenshot"},
        {{"--input", "clicks.txt"}, [](const Options& o) { return o.inputScript == "clicks.txt"; }, "input"},
        {{"--ui-dump", "ui.jsonl"}, [](const Options& o) { return o.uiDump == "ui.jsonl"; }, "ui dump"},
        {{"--scene-dump=scene.jsonl"},
         [](const Options& o) { return o.sceneDump == "scene.jsonl"; },
         "scene dump"},
        {{"--scene", "Store"}, [](const Options& o) { return o.scene == "Store"; }, "scene"},
        {{"--data-dir", "/tmp/d"}, [](const Options& o) { return o.dataDir == "/tmp/d"; }, "data dir"},
        {{"--log-level", "warning"},
         [](const Options& o) { return o.logLevel == engine::LogLevel::Warning; },
         "log level"},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }, "seed zero"},
        {{"--seed", "4294967295"}, [](const Options& o) { return o.seed == 4294967295u; }, "largest seed"},
        {{"--stats", "--log-time", "--mute"},
         [](const Options& o) { return o.stats && o.logTime && o.mute; },
         "flags"},
        {{"--help"}, [](const Options& o) { return o.help; }, "help"},
        {{"--frames", "5", "--frames", "7"}, [](const Options& o) { return o.frames == 7; }, "last one wins"},
        {{"--autoplay", "10"},
         [](const Options& o) { return o.autoplay == 10 && o.autoplaySkill == 0.8; },
         "autoplay with the default skill"},
        {{"--autoplay=1", "--autoplay-skill=0"},
         [](const Options& o) { return o.autoplay == 1 && o.autoplaySkill == 0.0; },
         "a player who never aims"},
        {{"--autoplay-skill", "1", "--autoplay", "1000000"},
         [](const Options& o) { return o.autoplay == 1000000 && o.autoplaySkill == 1.0; },
         "skill before autoplay, the largest count"},
        {{"--autoplay", "3", "--autoplay-skill", "0.25", "--headless", "--frames", "50"},
         [](const Options& o) { return o.autoplay == 3 && o.autoplaySkill == 0.25 && o.frames == 50; },
         "autoplay beside a frame limit"},
    };
    for (const GoodCase& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        // ASSERT ends the test at the first row that does not parse, since its predicate would
        // look at options that mean nothing; the rows after it are then not tried.
        ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error;
        EXPECT_TRUE(c.holds(parsed.options)) << c.what;
    }
}

// The text in mentions is only a part of the message, so the words around it may change without
// breaking the row.
struct BadCase {
    std::vector<std::string_view> args;
    std::string_view mentions;
};

TEST(Options, BadValuesNameTheProblem) {
    // Limits are tried just outside their ends: 0.00009 lies below the shortest frame delta,
    // 0.0001, and 1000001 is one above the largest autoplay count. The 23-digit frame count fits
    // no 64-bit integer, so overflow has to end in an error and not in a wrapped number. An
    // argument that starts with two dashes is not taken as a value, so '--screenshot --headless'
    // lacks one, while '-3' and '-0.1' are taken and then fail the range check.
    const std::vector<BadCase> cases{
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-h"}, "unknown option '-h'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "540"}, "WIDTHxHEIGHT"},
        {{"--window", "540x"}, "WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "between 1 and"},
        {{"--window", "-5x960"}, "between 1 and"},
        {{"--window", "540x960x2"}, "WIDTHxHEIGHT"},
        {{"--window", "99999x10"}, "between 1 and"},
        {{"--frame-delta", "0"}, "from 0.0001"},
        {{"--frame-delta", "-0.1"}, "from 0.0001"},
        {{"--frame-delta", "1e-300"}, "from 0.0001"},
        {{"--frame-delta", "0.00009"}, "from 0.0001"},
        {{"--frame-delta", "1"}, "to 0.333333"},
        {{"--frame-delta", "nan"}, "expects seconds"},
        {{"--frame-delta", "fast"}, "expects seconds"},
        {{"--frames", "0"}, "1 or more"},
        {{"--frames", "-3"}, "1 or more"},
        {{"--frames", "12.5"}, "whole number"},
        {{"--frames", "99999999999999999999999"}, "whole number"},
        {{"--seed", "-1"}, "0 to 4294967295"},
        {{"--seed", "4294967296"}, "0 to 4294967295"},
        {{"--seed", "+7"}, "0 to 4294967295"},
        {{"--log-level", "verbose"}, "debug, info, warning or error"},
        {{"--screenshot="}, "expects a file name"},
        {{"--screenshot", "--headless"}, "--screenshot needs a value"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--frames"}, "--frames needs a value"},
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--autoplay", "0"}, "from 1 to 1000000"},
        {{"--autoplay", "-2"}, "from 1 to 1000000"},
        {{"--autoplay", "2.5"}, "whole number of customers"},
        {{"--autoplay", "1000001"}, "from 1 to 1000000"},
        {{"--autoplay", "ten"}, "whole number of customers"},
        {{"--autoplay", "3", "--autoplay-skill", "1.5"}, "from 0 to 1"},
        {{"--autoplay", "3", "--autoplay-skill", "-0.1"}, "from 0 to 1"},
        {{"--autoplay", "3", "--autoplay-skill", "nan"}, "from 0 to 1"},
        {{"--autoplay", "3", "--autoplay-skill", "80%"}, "from 0 to 1"},
        {{"--autoplay-skill", "0.5"}, "--autoplay-skill needs --autoplay"},
        {{"--autoplay", "3", "--input", "taps.txt"}, "--autoplay and --input"},
    };
    for (const BadCase& c : cases) {
        const ParsedOptions parsed = parse(c.args);
        // The joined arguments identify the row in a failure message, as a bad row has no name of
        // its own.
        std::string joined;
        for (auto a : c.args) {
            joined += std::string(a) + " ";
        }
        // Both checks are EXPECT, so a failing row does not hide the ones after it.
        EXPECT_FALSE(parsed.ok()) << joined;
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
            << joined << "-> '" << parsed.error << "' should mention '" << c.mentions << "'";
    }
}

TEST(Options, HelpListsEveryOption) {
    const std::string help = helpText("pancake-diner");
    // This list is kept by hand: a new option is checked only once its name is added here.
    for (std::string_view name :
         {"--window", "--headless", "--frame-delta", "--frames", "--screenshot", "--input", "--ui-dump",
          "--scene-dump", "--scene", "--data-dir", "--log-level", "--log-time", "--seed", "--mute", "--stats",
          "--autoplay", "--autoplay-skill", "--help"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace app
