/*
 * Runs timed property changes from a list that advance walks once per call. Creating a tween only
 * stores a Start function; advance calls it when the delay has passed, keeps the function it
 * returns, and feeds that eased progress until the last loop ends. Handles refer to tweens by id
 * and look them up on each use, so they stay harmless after a tween is gone, but they must not
 * outlive their Tweens. Killing only marks a tween; advance alone removes entries, at its end.
 */
#include "platform/tween/tweens.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace engine {

struct Tweens::Tween {
    std::uint64_t id;
    // Expires with the target. It is checked before the tween's functions run, because those hold
    // plain references to the target.
    std::weak_ptr<void> lifetime;
    // Only compared, never dereferenced.
    const void* key;
    float duration;
    Start start;
    // Empty until the delay has passed and start has run.
    std::function<void(float)> apply;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> completed;
    bool unscaled = false;
    bool started = false;
    bool finished = false;
    double waited = 0;
    // Time within the current loop, not since the beginning; loopIndex counts the loops already
    // completed.
    double elapsed = 0;
    int loopIndex = 0;
};

namespace {

// A 4 s tween stepped by 1/60 s must end on frame 240 despite rounding in the sum.
constexpr double kEndEpsilon = 1e-6;

// Weights both ends instead of adding a scaled difference, so t = 1 gives b itself without
// rounding error.
Vec3 mixExact(const Vec3& a, const Vec3& b, float t) {
    return a * (1 - t) + b * t;
}

// Progress within one loop: yoyo loops of odd index run backwards.
float loopProgress(float linear, int loopIndex, LoopType type) {
    const bool backwards = type == LoopType::Yoyo && loopIndex % 2 == 1;
    return backwards ? 1 - linear : linear;
}

}  // namespace

// Defined here because destroying the unique_ptr list needs the complete Tween type, which the
// header only declares.
Tweens::Tweens() = default;
Tweens::~Tweens() = default;

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) {
        t->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) {
        t->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) {
        // Any negative count means endless, and 0 becomes 1, so a tween runs at least once.
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) {
        t->completed = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) {
        t->unscaled = unscaled;
    }
    return *this;
}

bool TweenHandle::active() const {
    return owner_ && owner_->find(id_) != nullptr;
}

void TweenHandle::kill() const {
    if (auto* t = owner_ ? owner_->find(id_) : nullptr) {
        // The entry stays in the list until advance ends, so killing from a callback does not
        // disturb the walk.
        t->finished = true;
    }
}

Tweens::Tween* Tweens::find(std::uint64_t id) const {
    for (const auto& t : tweens_) {
        if (t->id == id) {
            // A tween whose target is gone counts as ended even before advance has marked it.
            return t->finished || t->lifetime.expired() ? nullptr : t.get();
        }
    }
    return nullptr;
}

// Ids start at 1 and are not reused, so an old handle cannot reach a newer tween. Nothing is read
// or applied yet, which leaves time to chain settings before the next advance.
TweenHandle Tweens::custom(const Tracked& lifetime, const void* key, float duration, Start start) {
    auto tween = std::make_unique<Tween>();
    tween->id = nextId_++;
    tween->lifetime = lifetime.aliveToken();
    tween->key = key;
    tween->duration = std::max(0.0f, duration);
    tween->start = std::move(start);
    tweens_.push_back(std::move(tween));
    return TweenHandle(this, tweens_.back()->id);
}

// The lambdas may hold t by reference because the game object's lifetime guards them. The object's
// address is the key, shared by the other transform tweens, so one kill stops them all.
TweenHandle Tweens::move(Transform& t, const Vec3& to, float duration) {
    return custom(t.gameObject(), &t.gameObject(), duration, [&t, to] {
        const Vec3 from = t.position();
        return [&t, from, to](float p) { t.setPosition(mixExact(from, to, p)); };
    });
}

TweenHandle Tweens::moveLocal(Transform& t, const Vec3& to, float duration) {
    return custom(t.gameObject(), &t.gameObject(), duration, [&t, to] {
        const Vec3 from = t.localPosition();
        return [&t, from, to](float p) { t.setLocalPosition(mixExact(from, to, p)); };
    });
}

