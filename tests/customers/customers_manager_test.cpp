/*
 * Drives a customer line through whole turnovers on simulated time and compares where each figure
 * stands with where it should be. A call to NextCustomer rotates the list at once, while the
 * movement follows on a timeline: the head walks out from 0 to 12 s, the others move up between 2
 * and 3 s, and at 12 s the figure then last is put at the back place if there is one for it. The
 * fixture keeps the figures in their starting order, so a test can follow one figure while the
 * manager's own list rotates.
 */
#include "customers/customers_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scene_harness.hpp"

namespace game {
namespace {

using engine::Vec3;

// Places lie one unit apart along x with place 0 at x = 0, so moving up one place is a step of
// exactly -1 in x.
Vec3 placeAt(int i) {
    return {static_cast<float>(i), 0.0f, -2.0f};
}
const Vec3 kExit{10.0f, 0.0f, -6.0f};

// A line of `figures` customers with `places` places; figure k stands at place k, a figure without a place
// waits at the exit.
class CustomersManagerTest : public ::testing::Test {
protected:
    // The default vipIndex of -1 matches no figure, so nobody gets the tag. figures_ is only
    // appended to here, so a test that builds twice must clear it first.
    void build(int figures, int places, int vipIndex = -1) {
        harness_.load([=, this](engine::Scene& scene) {
            manager_ = &scene.createObject("CustomersManager").addComponent<CustomersManager>();
            for (int i = 0; i < places; ++i) {
                engine::GameObject& place = scene.createObject("Place" + std::to_string(i));
                place.transform().setPosition(placeAt(i));
                manager_->QueuePositions.emplace_back(place);
            }
            engine::GameObject& exit = scene.createObject("ExitPos");
            exit.transform().setPosition(kExit);
            manager_->ExitPos = exit;
            for (int k = 0; k < figures; ++k) {
                engine::GameObject& figure = scene.createObject("Customer" + std::to_string(k));
                figure.transform().setPosition(k < places ? placeAt(k) : kExit);
                if (k == vipIndex) {
                    figure.setTag(CustomersManager::kVipTag);
                }
                manager_->Customers.emplace_back(figure);
                manager_->CustomerAnimators.emplace_back(figure.addComponent<engine::Animator>());
                figures_.push_back(&figure);
            }
        });
    }

    // The index names a figure by its starting place, not by its current place in the line.
    Vec3 at(int figure) const { return figures_[figure]->transform().position(); }
    bool walking(int figure) const {
        return figures_[figure]->getComponent<engine::Animator>()->getBool(CustomersManager::kWalkParameter);
    }
    // Seconds since the test began, in whole frames.
    void stepTo(double seconds) { harness_.stepSeconds(seconds - harness_.time().time()); }

