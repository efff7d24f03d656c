/*
 * Formats a span by cutting it to 100 ns ticks, setting the sign aside and splitting the magnitude
 * into days, time of day and fraction.
 */
#include "services/time_span_text.hpp"

#include <cstdint>
#include <cstdio>

namespace game {

std::string timeSpanText(std::chrono::nanoseconds span) {
    // The division rounds toward zero, so -50 ns becomes 0 ticks and prints "00:00:00" without a
    // minus sign.
    const std::int64_t ticks = span.count() / 100;
    const bool negative = ticks < 0;
    // Negated as unsigned so the most negative span has a magnitude too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    const std::uint64_t fraction = magnitude % kTicksPerSecond;
    std::uint64_t seconds = magnitude / kTicksPerSecond;
    // 93784 seconds give 1 day and leave 7384, printed as "1.02:03:04".
    const std::uint64_t days = seconds / 86'400;
    seconds %= 86'400;

    std::string text = negative ? "-" : "";
    char buffer[64];
    if (days > 0) {
        std::snprintf(buffer, sizeof buffer, "%llu.", static_cast<unsigned long long>(days));
        text += buffer;
    }
    std::snprintf(
        buffer, sizeof buffer, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
        static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    text += buffer;
    if (fraction != 0) {
        // The zero padding keeps the place value: one tick is ".0000001", not ".1".
        std::snprintf(buffer, sizeof buffer, ".%07llu", static_cast<unsigned long long>(fraction));
        text += buffer;
    }
    return text;
}

}  // namespace game
