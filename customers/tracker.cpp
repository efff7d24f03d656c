/*
 * Starts a one-second wait as a task, then makes the Rigidbody on the same object kinematic, or
 * logs a warning with the object's name when none is found.
 */
#include "customers/tracker.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/rigidbody.hpp"

namespace game {

void Tracker::start() {
    startTask(ToStop());
}

engine::Task Tracker::ToStop() {
    co_await engine::waitSeconds(1);
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->setKinematic(true);
    } else {
        engine::Log::warning("Tracker on '" + gameObject().name() +
                             "' found no Rigidbody to stop; add one to the same object");
    }
}

}  // namespace game
