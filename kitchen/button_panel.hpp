#pragma once

#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"

namespace game {

// The stages show and hide a button by switching its parent object (its panel) on and off, so the
// panel's other pieces go with it. An empty button, or one without a parent, is left alone.
void SetButtonPanelActive(const engine::Ref<engine::Button>& button, bool active);

}  // namespace game
