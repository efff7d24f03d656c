/*
 * Checks the text, marker and fill that tell the player how many paid customers remain before the
 * diner upgrade, first as a plain function of the counts, then in the running kitchen. The kitchen
 * tests read the same component on the store counter and on the payout screen, opening a payout
 * with a chosen number of right items. A normal collect moves the counter on, while the triple
 * path leaves it where it was.
 */
#include "scenes/upgrade_progress.hpp"

#include <gtest/gtest.h>

#include <string>

#include "kitchen/syrup.hpp"
#include "shop/shop_tuning.hpp"
#include "tests/support/kitchen_fixture.hpp"
#include "tests/support/payout_access.hpp"

namespace game {
namespace {

TEST(UpgradeProgress, TheLineCountsWhatIsLeftAndSaysWhenTripleCoinsDoNotCount) {
    struct Case {
        int paid;
        bool triple;
        std::string line;
    };
    // The target is 3 throughout. Paid 2 leaves 1, which switches to the singular or to the
    // "Collect to upgrade" wording; paid 3 or 7 gives an empty line instead of zero or a negative
    // count.
    const Case cases[] = {
        {0, false, "3 more paid customers to upgrade your diner"},
        {2, false, "1 more paid customer to upgrade your diner"},
        {1, true, "Collecting counts toward your diner upgrade (2 to go); triple coins don't"},
        {2, true, "Collect to upgrade your diner! Triple coins don't count toward it"},
        {3, true, ""},
        {7, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeProgress::LineFor(c.paid, 3, c.triple), c.line)
            << c.paid << (c.triple ? " triple" : "");
    }
}

class KitchenProgressTest : public testing::KitchenFixture {
protected:
    UpgradeProgress& progressOn(const char* canvas) {
        engine::Transform* found =
            harness_.scene()
                .find(canvas, true)
                ->transform()
                .find(canvas == std::string("CollectCanvas") ? "CollectPanel/UpgradeProgress"
                                                             : "UpgradeProgress");
        EXPECT_NE(found, nullptr) << canvas;
        return *found->gameObject().getComponent<UpgradeProgress>();
    }
    void payoutScreen(int rightItems) {
        PayoutTestAccess::setCorrectItems(*level_, rightItems);
        level_->EnableCollectCanvas();
        harness_.step();
    }
};

TEST_F(KitchenProgressTest, TheCounterAndThePayoutShowTheWayToTheUpgrade) {
    start();
    harness_.step();
    UpgradeProgress& counter = progressOn("StoreCanvas");
    EXPECT_EQ(counter.Line->text(), "3 more paid customers to upgrade your diner");
    const float markerAtStart = counter.Marker->targetRect->anchoredPosition().x;

    payoutScreen(3);
    UpgradeProgress& payout = progressOn("CollectCanvas");
    EXPECT_NE(payout.Line->text().find("triple coins don't"), std::string::npos) << payout.Line->text();
    tap("CollectButton");
    harness_.stepSeconds(3.5);
    EXPECT_EQ(counter.Line->text(), "2 more paid customers to upgrade your diner");
    // One paid customer of three moves the marker by a third of its range, and the fill reads 1/3
    // to match.
    EXPECT_NEAR(counter.Marker->targetRect->anchoredPosition().x - markerAtStart,
                (counter.Marker->moveRange.y - counter.Marker->moveRange.x) / 3.0f, 0.01f);
    EXPECT_NEAR(counter.Fill->fillAmount(), 1.0f / 3.0f, 1e-5f);

    // The triple path pays but does not count.
    payoutScreen(3);
    level_->TripleCashCallback();
    harness_.stepSeconds(3.5);
    EXPECT_EQ(counter.Line->text(), "2 more paid customers to upgrade your diner");
}

TEST_F(KitchenProgressTest, WithoutATripleButtonThePayoutLineLeavesTripleCoinsOut) {
    start();
    level_->CurrentSyrup = harness_.scene().find("HotSauceBottle", true)->getComponent<Syrup>();
    payoutScreen(1);
    // Asserted first because the plain wording expected below depends on the triple button being
    // absent.
    ASSERT_FALSE(level_->TripleButton->activeSelf()) << "a payout of 0 has no triple button";
    EXPECT_EQ(progressOn("CollectCanvas").Line->text(), "3 more paid customers to upgrade your diner");
}

TEST_F(KitchenProgressTest, TheLineGoesOnceTheDinerIsUpgraded) {
    start();
    level_->SaveTest->SaveObject().NumberOfInitialCustomers = ShopTuning::kUpgradeAfterPaidCustomers;
    // The count was written straight into the save, so a frame has to run before the counter can
    // react to it.
    harness_.step();
    EXPECT_FALSE(progressOn("StoreCanvas").Shown->activeSelf());
}

}  // namespace
}  // namespace game
