/*
 * Turns the saved customer count and a goal into a sentence, a bar fill and a marker position;
 * update polls its two inputs and redraws through refresh only when one differs from what was last
 * drawn.
 */
#include "scenes/upgrade_progress.hpp"

#include <algorithm>

namespace game {
namespace {

std::string customers(int count) {
    return std::to_string(count) + (count == 1 ? " more paid customer" : " more paid customers");
}

}  // namespace

std::string UpgradeProgress::LineFor(int paid, int goal, bool tripleShown) {
    const int left = goal - paid;
    if (left <= 0) {
        return "";
    }
    if (!tripleShown) {
        return customers(left) + " to upgrade your diner";
    }
    if (left == 1) {
        return "Collect to upgrade your diner! Triple coins don't count toward it";
    }
    return "Collecting counts toward your diner upgrade (" + std::to_string(left) +
           " to go); triple coins don't";
}

void UpgradeProgress::onEnable() {
    refresh();
}

void UpgradeProgress::update() {
    const int paid = Save ? Save->SaveObject().NumberOfInitialCustomers : 0;
    const bool triple = TripleButton && TripleButton->activeInHierarchy();
    // Goal is not watched, so set it before enabling.
    if (paid != shownPaid || triple != shownTriple) {
        refresh();
    }
}

void UpgradeProgress::refresh() {
    shownPaid = Save ? Save->SaveObject().NumberOfInitialCustomers : 0;
    shownTriple = TripleButton && TripleButton->activeInHierarchy();
    const std::string line = LineFor(shownPaid, Goal, shownTriple);
    if (Line) {
        Line->setText(line);
    }
    // With 2 of 3 paid this gives about 0.67; the cast avoids integer division, the clamp holds
    // counts past the goal at 1, and a goal of zero or less reads as full.
    const float reached = Goal > 0 ? std::clamp(static_cast<float>(shownPaid) / Goal, 0.0f, 1.0f) : 1.0f;
    if (Fill) {
        Fill->setFillAmount(reached);
    }
    if (Marker) {
        Marker->OnWheelSliderValueChanged(reached);
    }
    if (Shown) {
        Shown->setActive(!line.empty());
    }
}

}  // namespace game
