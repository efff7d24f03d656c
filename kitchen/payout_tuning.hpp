#pragma once

#include <cstdint>
#include <string>

namespace game {

// What a served customer pays, and the texts that promise it.
struct PayoutTuning {
    // Each right item (flip, syrup, topping) pays this, and being served at all pays kForServing: 50, 75
    // or 100 for one, two or three right items. A plate with nothing right pays nothing.
    static constexpr std::int32_t kPerRightItem = 25;
    static constexpr std::int32_t kForServing = 25;
    // Added for each special syrup or topping (unlocked by a rewarded advertisement).
    static constexpr std::int32_t kSpecialBonus = 50;
    // Taken off for hot sauce, down to nothing.
    static constexpr std::int32_t kHotSaucePenalty = 50;
    // A VIP multiplies the payout, and so does watching the triple-coins advertisement.
    static constexpr std::int64_t kVipFactor = 2;
    static constexpr std::int64_t kTripleFactor = 3;

    // The VIP panel's offer: "Pays double - watch an ad to serve".
    static std::string vipOfferText();
    // The triple-coins button, for the coins it pays: "Triple: 300".
    static std::string tripleCoinsText(std::int64_t coins);
    // How a factor is said: "double", "triple", else "5x".
    static std::string factorWord(std::int64_t factor);
};

}  // namespace game
