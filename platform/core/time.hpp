#pragma once

namespace engine {

// The clocks of one run. The runtime advances them; nothing in the simulation reads a system clock.
class Time {
public:
    // Scaled game time since the first frame; stands still while the time scale is 0.
    double time() const { return time_; }
    // Real seconds since the first frame, whatever the time scale.
    double realTime() const { return realTime_; }
    // The frame's scaled delta; inside fixed-update hooks it reads as the fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Negative values are taken as 0.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Values of 0 or less are ignored.
    void setFixedDeltaTime(float step) {
        if (step > 0) {
            fixedDeltaTime_ = step;
        }
    }
    // Game time at the last fixed step.
    double fixedTime() const { return fixedTime_; }
    // Number of the current frame, from 0.
    long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Runtime use only.
    void beginFrame(double realDelta);
    bool takeFixedStep();
    void endFixedSteps() { inFixedStep_ = false; }
    void endFrame() {
        ++frameCount_;
        inFrame_ = false;
    }
    // The first frame that has not begun yet: this one's successor inside a frame, else this one.
    long nextFrame() const { return inFrame_ ? frameCount_ + 1 : frameCount_; }

    // A long stall (a debugger, a dragged window) is cut to this so the world does not leap.
    static constexpr double kMaximumDelta = 1.0 / 3.0;

private:
    double time_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    double fixedTime_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
    bool inFrame_ = false;
};

}  // namespace engine
