#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Shows its objects every time its own object is shown: one-shot effects that hide themselves when done
// (a flip-book, a fade in and out) play again each time the panel they belong to comes up.
class ShowOnEnable : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Objects;

    void onEnable() override;
};

}  // namespace game
