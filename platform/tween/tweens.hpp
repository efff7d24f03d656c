#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/ease.hpp"

namespace engine {

class Transform;
class Tweens;

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Shortest, Full };

// Settings of one running tween, chained after creation: tweens.move(t, p, 1).setEase(Ease::Linear).
// Every setter on a finished or killed tween does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& setEase(Ease ease);
    TweenHandle& setDelay(float seconds);
    // count -1 loops for ever.
    TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
    // Runs once after the last loop, after the end value was set. Never on kill.
    TweenHandle& onComplete(std::function<void()> callback);
    // Advance on real time instead of game time.
    TweenHandle& setUnscaled(bool unscaled = true);
    bool active() const;
    // Stops the tween where it is; no callback.
    void kill() const;

private:
    friend class Tweens;
    TweenHandle(Tweens* owner, std::uint64_t id) : owner_(owner), id_(id) {}
    Tweens* owner_ = nullptr;
    std::uint64_t id_ = 0;
};

// All tweens of the runtime. A tween belongs to a target (usually a GameObject); when the target is
// destroyed its tweens end silently.
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Start reads the property's start value and returns the function that applies eased progress [0, 1].
    using Start = std::function<std::function<void(float)>()>;

    // The general form: lifetime empties the tween when destroyed; key is what kill(key) matches.
    TweenHandle custom(const Tracked& lifetime, const void* key, float duration, Start start);

    TweenHandle move(Transform& t, const Vec3& to, float duration);
    TweenHandle moveLocal(Transform& t, const Vec3& to, float duration);
    // One axis (0 x, 1 y, 2 z) of the world position.
    TweenHandle moveAxis(Transform& t, int axis, float to, float duration);
    TweenHandle rotate(Transform& t, const Vec3& toEuler, float duration,
                       RotateMode mode = RotateMode::Shortest);
    TweenHandle rotateLocal(Transform& t, const Vec3& toEuler, float duration,
                            RotateMode mode = RotateMode::Shortest);
    TweenHandle scale(Transform& t, const Vec3& to, float duration);
    // Through the waypoints in straight segments from the current position, at constant speed.
    TweenHandle path(Transform& t, std::vector<Vec3> waypoints, float duration);
    TweenHandle value(const Tracked& lifetime, const void* key, std::function<float()> get,
                      std::function<void(float)> set, float to, float duration);
    TweenHandle value(const Tracked& lifetime, const void* key, std::function<Vec2()> get,
                      std::function<void(Vec2)> set, Vec2 to, float duration);
    TweenHandle value(const Tracked& lifetime, const void* key, std::function<Vec4()> get,
                      std::function<void(Vec4)> set, Vec4 to, float duration);

    // Stops every tween of key where it is; no callbacks. Returns how many were killed.
    int kill(const void* key);
    // Kills the tweens of the transform's object.
    int kill(Transform& t);
    int activeCount() const;
    // Whether a tween of key (of the transform's object) is running or waiting out its delay.
    bool isTweening(const void* key) const;
    bool isTweening(const Transform& t) const;

    // Runtime use: advances every tween started before this call.
    void advance(float scaledDelta, float realDelta);

private:
    friend class TweenHandle;
    struct Tween;
    Tween* find(std::uint64_t id) const;

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
