/*
 * Turns command-line arguments into an Options value, driven by one table of rules that the parser
 * and the help text both read. parseOptions finds the rule for an argument, settles where its
 * value comes from and hands that text to the rule's apply function, which checks it and writes
 * the field. Problems travel as strings, where an empty one means success, and the first one ends
 * the parse. Checks that span several options wait until the arguments have all been read, so they
 * don't depend on the order of the command line.
 */
#include "app/options.hpp"

#include <charconv>
#include <functional>
#include <vector>

#include "platform/core/decimal.hpp"
#include "platform/core/time.hpp"
#include "platform/device/ad_options.hpp"

namespace app {
namespace {

constexpr int kMaximumWindowSide = 16384;

// Returns an empty string when the value was taken, else what is wrong with it.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// The views own nothing, so the text they point at must live as long as the table, which is kept
// until the program ends.
struct OptionRule {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    std::string_view help;
    Apply apply;
};

// Succeeds only when the whole text is one number that fits the type. from_chars stops at the
// first character it can't use, so "12x" leaves end short of the text's end and fails. By then out
// already holds 12, so callers must not use it after a failure.
template <class Number>
bool parseWhole(std::string_view text, Number& out) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::string parseWindow(Options& o, std::string_view value) {
    const auto x = value.find('x');
    int width = 0;
    int height = 0;
    // The npos test has to come first: npos + 1 wraps to 0, so without it "540" would be read as
    // both the width and the height. The split is at the first 'x', so "540x960x2" leaves "960x2"
    // for the height and is refused.
    if (x == std::string_view::npos || !parseWhole(value.substr(0, x), width) ||
        !parseWhole(value.substr(x + 1), height)) {
        return "expects WIDTHxHEIGHT in pixels, e.g. 540x960";
    }
    if (width < 1 || height < 1 || width > kMaximumWindowSide || height > kMaximumWindowSide) {
        return "each side must be between 1 and " + std::to_string(kMaximumWindowSide) + " pixels";
    }
    // Written only once both sides have passed, so a bad value leaves the size as it was.
    o.windowWidth = width;
    o.windowHeight = height;
    return {};
}

std::string parseFrameDelta(Options& o, std::string_view value) {
    double delta = 0;
    if (!engine::parseDecimal(value, delta)) {
        return "expects seconds, e.g. 0.0166667";
    }
    // Longer frames would be cut by the runtime anyway; refuse rather than run something else. Far shorter
    // ones would keep the game clock from ever reaching a watchdog's deadline.
    if (delta < Options::kMinimumFrameDelta || delta > engine::Time::kMaximumDelta) {
        // The lower bound is spelled out in the text, so it must be changed together with
        // Options::kMinimumFrameDelta.
        return "must be from 0.0001 to " + std::to_string(engine::Time::kMaximumDelta) + " seconds";
    }
    o.frameDelta = delta;
    return {};
}

std::string parseFrames(Options& o, std::string_view value) {
    long frames = 0;
    if (!parseWhole(value, frames) || frames < 1) {
        return "expects a whole number of frames, 1 or more";
    }
    o.frames = frames;
    return {};
}

std::string parseSeed(Options& o, std::string_view value) {
    // The type sets the range: 4294967296 overflows 32 bits and "-1" has a sign that from_chars
    // takes only for signed types, so both fail in parseWhole.
    std::uint32_t seed = 0;
    if (!parseWhole(value, seed)) {
        return "expects a whole number from 0 to 4294967295";
    }
    o.seed = seed;
    return {};
}

std::string parseAutoplay(Options& o, std::string_view value) {
    int customers = 0;
    if (!parseWhole(value, customers) || customers < 1 || customers > Options::kMaximumAutoplayCustomers) {
        return "expects a whole number of customers from 1 to " +
               std::to_string(Options::kMaximumAutoplayCustomers);
    }
    o.autoplay = customers;
    return {};
}

std::string parseAutoplaySkill(Options& o, std::string_view value) {
    double skill = 0;
    if (!engine::parseDecimal(value, skill) || skill < 0 || skill > 1) {
        return "expects a chance from 0 to 1, e.g. 0.8";
    }
    o.autoplaySkill = skill;
    return {};
}

std::string parseLogLevel(Options& o, std::string_view value) {
    if (!engine::Log::parseLevel(value, o.logLevel)) {
        return "expects debug, info, warning or error";
    }
    return {};
}

// Makes the apply function for an option that stores its text as given. The member pointer picks
// the field, so one function serves them all. An empty value, as in "--screenshot=", is refused.
// The lambda keeps what as a view, so pass a string literal.
Apply text(std::optional<std::string> Options::*field, std::string_view what) {
    return [field, what](Options& o, std::string_view value) -> std::string {
        if (value.empty()) {
            return "expects " + std::string(what);
        }
        o.*field = std::string(value);
        return {};
    };
}

// The value is ignored because parseOptions has already refused one for a flag. A flag can only be
// switched on; repeating it changes nothing.
Apply flag(bool Options::*field) {
    return [field](Options& o, std::string_view) -> std::string {
        o.*field = true;
        return {};
    };
}

// The sandbox ad network's settings; their parser and help text live beside the network.
Apply adsOption(std::string_view name) {
    // The lambda holds the name as a view, so it too must be given a literal. The network's error
    // text becomes the result as it stands.
    return [name](Options& o, std::string_view value) {
        std::string error;
        engine::parseAdsOption(name, value, o.ads, error);
        return error;
    };
}

// Called while the option table is being built. A name the network doesn't list gives an empty
// help text, not an error.
std::string_view adsHelp(std::string_view name) {
    for (const auto& option : engine::adsCommandLineOptions()) {
        if (option.name == name) {
            return option.help;
        }
    }
    return {};
}

// Built on the first call and never changed afterwards, so pointers to its rules stay valid. A new
// row is enough to make an option both parse and show up in --help, where rows appear in this
// order. An empty value name is what makes a row a flag.
const std::vector<OptionRule>& optionTable() {
    static const std::vector<OptionRule> table = {
        {"--window", "WxH", "window size in pixels (default 540x960); in a headless run, the frame size",
         parseWindow},
        {"--headless", "", "no window and no sound device; fixed frame delta; draws only for --screenshot",
         flag(&Options::headless)},
        {"--frame-delta", "S",
         "seconds each frame advances (headless default 1/60; windowed default real time)", parseFrameDelta},
        {"--frames", "N", "stop after N frames and exit 0", parseFrames},
        {"--screenshot", "FILE", "write a PNG of the final frame", text(&Options::screenshot, "a file name")},
        {"--input", "FILE", "replay pointer events: lines of 'FRAME down|move|up X Y', X and Y fractions",
         text(&Options::inputScript, "a file name")},
        {"--ui-dump", "FILE", "at exit, write every UI element as one JSON object per line",
         text(&Options::uiDump, "a file name")},
        {"--scene-dump", "FILE",
         "at exit, write every scene object (path, active, components, position) as one JSON object per line",
         text(&Options::sceneDump, "a file name")},
        {"--scene", "NAME", "start in this scene instead of build index 0",
         text(&Options::scene, "a scene name")},
        {"--data-dir", "DIR", "where saves and settings live (default $PANCAKE_DATA_DIR, then XDG)",
         text(&Options::dataDir, "a folder name")},
        {"--log-level", "LEVEL", "debug, info, warning or error (default info)", parseLogLevel},
        {"--log-time", "", "add the game time in seconds to every log line", flag(&Options::logTime)},
        {"--seed", "N", "seed the random generator to replay a run", parseSeed},
        {"--mute", "", "never open the sound device", flag(&Options::mute)},
        {"--ads-fill", "RATE", adsHelp("--ads-fill"), adsOption("--ads-fill")},
        {"--ads-latency", "SECONDS", adsHelp("--ads-latency"), adsOption("--ads-latency")},
        {"--autoplay", "N",
         "play N customers through pointer events, print one line each and a summary, then exit 0 (1 when "
         "stuck for 60 s of game time)",
         parseAutoplay},
        {"--autoplay-skill", "P",
         "chance, 0 to 1, that the autoplay player aims for each right item (default 0.8)",
         parseAutoplaySkill},
        {"--stats", "", "at exit, print frame-time p50, p99 and max (ms) and draw calls",
         flag(&Options::stats)},
        {"--help", "", "show this text and exit", flag(&Options::help)},
    };
    return table;
}

// Matches the full name only, so a shortened "--frame" is unknown. Returns null when there is no
// such rule.
const OptionRule* findOption(std::string_view name) {
    for (const OptionRule& rule : optionTable()) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// Options that are fine one by one but not together. Empty when the set is consistent.
std::string combinationProblem(const Options& o, bool skillGiven) {
    if (o.autoplay && o.inputScript) {
        return "--autoplay and --input both drive the pointer; give one of them";
    }
    // autoplaySkill holds its default when the option is absent, so the options alone can't tell
    // whether it was given; the caller has to say.
    if (skillGiven && !o.autoplay) {
        return "--autoplay-skill needs --autoplay N";
    }
    return {};
}

}  // namespace

// An explicit --frame-delta wins, in a windowed run too. Only without it does headless decide
// between 1/60 and real time.
std::optional<double> Options::fixedFrameDelta() const {
    if (frameDelta) {
        return frameDelta;
    }
    return headless ? std::optional<double>(kDefaultFrameDelta) : std::nullopt;
}

ParsedOptions parseOptions(std::span<const std::string_view> args) {
    ParsedOptions result;
    bool skillGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto equals = arg.find('=');
        // Without an '=', equals is npos and substr keeps the whole argument as the name.
        const std::string_view name = arg.substr(0, equals);
        const OptionRule* rule = arg.starts_with("--") ? findOption(name) : nullptr;
        if (!rule) {
            result.error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
        std::string_view value;
        if (rule->valueName.empty()) {
            if (equals != std::string_view::npos) {
                result.error = std::string(name) + " takes no value";
                return result;
            }
        } else if (equals != std::string_view::npos) {
            // Only the first '=' separates, so "--input=a=b" gives the value "a=b".
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // Takes the next argument and steps over it, so the loop doesn't read it as an option.
            // One that starts with "--" is not taken: "--screenshot --mute" reports a missing
            // value, and a file name starting that way needs the "=" form. A single dash passes,
            // so "--seed -1" reaches parseSeed and is refused there.
            value = args[++i];
        } else {
            result.error = std::string(name) + " needs a value (" + std::string(rule->valueName) + ")";
            return result;
        }
        if (std::string problem = rule->apply(result.options, value); !problem.empty()) {
            result.error = "bad value '" + std::string(value) + "' for " + std::string(name) + ": " + problem;
            return result;
        }
        skillGiven = skillGiven || rule->name == "--autoplay-skill";
    }
    // Runs after the loop so that "--autoplay-skill 0.5 --autoplay 3" is as good as the other
    // order.
    result.error = combinationProblem(result.options, skillGiven);
    return result;
}

std::string helpText(std::string_view program) {
    std::string text = "Usage: " + std::string(program) + " [options]\n\nOptions:\n";
    for (const OptionRule& rule : optionTable()) {
        std::string left = "  " + std::string(rule.name);
        if (!rule.valueName.empty()) {
            left += " " + std::string(rule.valueName);
        }
        // Pads the left column to 24 characters but keeps at least two spaces before the help.
        // "--window WxH" takes 14 with its indent and is padded to 24; "--ads-latency SECONDS"
        // takes 23, so its help starts at 25.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + std::string(rule.help) + "\n";
    }
    text +=
        "\nExit codes: 0 done, 1 failure while running, 2 bad command line, input script or scene name,\n"
        "128 + signal number when a headless run is interrupted (its outputs are still written).\n";
    return text;
}

}  // namespace app
