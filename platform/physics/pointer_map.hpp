#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

// A map from non-null pointers to small values, stored inline in one open-addressed table: one memory
// access per look-up where a node-based map needs two or three scattered ones. Entries are not erased one
// by one: when the table fills, the ones `keep` turns down are dropped as it is rebuilt. Entries move
// then, so hold no reference across an insert.
template <class Value>
class PointerMap {
public:
    using Keep = bool (*)(const Value&);
    explicit PointerMap(Keep keep) : keep_(keep) {}

    // The value of key, default-made when new.
    Value& operator[](const void* key) {
        if ((count_ + 1) * 2 > slots_.size()) {
            grow();
        }
        Slot& slot = slots_[probe(key)];
        if (!slot.key) {
            slot.key = key;
            ++count_;
        }
        return slot.value;
    }

    // nullptr when key was never inserted.
    Value* find(const void* key) {
        if (slots_.empty()) {
            return nullptr;
        }
        Slot& slot = slots_[probe(key)];
        return slot.key ? &slot.value : nullptr;
    }

    std::size_t size() const { return count_; }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    // The slot holding key, or the empty slot where it would go.
    std::size_t probe(const void* key) const {
        const std::size_t mask = slots_.size() - 1;
        // Pointers are aligned: mix the address so neighbouring ones spread over the table.
        auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
            if (slots_[i].key == key || !slots_[i].key) {
                return i;
            }
        }
    }

    void grow() {
        std::size_t kept = 0;
        for (Slot& slot : slots_) {
            if (slot.key && !keep_(slot.value)) {
                slot.key = nullptr;
            } else if (slot.key) {
                ++kept;
            }
        }
        // Room for as many again as are kept, at least; a table that only held dropped entries stays.
        std::size_t size = slots_.empty() ? 64 : slots_.size();
        while ((kept + 1) * 4 > size) {
            size *= 2;
        }
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        count_ = kept;
        for (Slot& slot : old) {
            if (slot.key) {
                slots_[probe(slot.key)] = std::move(slot);
            }
        }
    }

    Keep keep_;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace engine::physics_detail
