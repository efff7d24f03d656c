/*
 * Describes the sandbox ad settings for the command line and applies them to a SandboxAdConfig. A
 * new option needs an entry in the table and a branch in the parser, since the two are not linked.
 */
#include "platform/device/ad_options.hpp"

#include <array>

#include "platform/core/decimal.hpp"

namespace engine {
namespace {

constexpr std::array<AdsCommandLineOption, 2> kOptions = {{
    {"--ads-fill", "RATE", "chance from 0 to 1 that a sandbox ad load fills (default 1)"},
    {"--ads-latency", "SECONDS",
     "seconds a sandbox ad takes to load (default 0.5; over 10 fails with Timeout)"},
}};

}  // namespace

std::span<const AdsCommandLineOption> adsCommandLineOptions() {
    // The table has static storage, so the span never dangles.
    return kOptions;
}

bool parseAdsOption(std::string_view name, std::string_view value, SandboxAdConfig& config,
                    std::string& error) {
    // Parsed into a local first, so a rejected value never reaches config.
    double number = 0;
    if (name == "--ads-fill") {
        if (!parseDecimal(value, number) || number < 0 || number > 1) {
            error = "expects a fill rate from 0 to 1, e.g. 0.5";
            return false;
        }
        config.fillRate = number;
        return true;
    }
    if (name == "--ads-latency") {
        // There is no upper limit: 12 is accepted, and the help text offers such values as a way
        // to get a Timeout.
        if (!parseDecimal(value, number) || number < 0) {
            error = "expects seconds, 0 or more, e.g. 2.5";
            return false;
        }
        config.loadLatencySeconds = number;
        return true;
    }
    error = "'" + std::string(name) + "' is not an ads option; use --ads-fill or --ads-latency";
    return false;
}

}  // namespace engine
