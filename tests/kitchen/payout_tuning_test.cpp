/*
 * Checks that the offer and payout texts use the expected factor words and insert the coin amount
 * unchanged, zero included.
 */
#include "kitchen/payout_tuning.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PayoutTuning, TheTextsSayTheFactorsOfTheTable) {
    EXPECT_EQ(PayoutTuning::vipOfferText(), "Pays double - watch an ad to serve");
    EXPECT_EQ(PayoutTuning::tripleCoinsText(300), "Triple: 300");
    EXPECT_EQ(PayoutTuning::tripleCoinsText(0), "Triple: 0");
    // Two and three have words of their own, while 4 and 10 show the digits-plus-x form.
    const struct {
        std::int64_t factor;
        const char* word;
    } words[] = {{2, "double"}, {3, "triple"}, {4, "4x"}, {10, "10x"}};
    for (const auto& w : words) {
        EXPECT_EQ(PayoutTuning::factorWord(w.factor), w.word) << w.factor;
    }
}

}  // namespace
}  // namespace game
