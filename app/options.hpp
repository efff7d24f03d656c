#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/log.hpp"
#include "platform/device/sandbox_ad_network.hpp"

namespace app {

// Everything the command line can set. Defaults are those of a plain windowed start.
struct Options {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr double kDefaultFrameDelta = 1.0 / 60.0;
    static constexpr double kMinimumFrameDelta = 1e-4;
    static constexpr double kDefaultAutoplaySkill = 0.8;
    static constexpr int kMaximumAutoplayCustomers = 1000000;

    int windowWidth = kDefaultWidth;
    int windowHeight = kDefaultHeight;
    bool headless = false;
    bool mute = false;
    // Set by --frame-delta; a headless run uses kDefaultFrameDelta without it.
    std::optional<double> frameDelta;
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> inputScript;
    std::optional<std::string> uiDump;
    std::optional<std::string> sceneDump;
    std::optional<std::string> scene;
    std::optional<std::string> dataDir;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    std::optional<std::uint32_t> seed;
    bool stats = false;
    bool logTime = false;
    bool help = false;
    // --ads-fill and --ads-latency.
    engine::SandboxAdConfig ads;
    // --autoplay N: the bot plays N customers through pointer events, then the run ends.
    std::optional<int> autoplay;
    // --autoplay-skill P: the chance, 0 to 1, that the bot aims for each right item.
    double autoplaySkill = kDefaultAutoplaySkill;

    // The delta each frame advances by, or nullopt for the measured real time of a windowed run.
    std::optional<double> fixedFrameDelta() const;
};

// Either options or the one message that explains what is wrong with the command line.
struct ParsedOptions {
    Options options;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value". An unknown
// option, a missing or malformed value, or a stray argument gives an error naming it; so do options that
// cannot go together (--autoplay with --input) or one that needs another (--autoplay-skill without
// --autoplay).
ParsedOptions parseOptions(std::span<const std::string_view> args);

// The --help text: every option, one line each, with its default.
std::string helpText(std::string_view program);

}  // namespace app
