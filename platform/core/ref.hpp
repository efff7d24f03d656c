#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point at. The token dies with the object, which empties every Ref to it.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<void> aliveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// A weak handle to an object or component. Reads as empty (nullptr) once its target has been destroyed,
// so it may be kept across frames; never keep a raw pointer beyond the current call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        alive_ = target ? static_cast<const Tracked*>(target)->aliveToken() : std::weak_ptr<void>();
    }

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> alive_;
};

}  // namespace engine
