/*
 * Collects pointer, touch and key events as they arrive and turns them into one steady state per
 * frame. Feed calls write only pending fields; latch() copies these into the fields the accessors
 * read, then clears the one-shot ones. Between two latches the game therefore sees the same
 * answers however many events come in.
 */
#include "platform/input/input.hpp"

#include <algorithm>
#include <utility>

namespace engine {

Touch Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) {
        return {};
    }
    return touches_[static_cast<std::size_t>(index)];
}

bool Input::keyPressedThisFrame(Key key) const {
    const auto index = static_cast<std::size_t>(key);
    // The bitset has Key::Count bits and its operator[] checks no range, so the size test must
    // come first. Key::Count itself reads as false.
    return index < keysPressed_.size() && keysPressed_[index];
}

void Input::pressKey(Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (index < pendingKeys_.size()) {
        pendingKeys_[index] = true;
    }
}

void Input::pressPointer(const Vec2& position) {
    pendingPosition_ = position;
    // Kept apart from the pointer position, which a later move in the same frame overwrites. Press
    // at (10, 10), then move to (50, 50): the frame reports (50, 50), but the UI is asked about
    // (10, 10).
    pendingPressPosition_ = position;
    pendingPress_ = true;
    pendingDown_ = true;
}

void Input::movePointer(const Vec2& position) {
    pendingPosition_ = position;
}

void Input::releasePointer(const Vec2& position) {
    pendingPosition_ = position;
    pendingRelease_ = true;
    pendingDown_ = false;
}

void Input::setUiHitTest(std::function<bool(Vec2)> overUi) {
    overUi_ = std::move(overUi);
}

void Input::setTouches(const std::vector<std::pair<int, Vec2>>& fingers) {
    pendingFingers_ = fingers;
    fingersChanged_ = true;
}

void Input::latch() {
    position_ = pendingPosition_;
    pressed_ = pendingPress_;
    released_ = pendingRelease_;
    // A press and release inside one frame still counts as a press this frame and a release.
    held_ = pendingDown_;
    if (pressed_) {
        pressOnUi_ = overUi_ && overUi_(pendingPressPosition_);
    } else if (!held_ && !released_) {
        // Cleared only in a frame with no press, hold or release, so the release frame still knows
        // its owner. Press in frame 1, release in frame 3: cleared in frame 4.
        pressOnUi_ = false;
    }
    pendingPress_ = false;
    pendingRelease_ = false;
    keysPressed_ = pendingKeys_;
    pendingKeys_.reset();

    std::vector<Touch> next;
    const auto& fingers = fingersChanged_ ? pendingFingers_ : std::vector<std::pair<int, Vec2>>{};
    if (!fingersChanged_) {
        // No new report: fingers stay where they were.
        for (const Touch& t : touches_) {
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
                next.push_back({t.fingerId, t.position, {0, 0}, TouchPhase::Stationary});
            }
        }
    } else {
        for (const auto& [id, pos] : fingers) {
            auto old = std::find_if(touches_.begin(), touches_.end(),
                                    [id = id](const Touch& t) { return t.fingerId == id; });
            if (old == touches_.end() || old->phase == TouchPhase::Ended) {
                next.push_back({id, pos, {0, 0}, TouchPhase::Began});
            } else {
                // A finger last at (100, 40) and now at (103, 40) gets delta (3, 0) and Moved.
                const Vec2 delta = pos - old->position;
                const bool moved = delta != Vec2(0, 0);
                next.push_back({id, pos, delta, moved ? TouchPhase::Moved : TouchPhase::Stationary});
            }
        }
    }
    touches_ = std::move(next);
    fingersChanged_ = false;
}

}  // namespace engine
