#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"

namespace engine {

class Animator;

// A procedural clip: run once per frame while its state plays, with the frame's game delta (times the
// animator's speed). It reads the animator's parameters and moves the object; see animator_clips.hpp.
using AnimationClip = std::function<void(Animator& animator, GameObject& object, float deltaTime)>;

// Named float and bool parameters, and states that each run a clip. The first state added plays from
// the start. Parameters need no declaring: setting one makes it; reading one never set gives 0 or false.
class Animator : public Component {
public:
    // Adds a state, or replaces the clip of one that exists. An empty clip logs a warning and is refused.
    void addState(std::string name, AnimationClip clip);
    bool hasState(std::string_view name) const { return states_.find(name) != states_.end(); }
    // Switches to the state and starts its time from 0, even if it is the current one. An unknown state
    // logs a warning, keeps the current one and returns false.
    bool play(std::string_view state);
    // Empty before any state was added.
    const std::string& currentState() const { return current_; }
    // Seconds of (sped-up) game time in the current state.
    float stateTime() const { return stateTime_; }

    // Multiplies the delta the clips get; 0 freezes them. Negative values are taken as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A bool that stays set until a clip consumes it.
    void setTrigger(std::string_view name) { setBool(name, true); }
    void resetTrigger(std::string_view name) { setBool(name, false); }
    // True once per setTrigger: reads the trigger and resets it.
    bool consumeTrigger(std::string_view name);

    void update() override;

private:
    std::map<std::string, AnimationClip, std::less<>> states_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::string current_;
    float stateTime_ = 0.0f;
    float speed_ = 1.0f;
};

}  // namespace engine
