#pragma once

#include "platform/core/component.hpp"
#include "platform/core/task.hpp"

namespace game {

// One second after it first runs, turns the Rigidbody on its object kinematic, so physics stops moving
// the object. Once in the component's life: switching the object off and on does not repeat it, and
// switching it off within that second cancels it.
class Tracker : public engine::Component {
public:
    void start() override;

private:
    engine::Task ToStop();
};

}  // namespace game
