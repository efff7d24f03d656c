/*
 * Turns the results of an autoplay run into running totals and text. Reports of customers and
 * purchases go through the tally's add overloads, which count them and sum the coins, while the
 * format functions build one line each from the values given. Formatting changes nothing, so a
 * summary shows the totals as they stand when it is asked for.
 */
#include "app/autoplay_report.hpp"

namespace app {
namespace {

std::string servedName(const std::string& served) {
    return served.empty() ? "nothing" : served;
}

// A count of exactly 1 takes the singular: 1 gives "1 item", 0 gives "0 items".
std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string_view verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Good:
            return "good";
        case Verdict::HeartEyes:
            return "heart-eyes";
        case Verdict::Sad:
            return "sad";
        case Verdict::Angry:
            return "angry";
        case Verdict::Unknown:
            break;
    }
    // Reached for Unknown and for a value outside the enum. The switch has no default, so a
    // compiler can warn when a new verdict lacks a name.
    return "?";
}

void AutoplayTally::add(const CustomerReport& customer) {
    ++customers;
    if (customer.refused) {
        ++refused;
    } else {
        ++served;
    }
    if (customer.tripled) {
        ++tripled;
    }
    earned += customer.payout;
    // Copied, not summed, so reports must be added in the order they happened. It stays
    // independent of expectedBalance(), which lets the two be compared.
    balance = customer.balance;
}

void AutoplayTally::add(const Purchase& purchase) {
    ++purchases;
    spent += purchase.price;
    balance = purchase.balance;
}

std::string formatCustomerLine(const CustomerReport& c) {
    std::string line = "customer " + std::to_string(c.number) + (c.vip ? " (VIP)" : "") + ": order " +
                       c.orderSyrup + " + " + c.orderTopping + " | ";
    if (c.refused) {
        line += "refused";
    } else {
        line += "served " + servedName(c.servedSyrup) + " + " + servedName(c.servedTopping) + ", flip " +
                (c.rightFlip ? "right" : "burnt") + " | verdicts flip " +
                std::string(verdictName(c.flipVerdict)) + ", syrup " +
                std::string(verdictName(c.syrupVerdict)) + ", topping " +
                std::string(verdictName(c.toppingVerdict));
    }
    line += " | payout " + std::to_string(c.payout) + (c.tripled ? " (triple coins)" : "") + " | balance " +
            std::to_string(c.balance);
    return line;
}

std::string formatPurchaseLine(const Purchase& p) {
    return "store: bought " + p.item + " (" + p.kind + ") for " + std::to_string(p.price) + " | balance " +
           std::to_string(p.balance);
}

std::string formatSummary(const AutoplayTally& t) {
    return "autoplay: " + plural(t.customers, "customer", "customers") + " (" + std::to_string(t.served) +
           " served, " + std::to_string(t.refused) + " refused, " + std::to_string(t.tripled) +
           " with triple coins) | earned " + std::to_string(t.earned) + " | spent " +
           std::to_string(t.spent) + " on " + plural(t.purchases, "item", "items") + " | balance " +
           std::to_string(t.balance) + " (started at " + std::to_string(t.startBalance) + ")";
}

}  // namespace app
