/*
 * Passes progression events to the analytics service, looking the hub up afresh for each one.
 * start opens the service with the keys stored earlier and sends the first event; the two public
 * report methods differ only in the status they attach.
 */
#include "services/analytics_manager.hpp"

#include "platform/core/log.hpp"
#include "services/device_access.hpp"

namespace game {

engine::Ref<AnalyticsManager> AnalyticsManager::instance;

void AnalyticsManager::UseAppSettings(const engine::AppSettings& settings) {
    gameKey_ = settings.analyticsGameKey;
    secretKey_ = settings.analyticsSecretKey;
}

void AnalyticsManager::awake() {
    if (instance) {
        engine::Log::warning(
            "AnalyticsManager: another analytics manager is already registered; this one stays "
            "unregistered, keep one per scene");
        return;
    }
    instance = this;
}

void AnalyticsManager::start() {
    DeviceHub* hub = FindDeviceHub(runtime());
    if (!hub) {
        return;
    }
    // Initialization comes first, so the launch event goes to a service that already has its keys.
    hub->devices().analytics.initialize(gameKey_, secretKey_);
    report(engine::ProgressionStatus::Start, "Game Launched");
}

void AnalyticsManager::ReportEventComplete(const std::string& eventName) {
    report(engine::ProgressionStatus::Complete, eventName);
}

void AnalyticsManager::ReportEventFail(const std::string& eventName) {
    report(engine::ProgressionStatus::Fail, eventName);
}

void AnalyticsManager::report(engine::ProgressionStatus status, const std::string& eventName) {
    // Without a hub the event is dropped, not queued.
    if (DeviceHub* hub = FindDeviceHub(runtime())) {
        hub->devices().analytics.addProgressionEvent({status, eventName});
    }
}

}  // namespace game
