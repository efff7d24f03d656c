/*
 * Plays one named state at a time: each update advances the state's time and runs its clip with
 * the scaled frame delta. Clips receive the animator, so they can read parameters, consume
 * triggers or switch state with play. Triggers share the bool map, so a bool and a trigger of the
 * same name are one value.
 */
#include "platform/render/animator.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace engine {

void Animator::addState(std::string name, AnimationClip clip) {
    if (!clip) {
        Log::warning("Animator::addState: state '" + name + "' needs a clip function; it was not added");
        return;
    }
    if (current_.empty()) {
        // Must copy the name before it is moved into the map below.
        current_ = name;
        stateTime_ = 0.0f;
    }
    states_.insert_or_assign(std::move(name), std::move(clip));
}

bool Animator::play(std::string_view state) {
    if (!hasState(state)) {
        Log::warning("Animator::play: no state '" + std::string(state) + "' on '" + gameObject().name() +
                     "'; add it with addState first");
        return false;
    }
    current_ = std::string(state);
    stateTime_ = 0.0f;
    return true;
}

void Animator::setFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

float Animator::getFloat(std::string_view name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Animator::setBool(std::string_view name, bool value) {
    bools_.insert_or_assign(std::string(name), value);
}

bool Animator::getBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

bool Animator::consumeTrigger(std::string_view name) {
    const bool set = getBool(name);
    // Resets only a set trigger, so asking for an unknown name adds no entry.
    if (set) {
        resetTrigger(name);
    }
    return set;
}

void Animator::update() {
    const auto it = states_.find(current_);
    if (it == states_.end()) {
        return;
    }
    const float delta = time().deltaTime() * speed_;
    // Advanced before the clip runs, so stateTime() minus the clip's delta is the time of the
    // previous update; bob relies on this.
    stateTime_ += delta;
    // A copy, so a clip may replace its own state while it runs.
    const AnimationClip clip = it->second;
    clip(*this, gameObject(), delta);
}

}  // namespace engine