TweenHandle Tweens::moveAxis(Transform& t, int axis, float to, float duration) {
    axis = std::clamp(axis, 0, 2);
    return custom(t.gameObject(), &t.gameObject(), duration, [&t, axis, to] {
        const float from = t.position()[axis];
        return [&t, axis, from, to](float p) {
            // Reads the position afresh on each step and changes one component, so tweens on
            // different axes can run together.
            Vec3 position = t.position();
            position[axis] = from * (1 - p) + to * p;
            t.setPosition(position);
        };
    });
}

namespace {

Tweens::Start rotationStart(Transform& t, const Vec3& toEuler, RotateMode mode, bool local) {
    return [&t, toEuler, mode, local] {
        const Vec3 from = local ? t.localEulerAngles() : t.eulerAngles();
        // Full keeps this plain difference: from 350 to 10 turns by -340. Shortest replaces it
        // axis by axis with deltaAngle.
        Vec3 delta = toEuler - from;
        if (mode == RotateMode::Shortest) {
            delta = {deltaAngle(from.x, toEuler.x), deltaAngle(from.y, toEuler.y),
                     deltaAngle(from.z, toEuler.z)};
        }
        return [&t, from, delta, toEuler, local](float p) {
            // Ends on the requested angles themselves, since from + delta may be another way to
            // write the same rotation or be off by rounding.
            const Vec3 euler = p >= 1 ? toEuler : from + delta * p;
            if (local) {
                t.setLocalEulerAngles(euler);
            } else {
                t.setEulerAngles(euler);
            }
        };
    };
}

}  // namespace

TweenHandle Tweens::rotate(Transform& t, const Vec3& toEuler, float duration, RotateMode mode) {
    return custom(t.gameObject(), &t.gameObject(), duration, rotationStart(t, toEuler, mode, false));
}

TweenHandle Tweens::rotateLocal(Transform& t, const Vec3& toEuler, float duration, RotateMode mode) {
    return custom(t.gameObject(), &t.gameObject(), duration, rotationStart(t, toEuler, mode, true));
}

TweenHandle Tweens::scale(Transform& t, const Vec3& to, float duration) {
    return custom(t.gameObject(), &t.gameObject(), duration, [&t, to] {
        const Vec3 from = t.localScale();
        return [&t, from, to](float p) { t.setLocalScale(mixExact(from, to, p)); };
    });
}

TweenHandle Tweens::path(Transform& t, std::vector<Vec3> waypoints, float duration) {
    return custom(t.gameObject(), &t.gameObject(), duration, [&t, waypoints = std::move(waypoints)] {
        // The route begins where the object stands when the delay is over. With no waypoints this
        // is the only point, the total length is 0 and the object stays put.
        std::vector<Vec3> points{t.position()};
        points.insert(points.end(), waypoints.begin(), waypoints.end());
        // Running distance at each point: legs of 3 and 4 give 0, 3, 7.
        std::vector<float> lengths{0};
        for (std::size_t i = 1; i < points.size(); ++i) {
            lengths.push_back(lengths.back() + glm::length(points[i] - points[i - 1]));
        }
        return [&t, points, lengths](float p) {
            const float total = lengths.back();
            if (p >= 1 || total <= 0) {
                t.setPosition(points.back());
                return;
            }
            // Eases such as InBack go below 0; the path holds at its start then.
            const float distance = std::max(0.0f, p) * total;
            std::size_t segment = 1;
            // Finds the leg holding that distance. With lengths 0, 3, 7 and p = 0.5 the distance
            // is 3.5, so the second leg is used, 0.5 / 4 = 0.125 of the way along.
            while (segment + 1 < points.size() && lengths[segment] < distance) {
                ++segment;
            }
            const float span = lengths[segment] - lengths[segment - 1];
            // Repeated points make a leg of length 0, which must not be divided by.
            const float along = span > 0 ? (distance - lengths[segment - 1]) / span : 1;
            t.setPosition(mixExact(points[segment - 1], points[segment], along));
        };
    });
}

