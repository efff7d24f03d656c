#pragma once

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "scenes/screen_layout.hpp"

namespace game::hints {

// What BuildHintCard made: the panel that shows and hides the hint, and its OK button.
struct HintCard {
    engine::GameObject& panel;
    engine::GameObject& card;
    engine::Button& ok;
};

// A line of guidance on a card across the bottom of the screen, `bottom` canvas units up (clear of the
// banner advertisement by default), with an OK button that puts it away. The card lies on a panel
// stretched over its canvas that holds nothing else, so switching the panel shows and hides the hint. Only
// the OK button takes presses.
HintCard BuildHintCard(engine::Scene& scene, engine::Transform& canvas, const std::string& name,
                       const std::string& text, float bottom = layout::kAboveBanner);

}  // namespace game::hints
