#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"

namespace game {

// One pool of the pooler: Size copies of Template, handed out under Tag.
struct Pool {
    std::string Tag;
    engine::Prefab Template;
    int Size = 0;
};

// Keeps ready-made copies of objects per tag and hands them out in strict rotation, so play makes and
// destroys no objects. A copy in use is active; whoever uses it frees it by deactivating it.
class ObjectPooler : public engine::Component {
public:
    // The scene's pooler: the first one created. Empty once that pooler is destroyed.
    static engine::Ref<ObjectPooler> Instance;

    // Set before the pooler's object is created; read once, at creation.
    std::vector<Pool> Pools;
    // The copies of each pool, the one handed out longest ago at the front. Built at creation.
    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> PoolDirectory;

    // Builds the pools: every copy is made here, as an inactive child of this object. A tag used by two
    // pools is a configuration error: it is logged and the first pool of that tag is kept.
    void awake() override;

    // Looks at the copy of tag handed out longest ago and moves it to the back of the queue. If it is free
    // (not active in the hierarchy), places it at the world pose, activates it and returns it; otherwise
    // returns nullptr, even when other copies of the pool are free. An unknown tag or an empty pool also
    // returns nullptr. The pointer is valid for the current call; keep an engine::Ref beyond it.
    engine::GameObject* SpwanFromPool(const std::string& tag, const engine::Vec3& position,
                                      const engine::Quat& rotation);
};

}  // namespace game
