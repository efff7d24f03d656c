#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/device/sandbox_ad_network.hpp"

namespace engine {

// A command-line setting of the sandbox ad network, for the front end's option table and --help text.
struct AdsCommandLineOption {
    std::string_view name;       // "--ads-fill"
    std::string_view valueName;  // "RATE"
    std::string_view help;
};

// --ads-fill RATE (0 to 1) and --ads-latency SECONDS (0 or more).
std::span<const AdsCommandLineOption> adsCommandLineOptions();

// Applies the option `name` with its value text to config. On a name not listed above or a malformed or
// out-of-range value, returns false with error saying what is wrong, and leaves config unchanged.
bool parseAdsOption(std::string_view name, std::string_view value, SandboxAdConfig& config,
                    std::string& error);

}  // namespace engine
