#include "platform/core/component_type.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace engine {
namespace physics_detail {
namespace {

// The worlds that receive Bullet's process-wide contact callbacks.
std::vector<PhysicsWorld::Impl*>& liveWorlds() {
    static std::vector<PhysicsWorld::Impl*> worlds;
    return worlds;
}

bool hasTriggerHook(const GameObject& object) {
    return (object.componentHooks() & ComponentType::Trigger) != 0;
}

}  // namespace

// Whether a trigger hook may hear of the body's overlaps: one on a member's object or the Rigidbody's,
// the objects its contacts are reported to.
bool hearsTriggers(const Body& body) {
    if (body.rigidbody && hasTriggerHook(body.rigidbody->gameObject())) {
        return true;
    }
    for (const Collider* c : body.members) {
        if (hasTriggerHook(c->gameObject())) {
            return true;
        }
    }
    return false;
}

namespace {

void contactStarted(btPersistentManifold* const& manifold) {
    // The common case first, before the bodies are read: a manifold refilled in the step that emptied it.
    for (PhysicsWorld::Impl* world : liveWorlds()) {
        if (world->refilled(*manifold)) {
            return;
        }
    }
    Body* a = bodyOf(manifold->getBody0());
    Body* b = bodyOf(manifold->getBody1());
    if (a && b && a->world == b->world) {
        a->world->manifoldStarted(*manifold, *a, *b);
    }
}

void contactEnded(btPersistentManifold* const& manifold) {
    // Bullet also ends the predictive manifolds of bodies removed since the last step, so the bodies
    // may be gone: the manifold is only looked up, never read.
    for (PhysicsWorld::Impl* world : liveWorlds()) {
        world->manifoldEnded(*manifold);
    }
}

}  // namespace

void listenForContacts(PhysicsWorld::Impl& world) {
    liveWorlds().push_back(&world);
    gContactStartedCallback = contactStarted;
    gContactEndedCallback = contactEnded;
}

void stopListeningForContacts(PhysicsWorld::Impl& world) {
    std::erase(liveWorlds(), &world);
    if (liveWorlds().empty()) {
        gContactStartedCallback = nullptr;
        gContactEndedCallback = nullptr;
    }
}

// Bullet's narrowphase serves solid pairs only: its persistent manifolds cannot say when a trigger overlap
// ends, so TriggerOverlaps tests those pairs itself after the step.
void solidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->hasContactResponse() && b->hasContactResponse()) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
}

}  // namespace physics_detail

// Lingering pairs hold no manifold, so nothing else would drop them. Pairs that touch again are left to
// end through their manifolds.
void PhysicsWorld::Impl::purgeLingering(const Collider& collider) {
    std::erase_if(lingering, [&](const PairKey& k) {
        if (k.a != &collider && k.b != &collider) {
            return false;
        }
        const auto pair = pairs.find(k);
        if (pair != pairs.end() && pair->second.lingering) {
            pairs.erase(pair);
        }
        return true;
    });
}

// ---- Contacts ----

