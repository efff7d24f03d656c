#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"
#include "platform/core/time.hpp"

namespace engine {

class Component;

// Runs frame tasks and timed calls. Owned by the runtime; components use it through their own methods.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the task at once until its first wait. The task belongs to owner and ends with it.
    TaskHandle start(Component& owner, Task task, const Time& time);
    // By id and by owner in constant time, however many tasks run.
    void stop(std::uint64_t id);
    void stopAllOf(const Component* owner);
    bool running(std::uint64_t id) const;
    std::size_t taskCount() const;

    // Resumes every task whose wait (other than end of frame) is over.
    void runFrameTasks(const Time& time);
    // Resumes the tasks waiting for the end of this frame.
    void runEndOfFrame(const Time& time);

    // Timed calls run owner's registered operation `name` after delay, then every interval if interval > 0.
    void invoke(Component& owner, std::string name, double delay, double interval, const Time& time);
    void cancelInvoke(const Component* owner, std::string_view name);
    void cancelAllInvokes(const Component* owner);
    bool isInvoking(const Component* owner, std::string_view name) const;
    // Runs each due timed call at most once.
    void runTimedCalls(const Time& time);

private:
    struct Entry;
    struct TimedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double interval;
        bool cancelled = false;
    };

    void resume(Entry& entry, const Time& time);
    void arm(Entry& entry, const Time& time);
    bool isDue(Entry& entry, const Time& time);
    void stopEntry(Entry& entry);
    void sweep();
    void forgetInvoke(const TimedCall& call);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<std::uint64_t, Entry*> byId_;
    // Each owner's unfinished tasks, in the order they started.
    std::unordered_map<const Component*, std::vector<Entry*>> byOwner_;
    std::vector<TimedCall> timedCalls_;
    // How many timed calls each owner has in the list, so an owner with none costs no walk.
    std::unordered_map<const Component*, int> invokesByOwner_;
    std::uint64_t nextId_ = 1;
    bool inEndPhase_ = false;
};

}  // namespace engine
