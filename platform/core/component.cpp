/*
 * Carries out a component's side of its life cycle and forwards its timing requests. Scene,
 * runtime and clock are all reached through the owning object, so these calls need owner_ to be
 * set. Tasks and delayed calls live in the host's scheduler, keyed by this component, while the
 * operations they name are kept in the component's own map.
 */
#include "platform/core/component.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/time.hpp"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}
Runtime& Component::runtime() const {
    return owner_->runtime();
}
Scene& Component::scene() const {
    return owner_->scene();
}
const Time& Component::time() const {
    return scene().host().time();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // The flag is stored before the owner is asked to refresh, so the refresh sees the new value.
    enabled_ = enabled;
    owner_->refreshComponent(*this);
}

// Runs the closing hooks at once but only marks the component as destroyed; the object itself
// stays in memory for now. A component that never went live skips onDisable, and one that never
// awoke skips onDestroy.
void Component::destroy() {
    if (destroyed_) {
        return;
    }
    if (live_) {
        // Cleared first, so the host and onDisable already see isActiveAndEnabled() as false.
        live_ = false;
        scene().host().componentChanged(*this);
        onDisable();
    }
    if (awoken_) {
        onDestroy();
    }
    destroyed_ = true;
    // After the hooks, so that tasks or delayed calls they started are ended too.
    scene().host().scheduler().stopAllOf(this);
    scene().host().scheduler().cancelAllInvokes(this);
    // Tells the scene that it has something to clear away.
    owner_->scene().hasDestroyed_ = true;
}

TaskHandle Component::startTask(Task task) {
    if (!owner_->activeInHierarchy() || owner_->destroyed() || destroyed_) {
        Log::warning("Task couldn't be started because the game object '" + owner_->name() +
                     "' is inactive!");
        return {};
    }
    return scene().host().scheduler().start(*this, std::move(task), time());
}

void Component::stopAllTasks() {
    scene().host().scheduler().stopAllOf(this);
}

void Component::registerOperation(std::string name, std::function<void()> operation) {
    // Registering a name again replaces the earlier operation.
    operations_[std::move(name)] = std::move(operation);
}

void Component::callOperation(std::string_view name) {
    auto it = operations_.find(std::string(name));
    if (it == operations_.end()) {
        Log::warning("Trying to invoke '" + std::string(name) + "' on '" + owner_->name() +
                     "', which registered no operation of that name");
        return;
    }
    // Copy: the operation may register operations and rehash the map.
    auto operation = it->second;
    operation();
}

void Component::invoke(std::string name, double delaySeconds) {
    // The -1 takes the place of an interval: this call does not repeat.
    scene().host().scheduler().invoke(*this, std::move(name), delaySeconds, -1, time());
}

void Component::invokeRepeating(std::string name, double delaySeconds, double intervalSeconds) {
    // A negative or NaN interval becomes 0, so it can't be mistaken for the -1 that invoke passes.
    scene().host().scheduler().invoke(*this, std::move(name), delaySeconds,
                                      intervalSeconds > 0 ? intervalSeconds : 0, time());
}

void Component::cancelInvoke(std::string_view name) {
    scene().host().scheduler().cancelInvoke(this, name);
}
void Component::cancelInvoke() {
    scene().host().scheduler().cancelAllInvokes(this);
}
bool Component::isInvoking(std::string_view name) const {
    return scene().host().scheduler().isInvoking(this, name);
}

}  // namespace engine
