/*
 * Runs coroutines and delayed named calls on behalf of components. start runs a task to its first
 * wait, arm turns that wait into a deadline or frame limit, and runFrameTasks or runEndOfFrame
 * resumes it when due. Stopping and cancelling mostly just mark items, which are erased at the end
 * of a pass, so the index loops stay valid while task code calls back in. Entries live on the
 * heap, and byId_ and byOwner_ point at them until sweep.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>

#include "platform/core/component.hpp"

namespace engine {

namespace {
// Slack for clock sums that fall just short: at 4.99999999 s a wait until 5 s counts as over.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

struct Scheduler::Entry {
    std::uint64_t id;
    Ref<Component> owner;
    // Used only as a map key, so it still serves for clean-up once the owner reference has gone
    // empty.
    const Component* ownerKey;
    Task::Handle handle;
    double deadline = 0;
    long earliestFrame = 0;
    // True while the coroutine is running. Its frame may be destroyed only when suspended, so a
    // stop during that time sets stopRequested and resume finishes the job.
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
    long armedFrame = 0;
    bool armedAtEnd = false;
};

Task& Task::operator=(Task&& other) noexcept {
    // Without this test, moving a task onto itself would destroy the frame it is meant to keep.
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

bool TaskHandle::running() const {
    return scheduler_ && scheduler_->running(id_);
}

void TaskHandle::stop() const {
    if (scheduler_) {
        scheduler_->stop(id_);
    }
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto& e : entries_) {
        if (e->handle) {
            e->handle.destroy();
        }
    }
}

// The task must hold a coroutine. It is entered in all three containers before its first run, so
// its own code can already find and stop it.
TaskHandle Scheduler::start(Component& owner, Task task, const Time& time) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(owner);
    entry->ownerKey = &owner;
    entry->handle = task.release();
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    byId_.emplace(ref.id, &ref);
    byOwner_[&owner].push_back(&ref);
    const std::uint64_t id = ref.id;
    resume(ref, time);
    return TaskHandle(this, id);
}

void Scheduler::resume(Entry& entry, const Time& time) {
    // Clears the previous wait; a task that suspends without setting a new one is then due at its
    // next allowed frame.
    entry.handle.promise().wait = Wait{};
    entry.executing = true;
    entry.handle.resume();
    entry.executing = false;
    if (entry.handle.done() || entry.stopRequested) {
        // Set before the frame is destroyed, because destructors of the task's locals may call
        // stop on this same entry.
        entry.finished = true;
        entry.handle.destroy();
        entry.handle = nullptr;
        return;
    }
    arm(entry, time);
}

void Scheduler::arm(Entry& entry, const Time& time) {
    const Wait& wait = entry.handle.promise().wait;
    entry.earliestFrame = time.nextFrame();
    entry.armedFrame = time.frameCount();
    entry.armedAtEnd = inEndPhase_;
    switch (wait.kind) {
        case Wait::Kind::GameSeconds:
            // With the game clock at 10, a wait of 1.5 gives 11.5. This clock follows the time
            // scale, so at half speed that takes 3 real seconds.
            entry.deadline = time.time() + wait.seconds;
            break;
        case Wait::Kind::RealSeconds:
            entry.deadline = time.realTime() + wait.seconds;
            break;
        default:
            break;
    }
}

bool Scheduler::isDue(Entry& entry, const Time& time) {
    if (time.frameCount() < entry.earliestFrame) {
        return false;
    }
    const Wait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case Wait::Kind::GameSeconds:
            return time.time() + kTimeEpsilon >= entry.deadline;
        case Wait::Kind::RealSeconds:
            return time.realTime() + kTimeEpsilon >= entry.deadline;
        case Wait::Kind::While:
            return !wait.condition || !wait.condition();
        case Wait::Kind::Until:
            return !wait.condition || wait.condition();
        case Wait::Kind::EndOfFrame:
            // Left to runEndOfFrame, which does not look at earliestFrame and so can resume the
            // task in the frame that armed it.
            return false;
        case Wait::Kind::NextFrame:
        case Wait::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::stopEntry(Entry& e) {
    if (e.finished) {
        return;
    }
    e.stopRequested = true;
    if (!e.executing) {
        e.finished = true;
        e.handle.destroy();
        e.handle = nullptr;
    }
}

void Scheduler::stop(std::uint64_t id) {
    if (const auto it = byId_.find(id); it != byId_.end()) {
        stopEntry(*it->second);
    }
}

void Scheduler::stopAllOf(const Component* owner) {
    const auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) {
        return;
    }
    // A copy: ending a task runs its frame's destructors, which may reach the scheduler.
    const std::vector<Entry*> tasks = it->second;
    for (Entry* e : tasks) {
        stopEntry(*e);
    }
}

bool Scheduler::running(std::uint64_t id) const {
    const auto it = byId_.find(id);
    // Reads false from the moment a stop is requested, even if the task is still executing. Ids
    // count up and are not reused, so an old handle cannot match a newer task.
    return it != byId_.end() && !it->second->finished && !it->second->stopRequested;
}

std::size_t Scheduler::taskCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void Scheduler::runFrameTasks(const Time& time) {
    // Tasks started while this runs wait for a later frame: they are past the snapshot.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished) {
            continue;
        }
        if (!e.owner) {
            // The owner is gone: the task ends here without being resumed, and its locals are
            // released.
            stop(e.id);
            continue;
        }
        if (isDue(e, time)) {
            resume(e, time);
        }
    }
    sweep();
}

void Scheduler::runEndOfFrame(const Time& time) {
    // Lets arm record waits made in this phase. A task armed earlier in frame 7 resumes at the end
    // of 7; if it waits again there, it is passed over until the end of frame 8.
    inEndPhase_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished || !e.owner || e.handle.promise().wait.kind != Wait::Kind::EndOfFrame) {
            continue;
        }
        // A task that asked for the end of frame during this phase waits for the next frame's.
        if (e.armedFrame == time.frameCount() && e.armedAtEnd) {
            continue;
        }
        resume(e, time);
    }
    inEndPhase_ = false;
    sweep();
}

void Scheduler::sweep() {
    std::erase_if(entries_, [this](const auto& e) {
        if (!e->finished) {
            return false;
        }
        byId_.erase(e->id);
        if (const auto owned = byOwner_.find(e->ownerKey); owned != byOwner_.end()) {
            std::erase(owned->second, e.get());
            // Empty lists go too, so byOwner_ keeps no key for an owner without tasks.
            if (owned->second.empty()) {
                byOwner_.erase(owned);
            }
        }
        return true;
    });
}

void Scheduler::invoke(Component& owner, std::string name, double delay, double interval, const Time& time) {
    timedCalls_.push_back(
        {Ref<Component>(owner), &owner, std::move(name), time.time() + std::max(0.0, delay), interval});
    ++invokesByOwner_[&owner];
}

void Scheduler::forgetInvoke(const TimedCall& call) {
    const auto it = invokesByOwner_.find(call.ownerKey);
    if (it != invokesByOwner_.end() && --it->second == 0) {
        invokesByOwner_.erase(it);
    }
}

void Scheduler::cancelInvoke(const Component* owner, std::string_view name) {
    if (!invokesByOwner_.contains(owner)) {
        return;
    }
    for (auto& call : timedCalls_) {
        if (call.ownerKey == owner && call.name == name) {
            // Marked rather than erased, since this may be called from an operation while
            // runTimedCalls is walking the list by index.
            call.cancelled = true;
        }
    }
}

void Scheduler::cancelAllInvokes(const Component* owner) {
    if (!invokesByOwner_.contains(owner)) {
        return;
    }
    for (auto& call : timedCalls_) {
        if (call.ownerKey == owner) {
            call.cancelled = true;
        }
    }
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
    return invokesByOwner_.contains(owner) &&
           std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& call) {
               return call.ownerKey == owner && call.name == name && !call.cancelled;
           });
}

void Scheduler::runTimedCalls(const Time& time) {
    // Calls added by an operation lie past this count and wait for the next pass.
    const std::size_t count = timedCalls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // By value: the call may schedule more calls and grow the list.
        TimedCall call = timedCalls_[i];
        if (call.cancelled || time.time() + kTimeEpsilon < call.due) {
            continue;
        }
        Component* owner = call.owner.get();
        if (!owner) {
            timedCalls_[i].cancelled = true;
            continue;
        }
        // The entry is updated before the operation runs, so a cancel made inside it is not
        // overwritten. With due 1.0 and interval 0.5, a run at 1.01 sets 1.5, so lateness does not
        // add up. With interval 0.1 and a run at 1.5, the missed times are dropped and the next is
        // just after 1.5.
        if (call.interval < 0) {
            timedCalls_[i].cancelled = true;
        } else {
            // At most once per frame: a short interval does not pile up calls.
            timedCalls_[i].due = std::max(call.due + call.interval, time.time() + kTimeEpsilon * 2);
        }
        owner->callOperation(call.name);
    }
    std::erase_if(timedCalls_, [this](const TimedCall& call) {
        if (call.cancelled) {
            forgetInvoke(call);
        }
        return call.cancelled;
    });
}

}  // namespace engine
