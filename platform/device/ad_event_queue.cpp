/*
 * Passes queued ad events to the listeners in posting order, while letting a listener post events
 * or change the listener list.
 */
#include "platform/device/ad_event_queue.hpp"

#include <algorithm>

namespace engine {

void AdEventQueue::deliver() {
    std::deque<AdEvent> batch;
    // Emptying the queue first sends events posted by listeners into the next batch.
    batch.swap(queued_);
    for (const AdEvent& event : batch) {
        // A copy, so a listener that adds or removes listeners does not disturb the walk.
        auto listeners = listeners_;
        for (auto& [id, listener] : listeners) {
            // The copy may still hold a listener removed during this event, so the live list
            // decides.
            if (isRegistered(id)) {
                listener(event);
            }
        }
    }
}

int AdEventQueue::addListener(AdNetwork::Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void AdEventQueue::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool AdEventQueue::isRegistered(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
