/*
 * Keeps components sorted by object order, then slot, and lets the list change while it is being
 * walked. Outside a walk, removal erases the entry; during one it leaves a hole, which is swept
 * out when the outermost walk ends. Insertions shift the cursors of the walks in progress, so each
 * stays on the entry it was visiting.
 */
#include "platform/core/component_registry.hpp"

#include <algorithm>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace engine {

std::size_t ComponentRegistry::lowerBound(std::uint64_t object, std::uint32_t slot) const {
    // The comparison ignores the component pointer, so a null one serves for the search key.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), Entry{object, slot, nullptr},
                                     [](const Entry& a, const Entry& b) {
                                         return a.object != b.object ? a.object < b.object : a.slot < b.slot;
                                     });
    return static_cast<std::size_t>(it - entries_.begin());
}

void ComponentRegistry::add(Component& component) {
    const std::uint64_t object = component.gameObject().order();
    const std::uint32_t slot = component.slot();
    const std::size_t at = lowerBound(object, slot);
    // An equal key is either a hole to refill or an entry already present, so adding twice neither
    // duplicates it nor counts it twice.
    if (at < entries_.size() && entries_[at].object == object && entries_[at].slot == slot) {
        // Removed and added again during a walk: the place is still held.
        if (!entries_[at].component) {
            entries_[at].component = &component;
            ++live_;
        }
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{object, slot, &component});
    ++live_;
    for (std::size_t& cursor : cursors_) {
        // With a cursor at 3, an insert at 3 pushes the visited entry to 4, so the cursor moves
        // along and the newcomer is passed over. An insert at 4 leaves the cursor alone and is
        // visited next.
        if (at <= cursor) {
            ++cursor;
        }
    }
}

void ComponentRegistry::remove(Component& component) {
    std::size_t at = lowerBound(component.gameObject().order(), component.slot());
    if (at >= entries_.size() || entries_[at].component != &component) {
        // Its key changed since it was added (its object moved scenes): look for it.
        const auto it = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& e) { return e.component == &component; });
        if (it == entries_.end()) {
            return;
        }
        at = static_cast<std::size_t>(it - entries_.begin());
    }
    // Lowered even when a hole is left, so size() and empty() count only real components during a
    // walk.
    --live_;
    if (cursors_.empty()) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        // Erasing here would shift later entries under the cursors and make a walk skip one.
        entries_[at].component = nullptr;
        hasHoles_ = true;
    }
}

void ComponentRegistry::endWalk() {
    cursors_.pop_back();
    // Holes stay until no cursor is left, since an outer walk still depends on the indices.
    if (cursors_.empty() && hasHoles_) {
        std::erase_if(entries_, [](const Entry& e) { return e.component == nullptr; });
        hasHoles_ = false;
    }
}

void ComponentRegistry::reorder() {
    // All keys are refreshed before sorting, because the binary search in add and remove relies on
    // the stored keys being in order. Each entry is dereferenced, so there must be no holes.
    for (Entry& e : entries_) {
        e.object = e.component->gameObject().order();
        e.slot = e.component->slot();
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.object != b.object ? a.object < b.object : a.slot < b.slot;
    });
}

}  // namespace engine
