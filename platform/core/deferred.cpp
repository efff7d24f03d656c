/*
 * Runs posted jobs one at a time, in order, on a single background thread that is started and
 * stopped explicitly. Callers push to a queue under a mutex and wake the thread, which takes a job
 * and runs it outside the lock. Builds without threads get the same functions, but there post
 * discards the job. The immediate flag is only stored and reported here: post does not consult it.
 */
#include "platform/core/deferred.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

// Browser builds made without pthreads cannot start a thread.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#define PANCAKE_HAS_WORKER 1
#else
#define PANCAKE_HAS_WORKER 0
#endif

namespace engine::deferred {
namespace {

std::atomic<bool> runsAtOnce{false};

#if PANCAKE_HAS_WORKER
class Worker {
public:
    // Destroying a joinable std::thread would terminate the program, so the thread is joined
    // first.
    ~Worker() { stop(); }

    void start() {
        if (thread_.joinable()) {
            return;
        }
        // Needed for a restart, as stop leaves this true. No thread is running yet, so no lock is
        // taken.
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
    }

    // Drops the jobs still waiting, but lets one already running finish, since join waits for it.
    // A job must not call this itself: a thread cannot join itself.
    void stop() {
        if (!thread_.joinable()) {
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex, so the change can't slip in between the worker's check and its
            // sleep and leave join waiting forever.
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_one();
        thread_.join();
    }

    bool running() const { return thread_.joinable(); }

    void post(std::function<void()> job) {
        // Without a running worker the job is dropped, not kept for a later start.
        if (!thread_.joinable()) {
            return;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

private:
    void run() {
        for (;;) {
            // Declared inside the loop, so a finished job and whatever it captured are released
            // before the next wait.
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Checked before the queue, so stopping wins over waiting jobs.
                if (stopping_) {
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Run with the mutex released, so others can post meanwhile, and so can the job
            // itself.
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

Worker& worker() {
    // Created on first use, and destroyed at program exit, which stops the thread.
    static Worker instance;
    return instance;
}
#endif

}  // namespace

void setImmediate(bool immediate) {
    runsAtOnce = immediate;
}

bool immediate() {
    return runsAtOnce;
}

#if PANCAKE_HAS_WORKER
void startWorker() {
    worker().start();
}
void stopWorker() {
    worker().stop();
}
bool workerRunning() {
    return worker().running();
}
void post(std::function<void()> job) {
    worker().post(std::move(job));
}
#else
void startWorker() {}
void stopWorker() {}
bool workerRunning() {
    return false;
}
void post(std::function<void()> /*job*/) {}
#endif

}  // namespace engine::deferred
