#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine::physics_detail {

// Keeps objects of one type side by side in large blocks. The physics step walks every body, and Bullet
// walks its own bodies several times a step: made one by one among the game's other objects they lie far
// apart and cost cache misses that a plain Bullet program, making its bodies in one go, never pays.
// Objects must be gone before their pool.
template <class T>
class BlockPool {
public:
    struct Release {
        BlockPool* pool = nullptr;
        void operator()(T* object) const { pool->release(object); }
    };
    using Ptr = std::unique_ptr<T, Release>;

    BlockPool() = default;
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    template <class... Args>
    Ptr make(Args&&... args) {
        if (free_.empty()) {
            grow();
        }
        Slot* slot = free_.back();
        T* object = new (slot->bytes) T(std::forward<Args>(args)...);
        free_.pop_back();
        return Ptr(object, Release{this});
    }

private:
    struct alignas(alignof(T) > 16 ? alignof(T) : 16) Slot {
        unsigned char bytes[sizeof(T)];
    };
    static constexpr std::size_t kPerBlock = 256;

    void grow() {
        blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
        Slot* block = blocks_.back().get();
        // Handed out from the block's start, so objects made together sit together.
        for (std::size_t i = kPerBlock; i-- > 0;) {
            free_.push_back(&block[i]);
        }
    }
    void release(T* object) {
        object->~T();
        free_.push_back(reinterpret_cast<Slot*>(object));
    }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Slot*> free_;
};

}  // namespace engine::physics_detail
