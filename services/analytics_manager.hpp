#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace game {

// Starts the analytics service when the scene starts and reports progression events to it. The keys come
// from the app settings in the DeviceHub and are never logged.
class AnalyticsManager : public engine::Component {
public:
    // The registered manager: the first one created while no other is alive.
    static engine::Ref<AnalyticsManager> instance;

    // A second manager while one is registered logs a warning and stays unregistered; it still starts.
    void awake() override;
    // Initializes the service and sends the start event "Game Launched"; again at every scene start.
    void start() override;

    void ReportEventComplete(const std::string& eventName);
    void ReportEventFail(const std::string& eventName);
};

}  // namespace game
