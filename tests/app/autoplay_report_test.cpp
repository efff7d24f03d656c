/*
 * Checks the text and the sums of the autoplay report on records filled in by hand, without
 * running the game. Most cases start from served(), change the fields that matter and compare the
 * whole line. The tally tests feed customers and purchases in the order they would happen and then
 * compare the counts, the coins and the closing line.
 */
#include "app/autoplay_report.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// A customer for whom everything went right. Nothing here is worked out from anything else: a test
// that changes the payout has to set a fitting balance itself.
CustomerReport served() {
    CustomerReport c;
    c.number = 1;
    c.orderSyrup = "withMapleSyrup";
    c.orderTopping = "withBlueBerries";
    c.servedSyrup = "withMapleSyrup";
    c.servedTopping = "withBlueBerries";
    c.rightFlip = true;
    c.flipVerdict = Verdict::Good;
    c.syrupVerdict = Verdict::Good;
    c.toppingVerdict = Verdict::Good;
    c.payout = 100;
    c.balance = 100;
    return c;
}

TEST(AutoplayReport, OneLinePerCustomer) {
    struct Case {
        CustomerReport customer;
        const char* line;
    };
    std::vector<Case> cases;
    cases.push_back(
        {served(),
         "customer 1: order withMapleSyrup + withBlueBerries | served withMapleSyrup + "
         "withBlueBerries, flip right | verdicts flip good, syrup good, topping good | payout 100 | "
         "balance 100"});

    CustomerReport vip = served();
    vip.number = 3;
    vip.vip = true;
    vip.servedSyrup = "HotSauce";
    vip.servedTopping = "withChocolate";
    vip.rightFlip = false;
    vip.flipVerdict = Verdict::Angry;
    vip.syrupVerdict = Verdict::Angry;
    vip.toppingVerdict = Verdict::Sad;
    vip.payout = 0;
    vip.balance = 250;
    cases.push_back(
        {vip,
         "customer 3 (VIP): order withMapleSyrup + withBlueBerries | served HotSauce + withChocolate, "
         "flip burnt | verdicts flip angry, syrup angry, topping sad | payout 0 | balance 250"});

    CustomerReport tripled = served();
    tripled.number = 12;
    tripled.syrupVerdict = Verdict::HeartEyes;
    tripled.payout = 450;
    // The flag only adds "(triple coins)" to the line. The payout of 450 is printed as given, not
    // multiplied.
    tripled.tripled = true;
    tripled.balance = 1450;
    cases.push_back(
        {tripled,
         "customer 12: order withMapleSyrup + withBlueBerries | served withMapleSyrup + "
         "withBlueBerries, flip right | verdicts flip good, syrup heart-eyes, topping good | payout 450 "
         "(triple coins) | balance 1450"});

    // Starts from an empty record, not from served(), because a refused customer has nothing
    // served and no verdicts, and the line leaves those parts out.
    CustomerReport refused;
    refused.number = 8;
    refused.vip = true;
    refused.refused = true;
    refused.orderSyrup = "withChocolateSyrup";
    refused.orderTopping = "withSprinkles";
    refused.balance = 40;
    cases.push_back(
        {refused,
         "customer 8 (VIP): order withChocolateSyrup + withSprinkles | refused | payout 0 | balance 40"});

    CustomerReport nothing = served();
    // Empty names print as "nothing" and an Unknown verdict as "?", so a gap in the record stays
    // visible in the line.
    nothing.servedSyrup.clear();
    nothing.servedTopping.clear();
    nothing.flipVerdict = Verdict::Unknown;
    cases.push_back(
        {nothing,
         "customer 1: order withMapleSyrup + withBlueBerries | served nothing + nothing, flip right | "
         "verdicts flip ?, syrup good, topping good | payout 100 | balance 100"});

    for (const Case& c : cases) {
        EXPECT_EQ(formatCustomerLine(c.customer), c.line);
    }
}

TEST(AutoplayReport, PurchaseLine) {
    // The fields are name, kind, price and the balance left after paying.
    EXPECT_EQ(formatPurchaseLine({"Table2", "table", 40, 60}),
              "store: bought Table2 (table) for 40 | balance 60");
}

TEST(AutoplayReport, TallyAddsUpToTheBalance) {
    AutoplayTally tally;
    // The starting balance is set apart from the running one, as the summary prints both.
    tally.startBalance = 20;
    tally.balance = 20;
    CustomerReport first = served();
    first.payout = 100;
    first.balance = 120;
    tally.add(first);
    CustomerReport second = served();
    second.number = 2;
    // A refused customer counts among the customers but not among the served, even though this
    // record still carries served ingredients.
    second.refused = true;
    second.payout = 0;
    second.balance = 120;
    tally.add(second);
    // 120 - 30 leaves 90, and the next payout of 300 brings it to 390.
    tally.add(Purchase{"Poster", "decoration", 30, 90});
    CustomerReport third = served();
    third.number = 3;
    third.tripled = true;
    third.payout = 300;
    third.balance = 390;
    tally.add(third);

    EXPECT_EQ(tally.customers, 3);
    EXPECT_EQ(tally.served, 2);
    EXPECT_EQ(tally.refused, 1);
    EXPECT_EQ(tally.tripled, 1);
    EXPECT_EQ(tally.earned, 400);
    EXPECT_EQ(tally.spent, 30);
    EXPECT_EQ(tally.balance, 390);
    // Start plus earned minus spent: 20 + 400 - 30 = 390, the same as the balance of the last
    // record added.
    EXPECT_EQ(tally.expectedBalance(), 390);
    EXPECT_EQ(
        formatSummary(tally),
        "autoplay: 3 customers (2 served, 1 refused, 1 with triple coins) | earned 400 | spent 30 on 1 item "
        "| balance 390 (started at 20)");
}

// Covers the wording: one customer is singular, while zero items take the plural.
TEST(AutoplayReport, SummaryOfOneCustomerSaysSo) {
    AutoplayTally tally;
    tally.add(served());
    EXPECT_EQ(
        formatSummary(tally),
        "autoplay: 1 customer (1 served, 0 refused, 0 with triple coins) | earned 100 | spent 0 on 0 items | "
        "balance 100 (started at 0)");
}

}  // namespace
}  // namespace app
