/*
 * Keeps a number inside a range, mirrors it in the anchors of two rectangles and lets presses move
 * it. Range changes, plain values, normalized values and pointer positions all end in assign,
 * which clamps, stores and redraws. Its result tells the caller whether the value changed, and so
 * whether notify should run the listeners.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace engine {

namespace {

std::string describeRange(float min, float max) {
    std::ostringstream out;
    out << min << ".." << max;
    return out.str();
}

}  // namespace

void Slider::setRange(float min, float max) {
    // Comparisons with NaN are false, so min > max alone would let it through. Equal bounds are
    // accepted and pin the value.
    if (std::isnan(min) || std::isnan(max) || min > max) {
        Log::error("Slider '" + gameObject().name() + "' range needs min <= max; keeping " +
                   describeRange(min_, max_));
        return;
    }
    min_ = min;
    max_ = max;
    // Shrinking 0..1 to 0..0.5 turns a value of 0.8 into 0.5 and notifies. A value that still fits
    // is redrawn silently, since its fraction of the range may differ.
    if (assign(value_)) {
        notify();
    }
}

void Slider::setValue(float value) {
    if (assign(value)) {
        notify();
    }
}

void Slider::setValueWithoutNotify(float value) {
    assign(value);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) {
        setValue(t);
        return;
    }
    setValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_.reset(rect);
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_.reset(rect);
    updateVisuals();
}

void Slider::addListener(std::function<void(float)> listener) {
    // Calling an empty std::function throws, so notify relies on none being stored.
    if (listener) {
        listeners_.push_back(std::move(listener));
    }
}

void Slider::onEnable() {
    updateVisuals();
}

bool Slider::assign(float value) {
    if (std::isnan(value)) {
        Log::error("Slider '" + gameObject().name() + "' was given a value that is not a number; ignored");
        return false;
    }
    // std::clamp needs min_ <= max_, which setRange guarantees.
    const float clamped = std::clamp(value, min_, max_);
    // Visuals follow even an unchanged value, so a newly set fill or range shows at once.
    const bool changed = clamped != value_;
    value_ = clamped;
    updateVisuals();
    return changed;
}

void Slider::notify() {
    // A listener may add another, which can reallocate listeners_ during the loop; the copy keeps
    // iteration valid, and the newcomer first runs at the next change.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        listener(value_);
    }
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        fill->setAnchors({0, fill->anchorMin().y}, {t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect_.get()) {
        handle->setAnchors({t, handle->anchorMin().y}, {t, handle->anchorMax().y});
    }
}

void Slider::pressBegan(Vec2 screen) {
    setFromPointer(screen);
}

void Slider::pressHeld(Vec2 screen) {
    setFromPointer(screen);
}

void Slider::setFromPointer(Vec2 screen) {
    RectTransform* track = nullptr;
    // The handle comes first; the fill is tried only if that yields no track.
    for (RectTransform* part : {handleRect_.get(), fillRect_.get()}) {
        if (!track && part && part->transform().parent()) {
            track = part->transform().parent()->gameObject().getComponent<RectTransform>();
        }
    }
    if (!track) {
        track = getComponent<RectTransform>();
    }
    Vec2 local;
    if (!track || !track->screenToLocal(screen, local)) {
        return;
    }
    const Rect r = track->rect();
    if (r.size.x <= 0) {
        return;
    }
    // With the track's left edge at -100 and a width of 200, a local x of 50 gives 0.75. Drags
    // past either end are clamped there.
    setNormalizedValue((local.x - r.min.x) / r.size.x);
}

}  // namespace engine
