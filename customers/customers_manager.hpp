#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/render/animator.hpp"

namespace game {

// The line of customer figures at the counter. Each call of NextCustomer walks the head out to the exit,
// moves the others up one place and brings the served figure back at the end of the line, at the pace
// CustomerTuning sets; with N figures
// the same figure is at the head again after N calls. The figures start at their places as the scene lays
// them out; the head of the line, once moved up, faces as the first place does (the counter).
//
// Size rule: with N figures, QueuePositions holds N - 1 or N places (at least one). A call on a line that
// breaks it logs an error naming the fix and moves only the figures that have a place.
class CustomersManager : public engine::Component {
public:
    static constexpr const char* kVipTag = "VipCustomer";
    // The walking animation's boolean parameter on each figure's animator.
    static constexpr const char* kWalkParameter = "walk";

    // The figures in line order; element 0 is the customer being served. Rotated in place by every call.
    std::vector<engine::Ref<engine::GameObject>> Customers;
    // Used only to stop all walking at once.
    std::vector<engine::Ref<engine::Animator>> CustomerAnimators;
    // Where the figures stand: place i is that of Customers element i.
    std::vector<engine::Ref<engine::GameObject>> QueuePositions;
    // The point a served customer walks to.
    engine::Ref<engine::GameObject> ExitPos;

    // Sends the head out and moves the line up. Calls are not serialised: a second call before the first
    // one's walks ended starts its own, on whichever figures are then in each place.
    void NextCustomer();
    // True when the head of the line is tagged "VipCustomer". Changes at the call of NextCustomer, not
    // when the walking ends.
    bool CheckVipCustomer() const;

private:
    engine::Task turnOver();
    engine::Task moveUp();
    void SwapCustomers();
    void MoveCustomers();
    void SetCustomersIdle();
    void SetLastCustomerPosition();
    // How many of the first figures the move-up may place: N - 1, fewer when places are missing.
    std::size_t movablePlaces() const;

    engine::Ref<engine::GameObject> currentCustomer;
};

}  // namespace game
