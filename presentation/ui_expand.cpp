#include "presentation/ui_expand.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "presentation/phase.hpp"

namespace game {

void UIExpand::onEnable() {
    delayWait = delay;
    // Disabling the component alone leaves its loop running; a second loop would fight the first.
    loopTask.stop();
    loopTask = startTask(StartResize());
}

engine::Task UIExpand::StartResize() {
    const engine::Vec3 rest = transform().localScale();
    for (;;) {
        for (Phase out(duration); out.running();) {
            transform().setLocalScale(blend(rest, toSize, out.advance(time().deltaTime())));
            co_await engine::nextFrame();
        }
        for (Phase back(duration); back.running();) {
            transform().setLocalScale(blend(toSize, rest, back.advance(time().deltaTime())));
            co_await engine::nextFrame();
        }
        co_await engine::waitSeconds(delayWait);
    }
}

}  // namespace game
