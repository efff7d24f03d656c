#include "presentation/ui_move.hpp"

#include "platform/core/time.hpp"
#include "presentation/phase.hpp"
#include "presentation/scene_reference.hpp"

namespace game {

void UIMove::onEnable() {
    delayWait = delay;
    // Disabling the component alone leaves its loop running; a second loop would fight the first.
    loopTask.stop();
    if (!pos) {
        warnMissingReference(*this, "UIMove", "pos");
        return;
    }
    loopTask = startTask(StartResize());
}

engine::Task UIMove::StartResize() {
    const engine::Vec3 rest = transform().position();
    // A point destroyed while the element moves ends the loop where the element is.
    while (pos) {
        for (Phase out(duration); out.running() && pos;) {
            const float t = out.advance(time().deltaTime());
            transform().setPosition(blend(rest, pos->transform().position(), t));
            co_await engine::nextFrame();
        }
        for (Phase back(duration); back.running() && pos;) {
            const float t = back.advance(time().deltaTime());
            transform().setPosition(blend(pos->transform().position(), rest, t));
            co_await engine::nextFrame();
        }
        co_await engine::waitSeconds(delayWait);
    }
}

}  // namespace game
