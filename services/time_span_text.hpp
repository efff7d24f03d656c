#pragma once

#include <chrono>
#include <string>

namespace game {

// A span in the usual time-span text form: an optional minus sign and day count ("-1."), then hours,
// minutes and seconds of two digits each, then a seven-digit fraction of 100 ns ticks when it is not zero:
// "07:30:00", "00:00:00.4000000", "-1.02:03:04". Finer parts than a tick are dropped.
std::string timeSpanText(std::chrono::nanoseconds span);

}  // namespace game
