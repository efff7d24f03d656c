#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene_host.hpp"

namespace engine {

// A template to make copies from: a name and a function that adds components and children to the
// fresh object. Instantiate runs it, then the new hierarchy's hooks as for objects made at run time.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
};

// The objects of one loaded scene, in creation order.
class Scene {
public:
    // The host runs the scene's frames and outlives it.
    Scene(SceneHost& host, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Runtime& runtime() const { return host_.runtime(); }
    SceneHost& host() const { return host_; }

    // Creates an active object. During a scene build its hooks wait for the build to finish; otherwise
    // components added later run their hooks at once.
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // A copy of prefab, parented with its local pose kept (identity pose when prefab sets none).
    GameObject& instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // A copy placed at a world pose.
    GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);

    // Runs build with the hooks of every object it makes held back, then runs them object by object.
    void build(const std::function<void(Scene&)>& builder);

    // Queries see objects not yet destroyed; by default only active ones.
    GameObject* find(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Runtime use: removes objects destroyed this frame.
    void removeDestroyed();
    // Runtime use: destroys every object but the survivors, which are handed back in order.
    std::vector<std::unique_ptr<GameObject>> unload();
    void adopt(std::vector<std::unique_ptr<GameObject>> objects);
    void markBuilding(GameObject& object);

private:
    friend class GameObject;
    friend class Component;
    void runPendingBuildHooks(std::size_t firstIndex);

    SceneHost& host_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    int buildDepth_ = 0;
    bool hasDestroyed_ = false;
};

}  // namespace engine
