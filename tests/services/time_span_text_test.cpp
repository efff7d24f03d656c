/*
 * Pins the text that timeSpanText gives for a nanosecond span: sign, days, clock part and
 * seven-digit fraction.
 */
#include "services/time_span_text.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace std::chrono;

// The fraction counts steps of 100 ns and drops the rest: 150 ns shows one step, 99 ns shows no
// fraction at all. Days appear only from 24 hours on.
TEST(TimeSpanTextTest, StandardForm) {
    const struct {
        nanoseconds span;
        const char* text;
    } cases[] = {
        {hours(7) + minutes(30), "07:30:00"},
        {nanoseconds(0), "00:00:00"},
        {milliseconds(400), "00:00:00.4000000"},
        {-(hours(5) + minutes(10)), "-05:10:00"},
        {-milliseconds(400), "-00:00:00.4000000"},
        {hours(23) + minutes(59) + seconds(59) + nanoseconds(999'999'999), "23:59:59.9999999"},
        {nanoseconds(150), "00:00:00.0000001"},
        {nanoseconds(99), "00:00:00"},
        {hours(24), "1.00:00:00"},
        {-(hours(26) + minutes(3) + seconds(4)), "-1.02:03:04"},
        {hours(24 * 400) + seconds(1), "400.00:00:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(timeSpanText(c.span), c.text) << c.span.count();
    }
}

TEST(TimeSpanTextTest, ExtremesDoNotOverflow) {
    // The minimum has no positive counterpart in a signed count, so simply negating it would
    // overflow.
    EXPECT_EQ(timeSpanText(nanoseconds::min()).front(), '-');
    EXPECT_NE(timeSpanText(nanoseconds::max()).find('.'), std::string::npos);
}

}  // namespace
}  // namespace game
