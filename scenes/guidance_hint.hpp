#pragma once

#include <functional>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Shows a hint while the step it explains is under way and the player has not yet done what it asks:
// `Step` says whether the step is on now (the kitchen's state, a panel shown), `Done` whether the player
// has done it; once Done has said yes, or the hint's OK button put the card away, it stays hidden until
// the step comes round again. Sits on an object that stays active; the card is shown and hidden.
class GuidanceHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> Card;
    std::function<bool()> Step;
    // Empty: only OK puts the hint away.
    std::function<bool()> Done;

    // Checked every frame, so a hint never outlives its step.
    void update() override;

private:
    bool stepWasOn = false;
    bool finished = false;
};

}  // namespace game
