/*
 * Applies the shared event check and sorts events into kept and dropped ones.
 */
#include "platform/device/fake_analytics.hpp"

#include "platform/core/log.hpp"

namespace engine {

void FakeAnalytics::addProgressionEvent(const ProgressionEvent& event) {
    // Initialization is judged first, so an early invalid event is reported only as uninitialized.
    std::string problem = initialized_ ? progressionEventProblem(event) : "the service is not initialized";
    if (!problem.empty()) {
        Log::warning("Analytics (fake): event dropped, " + problem + ".");
        ++dropped_;
        return;
    }
    events_.push_back(event);
}

}  // namespace engine