TweenHandle Tweens::value(const Tracked& lifetime, const void* key, std::function<float()> get,
                          std::function<void(float)> set, float to, float duration) {
    return custom(lifetime, key, duration, [get = std::move(get), set = std::move(set), to] {
        // get runs once, when the delay is over; later outside changes are overwritten by set.
        // Eases that overshoot pass set values beyond from and to.
        const float from = get();
        return [set, from, to](float p) { set(from * (1 - p) + to * p); };
    });
}

TweenHandle Tweens::value(const Tracked& lifetime, const void* key, std::function<Vec2()> get,
                          std::function<void(Vec2)> set, Vec2 to, float duration) {
    return custom(lifetime, key, duration, [get = std::move(get), set = std::move(set), to] {
        const Vec2 from = get();
        return [set, from, to](float p) { set(from * (1 - p) + to * p); };
    });
}

TweenHandle Tweens::value(const Tracked& lifetime, const void* key, std::function<Vec4()> get,
                          std::function<void(Vec4)> set, Vec4 to, float duration) {
    return custom(lifetime, key, duration, [get = std::move(get), set = std::move(set), to] {
        const Vec4 from = get();
        return [set, from, to](float p) { set(from * (1 - p) + to * p); };
    });
}

int Tweens::kill(const void* key) {
    int killed = 0;
    for (auto& t : tweens_) {
        if (t->key == key && !t->finished) {
            t->finished = true;
            ++killed;
        }
    }
    return killed;
}

int Tweens::kill(Transform& t) {
    return kill(&t.gameObject());
}

int Tweens::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        // Skips tweens whose target has gone but which advance has not yet removed.
        return !t->finished && !t->lifetime.expired();
    }));
}

bool Tweens::isTweening(const void* key) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [key](const auto& t) {
        return t->key == key && !t->finished && !t->lifetime.expired();
    });
}

bool Tweens::isTweening(const Transform& t) const {
    return isTweening(&t.gameObject());
}

void Tweens::advance(float scaledDelta, float realDelta) {
    // Tweens made by callbacks during this walk start on the next advance.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference survives a callback that adds tweens: the list may reallocate, but each
        // Tween stays at its own heap address.
        Tween& t = *tweens_[i];
        if (t.finished || t.lifetime.expired()) {
            t.finished = true;
            continue;
        }
        double dt = t.unscaled ? realDelta : scaledDelta;
        if (!t.started) {
            t.waited += dt;
            if (t.waited + kEndEpsilon < t.delay) {
                continue;
            }
            // Time beyond the delay counts towards the tween: a delay of 0.5 with steps of 0.2
            // starts on the third step with about 0.1 elapsed. The max covers a start that the
            // epsilon let through slightly early.
            dt = std::max(0.0, t.waited - t.delay);
            t.started = true;
            // Read only now, so the start value includes whatever changed during the delay.
            t.apply = t.start();
        }
        t.elapsed += dt;
        // One long step may finish several loops: duration 1, 3 loops and 2.25 elapsed leave 0.25
        // in loop index 2. The last loop is not subtracted, so the end test below sees it. A zero
        // duration skips this, or endless loops would never leave it.
        while (t.duration > 0 && t.elapsed + kEndEpsilon >= t.duration &&
               (t.loops < 0 || t.loopIndex + 1 < t.loops)) {
            t.elapsed -= t.duration;
            ++t.loopIndex;
        }
        if (t.duration <= 0 || t.elapsed + kEndEpsilon >= t.duration) {
            // No easing is needed, as the curves keep 0 and 1. A yoyo of two loops ends at index
            // 1, so this applies 0 and restores the start value.
            t.apply(loopProgress(1, t.loopIndex, t.loopType));
            t.finished = true;
            if (t.completed) {
                // Moved out first: the callback may start tweens and grow the list.
                auto completed = std::move(t.completed);
                completed();
            }
            continue;
        }
        const float linear =
            loopProgress(static_cast<float>(t.elapsed / t.duration), t.loopIndex, t.loopType);
        // Easing comes after the yoyo reversal, so the way back retraces the same curve. The
        // epsilon can leave progress just outside 0 to 1, which applyEase clamps.
        t.apply(applyEase(t.ease, linear));
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

}  // namespace engine
