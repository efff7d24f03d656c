/*
 * Swings the arrow with an endless tween and turns trigger events into the controller's flag for
 * an arrow inside a green area.
 */
#include "kitchen/meter.hpp"

#include "kitchen/pancake_level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/runtime/runtime.hpp"

namespace game {
namespace {

// Meters share this one flag and the last event wins, so green areas must stay apart: at width
// 0.2, the one centred on 0.32 ends at 0.42 and the next begins at 0.60.
void setArrowInside(bool inside) {
    if (PancakeLevelManager* level = PancakeLevelManager::Instance.get()) {
        level->IsArrowInsideGreenArea = inside;
    }
}

}  // namespace

void Meter::MoveArrow() {
    // Written as a negated test so that a NaN speed is turned away too.
    if (!Arrow || Path.empty() || !(Speed > 0.0f)) {
        engine::Log::warning("Meter " + gameObject().name() +
                             " cannot swing the arrow: give it the Arrow, a Path and a Speed above 0 in the "
                             "scene");
        return;
    }
    runtime().tweens().path(Arrow->transform(), Path, Speed).setLoops(-1, engine::LoopType::Yoyo);
}

void Meter::StopArrow() {
    if (Arrow) {
        runtime().tweens().kill(Arrow->transform());
    }
}

void Meter::onTriggerEnter(engine::GameObject& other) {
    if (other.compareTag(kArrowTag)) {
        setArrowInside(true);
    }
}

void Meter::onTriggerExit(engine::GameObject& other) {
    if (other.compareTag(kArrowTag)) {
        setArrowInside(false);
    }
}

}  // namespace game
