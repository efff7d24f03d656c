#pragma once

#include <functional>

// Work that only computes a value (the pixels of a picture, the samples of a sound), deferred until the
// value is first needed, and done ahead of that on a background worker while one runs. The main thread
// stays the only one that touches the engine: jobs posted here must read nothing but what they captured.
namespace engine::deferred {

// Whether deferred work runs the moment it is made, as it would without deferral (off by default).
// Tests set it to compare the two ways.
void setImmediate(bool immediate);
bool immediate();

// Starts the background worker, which works through posted jobs in the order they came. A build without
// threads (the browser's) has no worker: the work then waits until it is needed. Main thread only.
void startWorker();
// Lets the worker finish the job in hand, drops the rest (they are still done when needed) and joins
// it. Main thread only; also done at exit.
void stopWorker();
bool workerRunning();

// Hands a job to the worker; does nothing while none runs.
void post(std::function<void()> job);

}  // namespace engine::deferred
