#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/device/ad_network.hpp"

namespace engine {

// The queue and listener list that every AdNetwork implementation shares, so delivery order and re-entrancy
// behave the same in the sandbox and in the fake.
class AdEventQueue {
public:
    void post(AdEvent event) { queued_.push_back(std::move(event)); }
    // Delivers what was queued before the call; events posted by listeners wait for the next deliver().
    void deliver();

    int addListener(AdNetwork::Listener listener);
    void removeListener(int id);

    bool empty() const { return queued_.empty(); }

private:
    bool isRegistered(int id) const;

    std::deque<AdEvent> queued_;
    std::vector<std::pair<int, AdNetwork::Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
