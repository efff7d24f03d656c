#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace game {

// One green area of the flip meter: its object carries a trigger collider, and an object tagged "Arrow"
// inside it makes the controller's IsArrowInsideGreenArea true. A meter can also drive the arrow along its
// Path; every meter is expected to name the controller's Arrow, so any of them can stop it.
class Meter : public engine::Component {
public:
    static constexpr std::string_view kArrowTag = "Arrow";

    engine::Ref<engine::GameObject> Arrow;
    // Seconds for one pass of the arrow along Path.
    float Speed = 1.0f;
    // World positions of the arrow's track.
    std::vector<engine::Vec3> Path;

    // From wherever the arrow is, through Path and back the same way, without end. An empty Path, a Speed
    // of 0 or less, or no Arrow logs a warning naming the fix and starts nothing.
    void MoveArrow();
    // Stops every tween of the arrow where it is.
    void StopArrow();

    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
