#pragma once

#include <functional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"

namespace engine {

// A value between a minimum and a maximum, shown left to right: the fill rectangle's right anchor and the
// handle's anchors follow the value. Pressing on the slider and dragging sets the value from the
// pointer's place along the track (the handle's parent, else the fill's parent, else the slider itself).
class Slider : public Selectable {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // A minimum above the maximum (or a value that is not a number) is refused with a log line. The value
    // is clamped into the new range, notifying the listeners if that changes it.
    void setRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range; the listeners run when the value changes. Not-a-number is refused.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value's place in the range, 0 to 1; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* rect);

    // Listeners get the new value; they stay for the slider's lifetime.
    void addListener(std::function<void(float)> listener);

    void onEnable() override;

protected:
    void pressBegan(Vec2 screen) override;
    void pressHeld(Vec2 screen) override;

private:
    bool assign(float value);
    void notify();
    void updateVisuals();
    void setFromPointer(Vec2 screen);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
