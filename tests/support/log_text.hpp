#pragma once

#include <algorithm>
#include <string_view>

#include "platform/core/log.hpp"

namespace engine::testing {

// Lines that contain `part` anywhere, for checking that a message names its fix without pinning its
// whole wording.
inline int countLinesContaining(const LogCapture& log, std::string_view part) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [part](const LogLine& line) { return line.text.find(part) != std::string::npos; }));
}

}  // namespace engine::testing
