/*
 * Drives the lifecycle hooks of an object's components from a handful of flags. Adding a component
 * or changing the active flag can lead to refreshComponent, which compares the state a component
 * should be in with the one it is in and calls the hooks that close the gap. Destruction takes two
 * steps: destroy marks the subtree and stops its tasks, and runDestroyHooks later calls the
 * closing hooks.
 */
#include "platform/core/game_object.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const {
    return scene_->runtime();
}

Component& GameObject::attach(std::unique_ptr<Component> component, const ComponentType& type) {
    component->owner_ = this;
    component->type_ = &type;
    component->slot_ = nextSlot_++;
    Component& ref = *component;
    components_.push_back(std::move(component));
    componentHooks_ |= type.hooks();
    if (destroyed_) {
        Log::warning("addComponent on '" + name_ +
                     "', which is being destroyed; the component gets no hooks");
        return ref;
    }
    refreshComponent(ref);
    return ref;
}

void GameObject::removeDestroyedComponents() {
    if (std::erase_if(components_, [](const auto& c) { return c->destroyed(); }) == 0) {
        return;
    }
    // Components can share hook bits, so the mask is rebuilt from those left: masks 1 and 3
    // combine to 3, and removing the second must leave 1.
    componentHooks_ = 0;
    for (const auto& c : components_) {
        componentHooks_ |= c->type().hooks();
    }
}

void GameObject::refreshComponent(Component& c) {
    if (c.destroyed_) {
        return;
    }
    const bool live = activeInHierarchy_ && !pendingBuild_ && !destroyed_;
    if (live && !c.awoken_) {
        // Set before the call, so a refresh made from inside awake does not call it again.
        c.awoken_ = true;
        c.awake();
    }
    // enabled_ and destroyed_ are read after awake, so a component that disables itself there gets
    // no onEnable.
    const bool shouldBeLive = live && c.enabled_ && !c.destroyed_;
    if (shouldBeLive && !c.live_) {
        c.live_ = true;
        scene_->host().componentChanged(c);
        c.onEnable();
        if (!c.started_) {
            scene_->host().queueStart(c);
        }
    } else if (!shouldBeLive && c.live_) {
        c.live_ = false;
        scene_->host().componentChanged(c);
        c.onDisable();
    }
}

void GameObject::refreshLifecycle() {
    // Index loop: hooks may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        refreshComponent(*components_[i]);
    }
    if (!activeInHierarchy_) {
        for (const auto& c : components_) {
            scene_->host().scheduler().stopAllOf(c.get());
        }
    }
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* child : transform_.children()) {
        child->gameObject().collectSubtree(out);
    }
}

void GameObject::updateHierarchyActive() {
    std::vector<GameObject*> subtree;
    collectSubtree(subtree);
    std::vector<GameObject*> changed;
    // collectSubtree lists a parent before its children, so the parent's flag is settled when a
    // child reads it. A child with activeSelf_ false was inactive already and stays out of
    // changed.
    for (GameObject* o : subtree) {
        const Transform* parent = o->transform_.parent();
        const bool active = o->activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
        if (active != o->activeInHierarchy_) {
            o->activeInHierarchy_ = active;
            changed.push_back(o);
        }
    }
    // Parents before children, as the flags were all settled first.
    for (GameObject* o : changed) {
        o->refreshLifecycle();
    }
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    updateHierarchyActive();
}

void GameObject::destroy() {
    if (destroyed_) {
        return;
    }
    std::vector<GameObject*> subtree;
    collectSubtree(subtree);
    // live_ is left alone, so runDestroyHooks can still tell which components need onDisable.
    for (GameObject* o : subtree) {
        o->destroyed_ = true;
        for (const auto& c : o->components_) {
            scene_->host().scheduler().stopAllOf(c.get());
        }
    }
    scene_->hasDestroyed_ = true;
}

void GameObject::runDestroyHooks() {
    for (const auto& c : components_) {
        if (c->live_) {
            c->live_ = false;
            scene_->host().componentChanged(*c);
            c->onDisable();
        }
    }
    for (const auto& c : components_) {
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->onDestroy();
        }
        // Also marks components that never awoke, which get no onDestroy. Tasks are stopped again
        // in case a hook started some after destroy().
        c->destroyed_ = true;
        scene_->host().scheduler().stopAllOf(c.get());
        scene_->host().scheduler().cancelAllInvokes(c.get());
    }
}

void GameObject::dontDestroyOnLoad() {
    Transform* root = transform_.root();
    if (root != &transform_) {
        Log::warning("dontDestroyOnLoad on '" + name_ + "' keeps its whole root object '" +
                     root->gameObject().name() + "'");
    }
    // Only the root is flagged; survivesSceneLoad on a child that made the call does not change.
    root->gameObject().survivesLoad_ = true;
}

}  // namespace engine