    engine::testing::SceneHarness harness_;
    CustomersManager* manager_ = nullptr;
    std::vector<engine::GameObject*> figures_;
};

void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CustomersManagerTest, OneCallTurnsTheLineOverForEachSize) {
    struct Case {
        int figures;
        int places;
    };
    for (const Case c : {Case{5, 5}, Case{5, 4}, Case{2, 2}, Case{2, 1}, Case{1, 1}}) {
        SCOPED_TRACE(std::to_string(c.figures) + " figures, " + std::to_string(c.places) + " places");
        // The pointers belong to the previous case's scene; left in, they would keep the low
        // indices and at(0) would read an old figure.
        figures_.clear();
        build(c.figures, c.places);
        // Elapsed time is measured from here, so the check does not depend on the clock starting
        // at zero for each case.
        const double start = harness_.time().time();
        manager_->NextCustomer();
        harness_.stepSeconds(12.1);
        ASSERT_GE(harness_.time().time() - start, 12.0);

        for (int k = 1; k < c.figures; ++k) {
            expectNear(at(k), placeAt(k - 1), "moved up one place");
            EXPECT_EQ(manager_->Customers[k - 1].get(), figures_[k]);
        }
        // The served figure is last in the line; it stands at the back place, or waits at the exit when the
        // line has one place fewer than figures.
        EXPECT_EQ(manager_->Customers.back().get(), figures_[0]);
        // With 5 figures and 5 places figure 0 ends at place 4; with 5 and 4 it stays at the exit.
        expectNear(at(0), c.places == c.figures ? placeAt(c.places - 1) : kExit, "served figure");
    }
}

TEST_F(CustomersManagerTest, TimelineOfOneCall) {
    build(3, 3);
    manager_->NextCustomer();
    EXPECT_TRUE(walking(0));
    EXPECT_FALSE(walking(1));
    // No frame has run yet: the order changes before anybody has moved.
    EXPECT_EQ(manager_->Customers.front().get(), figures_[1]) << "rotated at the call";

    // Each sample lies 0.1 s to one side of a change, so rounding to whole frames cannot decide
    // the result.
    stepTo(1.9);
    expectNear(at(1), placeAt(1), "the line waits 2 s");
    stepTo(2.1);
    EXPECT_TRUE(walking(1));
    EXPECT_TRUE(walking(2));
    // Figure 1 goes from x = 1 to x = 0 between 2 and 3 s, so at 2.1 s it must be strictly between
    // them.
    EXPECT_GT(at(1).x, 0.0f);
    EXPECT_LT(at(1).x, 1.0f);

    stepTo(3.1);
    expectNear(at(1), placeAt(0), "moved up by 3 s");
    expectNear(at(2), placeAt(1), "moved up by 3 s");
    EXPECT_FALSE(walking(0)) << "every listed animator stops at 3 s";
    EXPECT_FALSE(walking(1));
    // The walk-out runs from x = 0 to x = 10, and its animation flag goes off at 3 s while the
    // movement continues.
    const Vec3 midWalk = at(0);
    EXPECT_GT(midWalk.x, placeAt(0).x);
    EXPECT_LT(midWalk.x, kExit.x) << "the walk-out goes on to 12 s";

    stepTo(11.9);
    EXPECT_LT(at(0).x, kExit.x);
    stepTo(12.1);
    expectNear(at(0), placeAt(2), "placed at the back at 12 s");
}

TEST_F(CustomersManagerTest, FiguresTurnToFaceWhereTheyWalk) {
    build(2, 2);
    manager_->NextCustomer();
    // Read before any frame is stepped, so the turn has to happen inside the call. A dot product
    // of 1 between unit vectors means the same direction.
    const Vec3 forward = figures_[0]->transform().forward();
    const Vec3 toExit = glm::normalize(kExit - placeAt(0));
    EXPECT_NEAR(glm::dot(forward, toExit), 1.0f, 1e-4f);
    stepTo(2.1);
    const Vec3 moverForward = figures_[1]->transform().forward();
    EXPECT_NEAR(moverForward.x, -1.0f, 1e-3f) << "figure 1 faces place 0, to its left";
}

TEST_F(CustomersManagerTest, TheNewHeadTurnsToTheCounterOnceTheLineHasMovedUp) {
    build(3, 3);
    // The first place faces the counter, the way the scene sets it: half a turn round.
    manager_->QueuePositions[0]->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    // The second round puts a different figure at the head, so the turn must belong to the place
    // and not to one figure.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE("call " + std::to_string(call));
        manager_->NextCustomer();
        harness_.stepSeconds(3.5);
        const Vec3 forward = manager_->Customers.front()->transform().forward();
        EXPECT_NEAR(forward.z, -1.0f, 1e-3f) << "faces the counter";
        // Together with the 3.5 s above this makes 12.5 s, which lets the walk-out end before the
        // next call.
        harness_.stepSeconds(9.0);
    }
}

TEST_F(CustomersManagerTest, VipAnswerChangesAtTheCall) {
    // The tagged figure starts second, heads the line after one call and goes to the back after
    // two. No time passes, so the answer depends on list order alone.
    build(3, 3, 1);
    EXPECT_FALSE(manager_->CheckVipCustomer());
    manager_->NextCustomer();
    EXPECT_TRUE(manager_->CheckVipCustomer());
    manager_->NextCustomer();
    EXPECT_FALSE(manager_->CheckVipCustomer());
}

