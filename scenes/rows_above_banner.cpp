/*
 * Each frame, compares every row's lower edge with a limit on the screen and steers the row's
 * CanvasGroup by the result: start makes sure the groups exist, and update then switches input and
 * moves the alpha.
 */
#include "scenes/rows_above_banner.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"

namespace game {
namespace {

// A row fades in or out over about a sixth of a second of real time, so it answers while paused too.
constexpr float kFadePerSecond = 6.0f;

}  // namespace

void RowsAboveBanner::start() {
    for (const auto& row : Rows) {
        if (row && !row->getComponent<engine::CanvasGroup>()) {
            row->gameObject().addComponent<engine::CanvasGroup>();
        }
    }
    update();
}

void RowsAboveBanner::update() {
    const engine::Canvas* canvas = engine::rootCanvasOf(gameObject());
    if (!canvas) {
        return;
    }
    // screenRect is in screen pixels, hence the scaling: a Bottom of 150 at scale factor 2 gives
    // 300, and a row from 299.5 up counts as clear.
    const float limit = Bottom * canvas->scaleFactor();
    for (const auto& row : Rows) {
        auto* group = row ? row->getComponent<engine::CanvasGroup>() : nullptr;
        if (!group) {
            continue;
        }
        const bool clear = row->screenRect().min.y >= limit - 0.5f;
        // Input switches at once, while the alpha takes several frames to follow.
        group->setInteractable(clear);
        group->setBlocksRaycasts(clear);
        const float target = clear ? 1.0f : 0.0f;
        const float step = kFadePerSecond * time().unscaledDeltaTime();
        group->setAlpha(group->alpha() < target ? std::min(target, group->alpha() + step)
                                                : std::max(target, group->alpha() - step));
    }
}

}  // namespace game
