#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/component_type.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Scene;
class Runtime;

// A scene object: a name, a tag, an active flag, a transform and components. Owned by its scene;
// create it with Scene::createObject or Scene::instantiate.
class GameObject : public Tracked {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    bool activeSelf() const { return activeSelf_; }
    // Active when it and all its parents are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Adds a component; on an active object outside a scene build its awake and enable hooks run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Calls f(T&) for each component that getComponents<T> would list, without making the list. f must
    // not add components to this object.
    template <class T, class F>
    void forEachComponent(F&& f) const;
    // This object first, then its children depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The ComponentType::Hook bits of every component the object holds, destroyed ones included until
    // they are removed at the end of the frame.
    unsigned componentHooks() const { return componentHooks_; }

    // Removes the object and its children at the end of the frame; its tasks stop at once.
    void destroy();
    bool destroyed() const { return destroyed_; }
    // Keeps the object (its whole root hierarchy) when another scene is loaded.
    void dontDestroyOnLoad();
    bool survivesSceneLoad() const { return survivesLoad_; }

    // Its place in the order of the loaded scenes: survivors of scene loads first, then by creation.
    std::uint64_t order() const { return order_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    Component& attach(std::unique_ptr<Component> component, const ComponentType& type);
    // Brings the component hooks in line with whether the object is live now.
    void refreshLifecycle();
    void refreshComponent(Component& component);
    void updateHierarchyActive();
    void collectSubtree(std::vector<GameObject*>& out);
    void runDestroyHooks();
    void removeDestroyedComponents();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // True while the object belongs to a scene build whose hooks have not been run yet.
    bool pendingBuild_ = false;
    bool destroyed_ = false;
    bool survivesLoad_ = false;
    std::uint64_t order_ = 0;
    std::uint32_t nextSlot_ = 0;
    unsigned componentHooks_ = 0;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes Component types");
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...), ComponentType::of<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed()) {
            continue;
        }
        if (auto* typed = c->type().template as<T>(*c)) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* typed = c->type().template as<T>(*c); typed && !c->destroyed()) {
            out.push_back(typed);
        }
    }
    return out;
}

template <class T, class F>
void GameObject::forEachComponent(F&& f) const {
    for (const auto& c : components_) {
        if (auto* typed = c->type().template as<T>(*c); typed && !c->destroyed()) {
            f(*typed);
        }
    }
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject().getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) {
        return out;
    }
    out = getComponents<T>();
    for (Transform* child : transform_.children()) {
        auto more = child->gameObject().getComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject().getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace engine