TEST_F(CustomersManagerTest, SameFigureHeadsTheLineAfterNCalls) {
    build(4, 4);
    // Four calls rotate four figures right round. Waiting 12.1 s each time keeps the walk-outs
    // from overlapping.
    for (int call = 0; call < 4; ++call) {
        manager_->NextCustomer();
        harness_.stepSeconds(12.1);
    }
    EXPECT_EQ(manager_->Customers.front().get(), figures_[0]);
    for (int k = 0; k < 4; ++k) {
        expectNear(at(k), placeAt(k), "back where the scene put it");
    }
}

TEST_F(CustomersManagerTest, WithOnePlaceFewerTheWaitingFigureWalksInOnTheNextCall) {
    // Figure 2 starts at the exit. The first call makes the order 1, 2, 0 and brings it to place
    // 1; the second makes it 2, 0, 1, which gives figure 0 place 1.
    build(3, 2);
    manager_->NextCustomer();
    stepTo(12.1);
    expectNear(at(0), kExit, "waits at the exit");
    expectNear(at(2), placeAt(1), "the figure at the back stays");

    manager_->NextCustomer();
    // The second call came at about 12.1 s, so its move-up runs from about 14.1 to 15.1 s; 14.5 is
    // on the way and 15.2 is after it.
    stepTo(14.5);
    EXPECT_TRUE(walking(0));
    EXPECT_LT(at(0).x, kExit.x);
    stepTo(15.2);
    expectNear(at(0), placeAt(1), "walked from the exit to the last place");
}

TEST_F(CustomersManagerTest, TwoCallsWithinTwelveSecondsLeaveTheFirstAtTheExitUntilItsTurn) {
    // The calls at 0 and 6 s make the order 2, 3, 4, 0, 1. The placement at 12 s therefore picks
    // figure 1, still walking out until 18 s, and figure 0 stays at the exit.
    build(5, 5);
    manager_->NextCustomer();
    stepTo(6.0);
    manager_->NextCustomer();
    stepTo(12.2);
    expectNear(at(0), kExit, "the first placement went to the figure then last, which was walking out");
    stepTo(18.2);
    expectNear(at(1), placeAt(4), "the second walk-out ends at the back");
    expectNear(at(0), kExit, "still waiting");

    // The order becomes 3, 4, 0, 1, 2, so figure 0 has index 2 and walks to place 2 between about
    // 20.2 and 21.2 s.
    manager_->NextCustomer();
    stepTo(21.5);
    expectNear(at(0), placeAt(2), "the next move-up brings it back into the line");
}

TEST_F(CustomersManagerTest, ALineBreakingTheSizeRuleIsReportedAndMovesWhatHasAPlace) {
    build(4, 2);
    // Drops whatever building the scene logged, so the count below covers the call alone.
    harness_.log().clear();
    manager_->NextCustomer();
    EXPECT_EQ(harness_.log().lines().size(), 1u);
    EXPECT_EQ(harness_.log().lines()[0].level, engine::LogLevel::Error);
    stepTo(12.1);
    // Four figures and two places differ by two. The order becomes 1, 2, 3, 0, and only the first
    // two indices have a place to go to.
    expectNear(at(1), placeAt(0), "moved up");
    expectNear(at(2), placeAt(1), "moved up");
}

TEST_F(CustomersManagerTest, DestroyingTheManagerDuringAWalkOutIsSafe) {
    build(2, 2);
    manager_->NextCustomer();
    harness_.scene().find("CustomersManager")->destroy();
    // Runs past 12 s, when the placement would have put figure 0 at place 1. Its position at the
    // exit shows that the walk finished without the manager and the placement did not happen.
    harness_.stepSeconds(13.0);
    expectNear(at(0), kExit, "walked out; nobody placed it back");
}

}  // namespace
}  // namespace game
