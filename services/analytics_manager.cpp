#include "services/analytics_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/device/analytics.hpp"
#include "services/device_access.hpp"

namespace game {

namespace {

constexpr const char* kName = "AnalyticsManager";

void report(const engine::Component& manager, engine::ProgressionStatus status,
            const std::string& eventName) {
    if (DeviceHub* hub = findDeviceHub(manager, kName)) {
        hub->devices().analytics.addProgressionEvent({status, eventName});
    }
}

}  // namespace

engine::Ref<AnalyticsManager> AnalyticsManager::instance;

void AnalyticsManager::awake() {
    if (instance) {
        engine::Log::warning(
            "AnalyticsManager: another analytics manager is already registered; this one "
            "stays unregistered, keep one per scene");
        return;
    }
    instance = this;
}

void AnalyticsManager::start() {
    DeviceHub* hub = findDeviceHub(*this, kName);
    if (!hub) {
        return;
    }
    const engine::AppSettings& settings = hub->settings();
    hub->devices().analytics.initialize(settings.analyticsGameKey, settings.analyticsSecretKey);
    report(*this, engine::ProgressionStatus::Start, "Game Launched");
}

void AnalyticsManager::ReportEventComplete(const std::string& eventName) {
    report(*this, engine::ProgressionStatus::Complete, eventName);
}

void AnalyticsManager::ReportEventFail(const std::string& eventName) {
    report(*this, engine::ProgressionStatus::Fail, eventName);
}

}  // namespace game
