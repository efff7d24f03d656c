#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include "platform/core/math.hpp"

namespace engine {

// Keys the game asks about. The front end maps its platform keys onto these.
enum class Key { Escape, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    // Movement since the last frame, in pixels.
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

// Pointer and touch state of the current frame. Positions are pixels with (0, 0) at the bottom left.
// The front end, an input script or a test queues events; the runtime latches them once per frame.
class Input {
public:
    // Frame state, read by the game.
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerHeld() const { return held_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // A default touch when index is out of range.
    Touch touch(int index) const;
    // True in the one frame after the key went down. The front end feeds presses, not key repeats.
    bool keyPressedThisFrame(Key key) const;

    // Event feed; takes effect at the next latch.
    void pressPointer(const Vec2& position);
    void movePointer(const Vec2& position);
    void releasePointer(const Vec2& position);
    // Fingers down now; phases and deltas are derived from the previous frame's set.
    void setTouches(const std::vector<std::pair<int, Vec2>>& fingers);
    // A key went down; the sentinel Key::Count is ignored.
    void pressKey(Key key);

    // Runtime use: makes the queued events the current frame's state.
    void latch();

private:
    Vec2 position_{0, 0};
    Vec2 pendingPosition_{0, 0};
    bool pressed_ = false;
    bool held_ = false;
    bool released_ = false;
    bool pendingPress_ = false;
    bool pendingRelease_ = false;
    bool pendingDown_ = false;
    std::vector<Touch> touches_;
    std::vector<std::pair<int, Vec2>> pendingFingers_;
    bool fingersChanged_ = false;
    std::bitset<static_cast<std::size_t>(Key::Count)> keysPressed_;
    std::bitset<static_cast<std::size_t>(Key::Count)> pendingKeys_;
};

}  // namespace engine
