/*
 * Builds the payout texts from the tuning factors, so the wording follows when a factor is
 * changed.
 */
#include "kitchen/payout_tuning.hpp"

#include <cctype>

namespace game {

std::string PayoutTuning::factorWord(std::int64_t factor) {
    switch (factor) {
        case 2:
            return "double";
        case 3:
            return "triple";
        default:
            return std::to_string(factor) + "x";
    }
}

std::string PayoutTuning::vipOfferText() {
    return "Pays " + factorWord(kVipFactor) + " - watch an ad to serve";
}

std::string PayoutTuning::tripleCoinsText(std::int64_t coins) {
    std::string word = factorWord(kTripleFactor);
    // The cast to unsigned char is needed because toupper is undefined for negative values. A word
    // starting with a digit, such as "5x", stays as it is.
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word + ": " + std::to_string(coins);
}

}  // namespace game
