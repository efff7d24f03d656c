#pragma once

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/storage/app_settings.hpp"

namespace game {

// A "Rate" button as a child of parent (a canvas or a panel under one): an image, a label and a Rate
// component, set up with settings, whose RateUs runs at every completed press. It sits at the parent's
// lower-right corner; move it with its RectTransform. Returns the button's object.
engine::GameObject& BuildRateButton(engine::Scene& scene, engine::Transform& parent,
                                    const engine::AppSettings& settings);

}  // namespace game
