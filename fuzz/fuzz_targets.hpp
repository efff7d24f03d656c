#pragma once

#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// One input of a fuzz target, run through one of the game's loaders or parsers end to end. Returns what is
// wrong with how the input was handled (a record that does not read back as written, a control character
// in a log text), or an empty string; a crash, a hang or a sanitizer report is a finding too.
using Target = std::string (*)(std::string_view input);

struct NamedTarget {
    const char* name;  // the folder of its corpus and regression cases under fuzz/
    Target run;
};

// Every target: each file loader (save, preferences, settings, notifications, analytics), the input
// script, the command line, and the log escaping that all of them use for outside text.
std::span<const NamedTarget> targets();

}  // namespace fuzz
