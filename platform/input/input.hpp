#pragma once

#include <bitset>
#include <cstddef>
#include <functional>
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
//
// A press that begins over the UI belongs to the UI until it is released, wherever the pointer goes
// meanwhile: the world* accessors read as if no pointer were down for all of it. Everything that takes
// pointer input in the world (pointer hooks on colliders, the dragged tools, taps anywhere on the screen)
// reads those; the UI reads the plain ones.
class Input {
public:
    // Frame state, read by the game.
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerHeld() const { return held_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    // The same, for the world: false throughout a press that belongs to the UI.
    bool worldPointerPressedThisFrame() const { return pressed_ && !pressOnUi_; }
    bool worldPointerHeld() const { return held_ && !pressOnUi_; }
    bool worldPointerReleasedThisFrame() const { return released_ && !pressOnUi_; }
    // Whether the current press, from the frame it began to the frame it ended, belongs to the UI.
    bool pressBelongsToUi() const { return pressOnUi_; }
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

    // Asked once for each press, when the frame it begins is latched, with the point where it went down:
    // true gives the whole press to the UI. The UI system sets it and clears it (with nullptr) when it
    // goes; without one every press belongs to the world.
    void setUiHitTest(std::function<bool(Vec2)> overUi);

    // Runtime use: makes the queued events the current frame's state.
    void latch();

private:
    Vec2 position_{0, 0};
    Vec2 pendingPosition_{0, 0};
    Vec2 pendingPressPosition_{0, 0};
    std::function<bool(Vec2)> overUi_;
    bool pressOnUi_ = false;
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
