#pragma once

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"

namespace game {

// Keeps the rows of a sliding panel that reach below `Bottom` (canvas units from the screen's foot: the
// banner advertisement's top) faded out and out of reach, and brings each back once it stands clear, so
// nothing the player can press lies under the banner or off the screen. Each row gets a CanvasGroup.
class RowsAboveBanner : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> Rows;
    float Bottom = 0;

    void start() override;
    void update() override;
};

}  // namespace game
