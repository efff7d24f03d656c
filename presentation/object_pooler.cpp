/*
 * Creation fills one queue of inactive copies per tag, and each later request inspects only the
 * front of its queue. Whether a copy is free is read from its active state, so there is no
 * separate return call.
 */
#include "presentation/object_pooler.hpp"

#include "platform/core/log.hpp"

namespace game {

engine::Ref<ObjectPooler> ObjectPooler::Instance;

void ObjectPooler::awake() {
    // A later pooler leaves Instance alone but still builds its own pools.
    if (!Instance) {
        Instance = this;
    }
    PoolDirectory.clear();
    for (const Pool& pool : Pools) {
        if (PoolDirectory.count(pool.Tag) > 0) {
            engine::Log::error("ObjectPooler: two pools have the tag '" + pool.Tag +
                               "'; the first one is used, give the other a tag of its own");
            continue;
        }
        // A negative size only warns; the loop below then runs zero times and the tag gets an
        // empty queue.
        if (pool.Size < 0) {
            engine::Log::warning("ObjectPooler: pool '" + pool.Tag + "' has size " +
                                 std::to_string(pool.Size) + "; it gets no copies, set a size of 0 or more");
        }
        std::deque<engine::Ref<engine::GameObject>> queue;
        for (int i = 0; i < pool.Size; ++i) {
            engine::GameObject& copy = scene().instantiate(pool.Template, &transform());
            copy.setActive(false);
            queue.emplace_back(copy);
        }
        PoolDirectory.emplace(pool.Tag, std::move(queue));
    }
}

engine::GameObject* ObjectPooler::SpwanFromPool(const std::string& tag, const engine::Vec3& position,
                                                const engine::Quat& rotation) {
    auto found = PoolDirectory.find(tag);
    if (found == PoolDirectory.end() || found->second.empty()) {
        return nullptr;
    }
    auto& queue = found->second;
    // Copied before the pop, which destroys the queue's own reference.
    engine::Ref<engine::GameObject> next = queue.front();
    queue.pop_front();
    if (!next) {
        // A destroyed copy can never be handed out again; dropping it keeps the rotation over the rest.
        engine::Log::warning("ObjectPooler: a copy of pool '" + tag +
                             "' was destroyed; free pooled copies by deactivating them");
        return nullptr;
    }
    // Requeued before the active test, so a busy copy loses its turn: with A busy and B free, the
    // first call returns nullptr and the second returns B.
    queue.push_back(next);
    if (next->activeInHierarchy()) {
        return nullptr;
    }
    // The pose is set first so the copy is already in place when it becomes active.
    next->transform().setPosition(position);
    next->transform().setRotation(rotation);
    next->setActive(true);
    return next.get();
}

}  // namespace game
