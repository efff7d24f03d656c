#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// An ordered list of components: by scene (survivors of scene loads first), then by object in scene
// order, then by component in the order they were added to the object. Runtime use: it keeps one list
// per frame hook and per looked-up type as components go live and stop being live.
//
// Safe to change while walked, with the meaning of a walk over the scene: a component added behind the
// walk's position is visited in this walk, one added before it is not, and one removed is never visited
// again. Walks may nest.
class ComponentRegistry {
public:
    void add(Component& component);
    void remove(Component& component);
    bool empty() const { return live_ == 0; }
    std::size_t size() const { return live_; }

    // Visits every component in order; f(Component&).
    template <class F>
    void forEach(F&& f);

    // Reads the components' order keys again and sorts: objects moved to another scene take new keys.
    // Not while walked.
    void reorder();

private:
    struct Entry {
        std::uint64_t object;
        std::uint32_t slot;
        // nullptr once removed during a walk, until the walk ends.
        Component* component;
    };
    struct WalkGuard;

    std::size_t lowerBound(std::uint64_t object, std::uint32_t slot) const;
    void endWalk();

    std::vector<Entry> entries_;
    // One cursor per walk in progress, innermost last: the index of the entry it is visiting.
    std::vector<std::size_t> cursors_;
    std::size_t live_ = 0;
    bool hasHoles_ = false;
};

struct ComponentRegistry::WalkGuard {
    ComponentRegistry& registry;
    ~WalkGuard() { registry.endWalk(); }
};

template <class F>
void ComponentRegistry::forEach(F&& f) {
    const std::size_t depth = cursors_.size();
    cursors_.push_back(0);
    WalkGuard guard{*this};
    // Indexed: the list may grow or shift under the walk, and the cursor follows.
    for (; cursors_[depth] < entries_.size(); ++cursors_[depth]) {
        if (Component* c = entries_[cursors_[depth]].component) {
            f(*c);
        }
    }
}

}  // namespace engine
