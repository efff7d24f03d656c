/*
 * Pins down which texts parseDecimal accepts and what happens to the output when it refuses.
 */
#include "platform/core/decimal.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace engine {
namespace {

TEST(Decimal, ReadsPlainNumbersExactlyAsWritten) {
    const struct {
        std::string_view text;
        double value;
    } cases[] = {
        {"0", 0.0},      {"1", 1.0},   {"-2.5", -2.5},  {"0.0166667", 0.0166667},
        {".5", 0.5},     {"5.", 5.0},  {"1e3", 1000.0}, {"2.5E-2", 0.025},
        {"1e+2", 100.0}, {"-0", -0.0}, {"0.1", 0.1},    {"4294967295", 4294967295.0},
    };
    for (const auto& c : cases) {
        // No case expects -99, so a parser that returned true without writing would be caught.
        double out = -99;
        EXPECT_TRUE(parseDecimal(c.text, out)) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(Decimal, RefusesAnythingElseAndLeavesTheValueAlone) {
    // Besides malformed texts, the list holds well-formed numbers that a double cannot represent,
    // 1e999 being too large and 1e-400 too small, and a digit from outside ASCII.
    for (std::string_view text :
         {"",    "+1",    " 1",   "1 ",  "1x",   "-",   ".",     "e5",     "1e",  "1e+",
          "--1", "1.2.3", "0x10", "inf", "-inf", "nan", "1e999", "1e-400", "1,5", "١"}) {
        double out = 42;
        EXPECT_FALSE(parseDecimal(text, out)) << text;
        EXPECT_EQ(out, 42) << text;
    }
}

}  // namespace
}  // namespace engine
