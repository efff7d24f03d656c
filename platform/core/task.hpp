#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/coroutine.hpp"

namespace engine {

// What a suspended frame task waits for. The scheduler arms it with the current clocks right after the
// task hands control back.
struct Wait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, While, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> condition;
};

// A frame task: a coroutine that a component starts with Component::startTask. It runs at once until its
// first co_await, then is resumed by the scheduler once its wait is over. Writing `Task f()` with
// `co_await` inside makes f a frame task; calling f() only creates it.
class Task {
public:
    struct promise_type {
        Wait wait;
        Task get_return_object() { return Task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Scheduler use: hands over the coroutine frame.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits: `co_await waitSeconds(1.5);`. A wait of 0 seconds still resumes on a later frame.
inline detail::WaitAwaiter waitSeconds(double gameSeconds) {
    return {Wait{Wait::Kind::GameSeconds, gameSeconds, {}}};
}
inline detail::WaitAwaiter waitRealSeconds(double realSeconds) {
    return {Wait{Wait::Kind::RealSeconds, realSeconds, {}}};
}
inline detail::WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::NextFrame, 0, {}}};
}
// Resumes after this frame has been rendered.
inline detail::WaitAwaiter endOfFrame() {
    return {Wait{Wait::Kind::EndOfFrame, 0, {}}};
}
// Both test the condition from the next frame on, once per frame.
inline detail::WaitAwaiter waitWhile(std::function<bool()> condition) {
    return {Wait{Wait::Kind::While, 0, std::move(condition)}};
}
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {Wait{Wait::Kind::Until, 0, std::move(condition)}};
}

class Scheduler;

// Identifies a started task. Stays valid (reading as not running) after the task ended.
class TaskHandle {
public:
    TaskHandle() = default;
    bool running() const;
    explicit operator bool() const { return running(); }
    // Stops the task; its locals are released. Stopping an ended task does nothing.
    void stop() const;

private:
    friend class Scheduler;
    TaskHandle(Scheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    Scheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

// Waits until another task has ended.
inline detail::WaitAwaiter waitFor(TaskHandle task) {
    return waitWhile([task] { return task.running(); });
}

}  // namespace engine
