#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// A verdict face of the result canvas, as the autoplay player reads it off the screen.
enum class Verdict { Unknown, Good, HeartEyes, Sad, Angry };

// "good", "heart-eyes", "sad", "angry" or "?".
std::string_view verdictName(Verdict verdict);

// What happened to one customer, as one output line.
struct CustomerReport {
    int number = 0;  // from 1
    bool vip = false;
    // The order as the game names its values ("withMapleSyrup", "withBlueBerries").
    std::string orderSyrup;
    std::string orderTopping;
    // A VIP sent away: nothing was served or paid.
    bool refused = false;
    // What the stages wrote for the plate; empty when nothing was picked.
    std::string servedSyrup;
    std::string servedTopping;
    bool rightFlip = false;
    Verdict flipVerdict = Verdict::Unknown;
    Verdict syrupVerdict = Verdict::Unknown;
    Verdict toppingVerdict = Verdict::Unknown;
    // The coins this customer added to the balance, tripled coins included.
    std::int64_t payout = 0;
    bool tripled = false;
    // The balance shown once the customer had paid.
    std::int64_t balance = 0;
};

// One item bought in the diner shop.
struct Purchase {
    std::string item;  // the item's name in its catalogue
    std::string kind;  // "table", "decoration" or "floor"
    std::int64_t price = 0;
    std::int64_t balance = 0;  // after paying
};

// The run so far. The balance always equals startBalance + earned - spent when the game paid and charged
// what the lines say.
struct AutoplayTally {
    int customers = 0;
    int served = 0;
    int refused = 0;
    int tripled = 0;
    int purchases = 0;
    std::int64_t startBalance = 0;
    std::int64_t earned = 0;
    std::int64_t spent = 0;
    std::int64_t balance = 0;

    void add(const CustomerReport& customer);
    void add(const Purchase& purchase);
    std::int64_t expectedBalance() const { return startBalance + earned - spent; }
};

// "customer 2 (VIP): order withMapleSyrup + withBlueBerries | served withMapleSyrup + withChocolate, flip
// right | verdicts flip good, syrup good, topping sad | payout 150 | balance 250" (one line, no newline); a
// refused VIP reads "... | refused | payout 0 | balance 250", a tripled payout "payout 450 (triple coins)".
std::string formatCustomerLine(const CustomerReport& customer);
// "store: bought Table2 (table) for 40 | balance 60".
std::string formatPurchaseLine(const Purchase& purchase);
// "autoplay: 10 customers (9 served, 1 refused, 2 with triple coins) | earned 875 | spent 120 on 2 items |
// balance 755 (started at 0)".
std::string formatSummary(const AutoplayTally& tally);

}  // namespace app
