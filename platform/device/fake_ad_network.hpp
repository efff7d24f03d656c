#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/ad_event_queue.hpp"
#include "platform/device/ad_network.hpp"

namespace engine {

// A scripted ad network for tests: it records every call, answers isReady from what the test set, and
// delivers exactly the events the test pushes, at the next update(). Showing a full-screen ad uses it up
// (isReady turns false), as with a real network.
class FakeAdNetwork : public AdNetwork {
public:
    struct Call {
        std::string name;  // the method: "setSdkKey", "initialize", "create", "load", "show", ...
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;

        bool operator==(const Call&) const = default;
    };

    FakeAdNetwork();
    FakeAdNetwork(const FakeAdNetwork&) = delete;
    FakeAdNetwork& operator=(const FakeAdNetwork&) = delete;

    void setSdkKey(std::string key) override;
    void initialize() override { record("initialize"); }
    // True once an Initialized event was delivered, or after setInitialized(true).
    bool isInitialized() const override { return initialized_; }
    void create(AdFormat format, const std::string& adUnitId, AdPosition position) override;
    void load(AdFormat format, const std::string& adUnitId) override { record("load", format, adUnitId); }
    bool isReady(AdFormat format, const std::string& adUnitId) const override;
    void show(AdFormat format, const std::string& adUnitId) override;
    void hide(AdFormat format, const std::string& adUnitId) override { record("hide", format, adUnitId); }
    void destroy(AdFormat format, const std::string& adUnitId) override {
        record("destroy", format, adUnitId);
    }
    void setBackgroundColor(AdFormat format, const std::string& adUnitId, glm::vec4 color) override;
    void showMediationDebugger() override { record("showMediationDebugger"); }
    int addListener(Listener listener) override { return events_.addListener(std::move(listener)); }
    void removeListener(int id) override { events_.removeListener(id); }
    void update(double) override { events_.deliver(); }

    // Script.
    void push(AdEvent event) { events_.post(std::move(event)); }
    void setReady(AdFormat format, const std::string& adUnitId, bool ready);
    void setInitialized(bool initialized) { initialized_ = initialized; }

    // Inspection.
    const std::vector<Call>& calls() const { return calls_; }
    int count(const std::string& name) const;
    int count(const std::string& name, AdFormat format, const std::string& adUnitId) const;
    void clearCalls() { calls_.clear(); }
    const std::string& sdkKey() const { return sdkKey_; }
    AdPosition positionOf(AdFormat format, const std::string& adUnitId) const;
    glm::vec4 backgroundOf(AdFormat format, const std::string& adUnitId) const;

private:
    using Key = std::pair<AdFormat, std::string>;
    void record(std::string name, AdFormat format = AdFormat::Interstitial, std::string adUnitId = {});

    std::vector<Call> calls_;
    std::set<Key> ready_;
    std::map<Key, AdPosition> positions_;
    std::map<Key, glm::vec4> backgrounds_;
    std::string sdkKey_;
    bool initialized_ = false;
    AdEventQueue events_;
};

}  // namespace engine
