#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"

namespace engine {

class ComponentType;
class GameObject;
class Transform;
class Runtime;
class Scene;
class Time;

// Base of all behaviour attached to a GameObject. The object owns it; create it with
// GameObject::addComponent. Hooks are called by the runtime in the order the frame gives
// (see platform/runtime/runtime.hpp); override the ones you need.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;
    Scene& scene() const;
    const Time& time() const;

    bool enabled() const { return enabled_; }
    // Disabled components get no per-frame hooks; a disable/enable pair runs onDisable/onEnable.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // Removes this component at the end of the frame, after its disable and destroy hooks.
    void destroy();
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* getComponent() const;

    // What the engine knows of this component's class.
    const ComponentType& type() const { return *type_; }
    // Its place among its object's components, in the order they were added; part of the scene order.
    std::uint32_t slot() const { return slot_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}
    // Contact hooks reach every component of an active object, enabled or not.
    virtual void onCollisionEnter(GameObject& /*other*/) {}
    virtual void onTriggerEnter(GameObject& /*other*/) {}
    virtual void onTriggerExit(GameObject& /*other*/) {}
    // Pointer hooks for a press that began on this object's collider or UI element (see UiSystem for
    // which object a UI press goes to): down once, drag every frame while held (moving or not), up once
    // when released wherever the pointer is.
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

    // Frame tasks. Starting one on an inactive object does nothing, logs a warning and returns an empty
    // handle. Tasks end when the object is deactivated or destroyed.
    TaskHandle startTask(Task task);
    void stopTask(const TaskHandle& task) { task.stop(); }
    void stopAllTasks();

    // Timed calls of operations registered by name.
    void registerOperation(std::string name, std::function<void()> operation);
    // Runs the operation now; an unknown name logs a warning and does nothing.
    void callOperation(std::string_view name);
    void invoke(std::string name, double delaySeconds);
    void invokeRepeating(std::string name, double delaySeconds, double intervalSeconds);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::uint32_t slot_ = 0;
    // The runtime's lists this component is in: its frame hooks', and one bit per type list.
    bool inHookLists_ = false;
    std::uint64_t typeLists_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