Collider* PhysicsWorld::Impl::memberFor(const Body& body, int childIndex) const {
    if (body.members.size() == 1) {
        return body.members.front();
    }
    if (body.compound && childIndex >= 0 && childIndex < static_cast<int>(body.members.size())) {
        return body.members[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

bool PhysicsWorld::Impl::refilled(const btPersistentManifold& manifold) {
    if (&manifold == pendingEnd && manifold.getNumContacts() != 0) {
        // Its emptying and this refill cancel out, as the slow path below would find (same pair, same
        // entry), down to forgetting the manifold that emptied before it.
        pendingEnd = nullptr;
        refilling = nullptr;
        return true;
    }
    settlePendingEnd();
    if (&manifold != refilling || !refillingEntry->pair->lingering || manifold.getNumContacts() == 0) {
        return false;
    }
    // Emptied and refilled in one go, as sphere pairs do every step: the same pair, touching on. Its
    // emptying was the last to put a pair on the lingering list, so it comes off again at once.
    refilling = nullptr;
    refillingEntry->live = true;
    refillingEntry->pair->manifolds++;
    refillingEntry->pair->lingering = false;
    if (!lingering.empty() && lingering.back() == refillingEntry->pair->key) {
        lingering.pop_back();
    }
    return true;
}

void PhysicsWorld::Impl::manifoldStarted(const btPersistentManifold& manifold, Body& a, Body& b) {
    if (manifold.getNumContacts() == 0 || (a.rigidbody && a.rigidbody == b.rigidbody)) {
        return;
    }
    refilling = nullptr;
    const btManifoldPoint& point = manifold.getContactPoint(0);
    Collider* ca = memberFor(a, point.m_index0);
    Collider* cb = memberFor(b, point.m_index1);
    if (!ca || !cb) {
        return;
    }
    const PairKey key = keyOf(ca, cb);
    const auto [pair, fresh] = pairs.try_emplace(key);
    PairState& state = pair->second;
    if (fresh) {
        state.key = key;
    }
    ManifoldEntry& entry = manifolds[&manifold];
    entry.pair = &state;
    entry.live = true;
    entry.simple = a.members.size() == 1 && b.members.size() == 1;
    if (state.manifolds++ > 0) {
        return;
    }
    if (state.lingering) {
        state.lingering = false;
        return;
    }
    events.push_back({EventType::CollisionEnter, key.a, key.b});
}

void PhysicsWorld::Impl::settlePendingEnd() {
    if (pendingEnd) {
        const btPersistentManifold& manifold = *pendingEnd;
        pendingEnd = nullptr;
        endManifold(manifold, *pendingEntry);
    }
}

void PhysicsWorld::Impl::manifoldEnded(const btPersistentManifold& manifold) {
    settlePendingEnd();
    ManifoldEntry* found = manifolds.find(&manifold);
    if (!found || !found->live) {
        return;
    }
    if (stepping && found->simple) {
        pendingEnd = &manifold;
        pendingEntry = found;
        return;
    }
    endManifold(manifold, *found);
}

void PhysicsWorld::Impl::endManifold(const btPersistentManifold& manifold, ManifoldEntry& entry) {
    entry.live = false;
    PairState& state = *entry.pair;
    if (--state.manifolds > 0) {
        return;
    }
    const PairKey key = state.key;
    // Some tests (sphere against sphere) clear their manifold and refill it in the same step, and a
    // rebuilt body loses its manifolds until the next step: a pair only ends when a step is over and no
    // manifold came back.
    // No collider leaves during a step, so only removals need to ask.
    if (stepping || (key.a->body_ && key.b->body_)) {
        if (!state.lingering) {
            state.lingering = true;
            lingering.push_back(key);
        }
        if (stepping) {
            refilling = &manifold;
            refillingEntry = &entry;
        }
    } else {
        pairs.erase(key);
    }
}

void PhysicsWorld::Impl::sweepLingering() {
    // Pairs that linger from hooks run after this sweep wait for the next step.
    sweeping.swap(lingering);
    for (const PairKey& key : sweeping) {
        const auto pair = pairs.find(key);
        if (pair != pairs.end() && pair->second.lingering) {
            pairs.erase(pair);
        }
    }
    sweeping.clear();
}

void PhysicsWorld::Impl::updateTriggers() {
    if (triggerBodies == 0) {
        return;
    }
    // The broadphase still holds the bounds dynamic bodies had before the step; the shapes are tested where
    // the step left them.
    world.updateAabbs();
    triggers.update(world, triggerChanges);
    for (const auto& change : triggerChanges) {
        // A trigger and the solid colliders of its own Rigidbody move as one and never report.
        const Rigidbody* rb = change.a->body_ ? change.a->body_->rigidbody : nullptr;
        if (rb && change.b->body_ && change.b->body_->rigidbody == rb) {
            continue;
        }
        const PairKey key = keyOf(change.a, change.b);
        events.push_back({change.began ? EventType::TriggerEnter : EventType::TriggerExit, key.a, key.b});
    }
    triggerChanges.clear();
}

namespace {

// The objects a collider's contacts are reported to: its own and its Rigidbody's.
void deliver(Collider& self, Collider& other, EventType type) {
    GameObject& otherObject = other.gameObject();
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != receivers[0]) {
        receivers[1] = &rb->gameObject();
    }
    for (GameObject* receiver : receivers) {
        if (!receiver || !receiver->activeInHierarchy() || receiver->destroyed()) {
            continue;
        }
        // Index loop to the count at the start: hooks may add components.
        const std::size_t count = receiver->components().size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& c = *receiver->components()[i];
            if (c.destroyed()) {
                continue;
            }
            switch (type) {
                case EventType::CollisionEnter:
                    c.onCollisionEnter(otherObject);
                    break;
                case EventType::TriggerEnter:
                    c.onTriggerEnter(otherObject);
                    break;
                case EventType::TriggerExit:
                    c.onTriggerExit(otherObject);
                    break;
            }
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::dispatchEvents() {
    dispatching = true;
    // Index loop: a hook may make a raycast that rebuilds bodies, but never adds events.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ContactEvent event = events[i];
        Collider* a = event.a.get();
        Collider* b = event.b.get();
        if (!a || !b) {
            continue;
        }
        deliver(*a, *b, event.type);
        if (event.a.get() && event.b.get()) {
            deliver(*b, *a, event.type);
        }
    }
    events.clear();
    dispatching = false;
}

}  // namespace engine
