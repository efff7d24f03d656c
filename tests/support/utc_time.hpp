#pragma once

#include <chrono>

namespace engine::testing {

// An instant given in UTC, computed with the standard calendar so tests do not rely on the code under test.
inline std::chrono::system_clock::time_point utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0,
                                                 int s = 0) {
    using namespace std::chrono;
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace engine::testing
