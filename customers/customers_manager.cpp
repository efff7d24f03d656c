/*
 * Moves the line at the counter on by one place. NextCustomer checks the scene setup and starts
 * turnOver, which sends the front figure to the exit, rotates Customers so the next figure becomes
 * the front, and after a delay starts moveUp for the others. Figures and places are matched by
 * index, front first, so the rotation must come before the moves. The exit walk outlasts them, and
 * its completion callback settles the last place.
 */
#include "customers/customers_manager.hpp"

#include <algorithm>
#include <string>

#include "customers/customer_tuning.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {
namespace {

void setWalking(engine::GameObject& figure, bool walking) {
    if (auto* animator = figure.getComponentInChildren<engine::Animator>(true)) {
        animator->setBool(CustomersManager::kWalkParameter, walking);
    }
}

}  // namespace

void CustomersManager::NextCustomer() {
    if (Customers.empty() || QueuePositions.empty() || !ExitPos) {
        engine::Log::error(
            "CustomersManager: the line needs figures, at least one place and an exit point; "
            "set Customers, QueuePositions and ExitPos in the scene");
        return;
    }
    const std::size_t figures = Customers.size();
    // With 4 figures, 3 or 4 places pass; 2 or 5 are logged, yet the turn still goes ahead, as
    // movablePlaces keeps moveUp within both lists.
    if (QueuePositions.size() + 1 < figures || QueuePositions.size() > figures) {
        engine::Log::error("CustomersManager: " + std::to_string(figures) + " figures need " +
                           std::to_string(figures - 1) + " or " + std::to_string(figures) + " places, not " +
                           std::to_string(QueuePositions.size()) + "; fix QueuePositions in the scene");
    }
    startTask(turnOver());
}

// Reads the front of the list, so once SwapCustomers has run the answer is about the next
// customer, even while the served one is still walking out.
bool CustomersManager::CheckVipCustomer() const {
    return !Customers.empty() && Customers.front() && Customers.front()->compareTag(kVipTag);
}

engine::Task CustomersManager::turnOver() {
    if (engine::GameObject* head = Customers.front().get()) {
        const engine::Vec3 exit = ExitPos->transform().position();
        runtime()
            .tweens()
            .move(head->transform(), exit, CustomerTuning::kWalkOutSeconds)
            .onComplete([self = engine::Ref<CustomersManager>(this)] {
                // The walk ends 12 seconds after it began, so the Ref is tested in case this
                // component has gone by then.
                if (self) {
                    self->SetLastCustomerPosition();
                }
            });
        head->transform().lookAt(exit, engine::kUp);
        setWalking(*head, true);
    }
    SwapCustomers();
    co_await engine::waitSeconds(CustomerTuning::kMoveUpDelay);
    MoveCustomers();
}

// A, B, C becomes B, C, A, with currentCustomer holding A. The list must not be empty.
void CustomersManager::SwapCustomers() {
    currentCustomer = Customers.front();
    std::rotate(Customers.begin(), Customers.begin() + 1, Customers.end());
}

void CustomersManager::MoveCustomers() {
    startTask(moveUp());
}

engine::Task CustomersManager::moveUp() {
    const std::size_t count = movablePlaces();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* figure = Customers[i].get();
        engine::GameObject* place = QueuePositions[i].get();
        if (!figure || !place) {
            continue;
        }
        const engine::Vec3 target = place->transform().position();
        runtime().tweens().move(figure->transform(), target, CustomerTuning::kMoveUpSeconds);
        figure->transform().lookAt(target, engine::kUp);
        setWalking(*figure, true);
    }
    co_await engine::waitSeconds(CustomerTuning::kMoveUpSeconds);
    SetCustomersIdle();
    // The new head walked in facing along the line; at the counter it turns to the player, as its place
    // faces.
    engine::GameObject* head = Customers.front().get();
    if (head && QueuePositions.front()) {
        runtime().tweens().rotate(head->transform(), QueuePositions.front()->transform().eulerAngles(),
                                  CustomerTuning::kFaceCounterSeconds);
    }
}

void CustomersManager::SetCustomersIdle() {
    for (const auto& animator : CustomerAnimators) {
        if (animator) {
            animator->setBool(kWalkParameter, false);
        }
    }
}

void CustomersManager::SetLastCustomerPosition() {
    // Read when the walk-out ends, not when it began: with one place fewer than figures this is the figure
    // already standing at the back, and the one who walked out waits at the exit for the next call.
    const std::size_t index = QueuePositions.size() - 1;
    if (index >= Customers.size() || !Customers[index] || !QueuePositions.back()) {
        return;
    }
    // With as many places as figures and no further turn begun meanwhile, this jumps the one who
    // walked out from the exit to the back.
    Customers[index]->transform().setPosition(QueuePositions.back()->transform().position());
}

// The figure just served is last after the rotation and is left out: 4 figures with 4 places move
// 3. Customers must not be empty, or the unsigned subtraction wraps.
std::size_t CustomersManager::movablePlaces() const {
    return std::min(Customers.size() - 1, QueuePositions.size());
}

}  // namespace game
