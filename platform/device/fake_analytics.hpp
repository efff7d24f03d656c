#pragma once

#include <string>
#include <vector>

#include "platform/device/analytics.hpp"

namespace engine {

// Records calls for tests. Unlike the real services it keeps the keys, so a test can check what was passed;
// it still drops invalid events the same way.
class FakeAnalytics : public Analytics {
public:
    struct Initialization {
        std::string gameKey;
        std::string secretKey;
    };

    void initialize(const std::string& gameKey, const std::string& secretKey) override {
        initializations_.push_back({gameKey, secretKey});
        initialized_ = true;
    }
    bool isInitialized() const override { return initialized_; }
    void addProgressionEvent(const ProgressionEvent& event) override;

    const std::vector<Initialization>& initializations() const { return initializations_; }
    // Accepted events, in order.
    const std::vector<ProgressionEvent>& events() const { return events_; }
    int droppedEvents() const { return dropped_; }

private:
    std::vector<Initialization> initializations_;
    std::vector<ProgressionEvent> events_;
    bool initialized_ = false;
    int dropped_ = 0;
};

}  // namespace engine
