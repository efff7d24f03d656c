#pragma once

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/device/analytics.hpp"
#include "platform/storage/app_settings.hpp"

namespace game {

// Starts the analytics service when the scene starts and reports progression events to it, through the
// DeviceHub. The keys come from the app settings and are never logged.
class AnalyticsManager : public engine::Component {
public:
    // The registered manager: the first one created while no other is alive.
    static engine::Ref<AnalyticsManager> instance;

    // Takes the analytics keys from the app settings; call before the start step.
    void UseAppSettings(const engine::AppSettings& settings);

    // A second manager while one is registered logs a warning and stays unregistered; it still starts.
    void awake() override;
    // Initializes the service and sends the start event "Game Launched"; again at every scene start.
    void start() override;

    void ReportEventComplete(const std::string& eventName);
    void ReportEventFail(const std::string& eventName);

private:
    void report(engine::ProgressionStatus status, const std::string& eventName);

    // Secrets: kept only to hand to the service.
    std::string gameKey_;
    std::string secretKey_;
};

}  // namespace game
