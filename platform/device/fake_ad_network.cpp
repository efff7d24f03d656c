/*
 * Two sides are kept apart here: the game's calls are appended to one list, and what the game or
 * test reads back comes from a set and maps keyed by format and ad unit id. Loading never makes an
 * ad ready; only setReady does, and showing a full-screen ad takes that away again. No recorded
 * call posts an event, so a test must push the events it wants answered.
 */
#include "platform/device/fake_ad_network.hpp"

#include <algorithm>

namespace engine {

FakeAdNetwork::FakeAdNetwork() {
    // The first listener, so isInitialized() is already true when the game hears of the Initialized event.
    events_.addListener([this](const AdEvent& event) {
        if (event.type == AdEventType::Initialized) {
            initialized_ = true;
        }
    });
}

// Calls without a unit are stored with Interstitial and an empty id, so a count by format and id
// finds them only under those values.
void FakeAdNetwork::record(std::string name, AdFormat format, std::string adUnitId) {
    calls_.push_back({std::move(name), format, std::move(adUnitId)});
}

void FakeAdNetwork::setSdkKey(std::string key) {
    record("setSdkKey");
    sdkKey_ = std::move(key);
}

void FakeAdNetwork::create(AdFormat format, const std::string& adUnitId, AdPosition position) {
    record("create", format, adUnitId);
    // A repeated create replaces the position, while the call list keeps both calls.
    positions_[Key{format, adUnitId}] = position;
}

bool FakeAdNetwork::isReady(AdFormat format, const std::string& adUnitId) const {
    return ready_.count(Key{format, adUnitId}) > 0;
}

void FakeAdNetwork::show(AdFormat format, const std::string& adUnitId) {
    record("show", format, adUnitId);
    // A banner stays ready after show; only full-screen ads are used up.
    if (isFullScreen(format)) {
        ready_.erase(Key{format, adUnitId});
    }
}

void FakeAdNetwork::setBackgroundColor(AdFormat format, const std::string& adUnitId, glm::vec4 color) {
    record("setBackgroundColor", format, adUnitId);
    backgrounds_[Key{format, adUnitId}] = color;
}

void FakeAdNetwork::setReady(AdFormat format, const std::string& adUnitId, bool ready) {
    if (ready) {
        ready_.insert(Key{format, adUnitId});
    } else {
        ready_.erase(Key{format, adUnitId});
    }
}

int FakeAdNetwork::count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

int FakeAdNetwork::count(const std::string& name, AdFormat format, const std::string& adUnitId) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), Call{name, format, adUnitId}));
}

AdPosition FakeAdNetwork::positionOf(AdFormat format, const std::string& adUnitId) const {
    auto it = positions_.find(Key{format, adUnitId});
    // BottomCenter is also the answer for a unit that was never created.
    return it == positions_.end() ? AdPosition::BottomCenter : it->second;
}

glm::vec4 FakeAdNetwork::backgroundOf(AdFormat format, const std::string& adUnitId) const {
    auto it = backgrounds_.find(Key{format, adUnitId});
    return it == backgrounds_.end() ? glm::vec4(0.0f) : it->second;
}

}  // namespace engine
