/*
 * Owns a scene's objects and takes them through creation, held-back hooks, removal and hand-over
 * to another scene. Objects enter objects_ through createObject or adopt and leave it through
 * removeDestroyed or unload. While buildDepth_ is above zero, new objects carry pendingBuild_, and
 * the outermost build runs their hooks after its builder returns. A destroyed object stays in the
 * list, skipped by the queries, until the next removal.
 */
#include "platform/core/scene.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(SceneHost& host, std::string name, int buildIndex)
    : host_(host), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Two passes: hooks start only after each object has been destroyed, and objects_ still holds
    // them all while the hooks run.
    for (auto& o : objects_) {
        if (!o->destroyed_) {
            o->destroy();
        }
    }
    for (auto& o : objects_) {
        o->runDestroyHooks();
    }
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    object.order_ = host_.nextObjectOrder(*this);
    object.pendingBuild_ = buildDepth_ > 0;
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return object;
}

void Scene::markBuilding(GameObject& object) {
    object.pendingBuild_ = true;
}

void Scene::build(const std::function<void(Scene&)>& builder) {
    const std::size_t first = objects_.size();
    ++buildDepth_;
    builder(*this);
    --buildDepth_;
    // Nested builds leave the hooks to the outermost one. If it starts with 10 objects and an
    // inner build adds index 12, the loop still starts at 10 and covers both.
    if (buildDepth_ == 0) {
        runPendingBuildHooks(first);
    }
}

void Scene::runPendingBuildHooks(std::size_t firstIndex) {
    // Objects made by these hooks are appended and handled in turn by the same loop.
    for (std::size_t i = firstIndex; i < objects_.size(); ++i) {
        // The loop goes by index because a hook may grow objects_ and move its storage; this
        // reference stays good, as the object itself lives on the heap.
        GameObject& o = *objects_[i];
        if (!o.pendingBuild_) {
            continue;
        }
        // Cleared even for an inactive or destroyed object, so no later pass picks it up again.
        o.pendingBuild_ = false;
        if (o.activeInHierarchy_ && !o.destroyed_) {
            o.refreshLifecycle();
        }
    }
}

GameObject& Scene::instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* made = nullptr;
    build([&](Scene& scene) {
        made = &scene.createObject(prefab.name, parent);
        if (prefab.build) {
            prefab.build(*made);
        }
    });
    return *made;
}

GameObject& Scene::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    GameObject* made = nullptr;
    build([&](Scene& scene) {
        made = &scene.createObject(prefab.name, parent);
        if (prefab.build) {
            prefab.build(*made);
        }
        // Set after the prefab's own function, so this pose wins, and still inside the build, so
        // the hooks already see it.
        made->transform().setPosition(position);
        made->transform().setRotation(rotation);
    });
    return *made;
}

GameObject* Scene::find(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->name_ == name && (includeInactive || o->activeInHierarchy_)) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) {
            out.push_back(o.get());
        }
    }
    return out;
}

void Scene::removeDestroyed() {
    // Set by every destroy, of an object or of a lone component: most frames have nothing to remove.
    if (!hasDestroyed_) {
        return;
    }
    hasDestroyed_ = false;
    // Components destroyed on their own go first; their objects stay.
    for (auto& o : objects_) {
        if (!o->destroyed_) {
            o->removeDestroyedComponents();
        }
    }
    for (auto& o : objects_) {
        if (o->destroyed_) {
            o->runDestroyHooks();
        }
    }
    // Must come before the erase, or a surviving parent would keep a pointer to a freed child.
    // When the parent is destroyed too, both go together and need no detaching.
    for (auto& o : objects_) {
        if (o->destroyed_ && o->transform_.parent_ && !o->transform_.parent_->gameObject().destroyed_) {
            o->transform_.parent_->detachChild(&o->transform_);
        }
    }
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

std::vector<std::unique_ptr<GameObject>> Scene::unload() {
    std::vector<std::unique_ptr<GameObject>> survivors;
    for (auto& o : objects_) {
        // The root decides for its whole hierarchy: a child's own survivesLoad_ counts for nothing
        // under a root without it.
        const bool survives = o->transform_.root()->gameObject().survivesLoad_;
        if (!survives) {
            o->destroy();
        }
    }
    // Forces the removal past its early return.
    hasDestroyed_ = true;
    removeDestroyed();
    survivors = std::move(objects_);
    objects_.clear();
    return survivors;
}

void Scene::adopt(std::vector<std::unique_ptr<GameObject>> objects) {
    for (auto& o : objects) {
        o->scene_ = this;
        o->order_ = host_.nextObjectOrder(*this);
        objects_.push_back(std::move(o));
    }
    // Once, after the loop, when each adopted object has its new order number.
    host_.reorderComponentLists();
}

}  // namespace engine
