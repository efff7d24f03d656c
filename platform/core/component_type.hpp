#pragma once

#include <array>
#include <cstddef>
#include <type_traits>

#include "platform/core/type_id.hpp"

namespace engine {

class Component;
class GameObject;

// What the engine knows of one concrete component class: the per-frame hooks it overrides, and which
// classes it is. The answer to "is it a T" is worked out with one dynamic_cast the first time it is asked
// for this class, and read from a table after that, so lookups by type cost no cast in the frame.
class ComponentType {
public:
    enum Hook : unsigned {
        FixedUpdate = 1u << 0,
        Update = 1u << 1,
        LateUpdate = 1u << 2,
        // Either trigger hook: physics tests trigger overlaps only where one of these hears of them.
        Trigger = 1u << 3,
    };

    // The descriptor of the concrete class T.
    template <class T>
    static const ComponentType& of();

    // The Hook bits of the hooks the class overrides; the frame calls no others.
    unsigned hooks() const { return hooks_; }

    // The component as a T, or nullptr. `component` must be of this descriptor's class.
    template <class T>
    T* as(Component& component) const;
    template <class T>
    const T* as(const Component& component) const {
        return as<T>(const_cast<Component&>(component));
    }

private:
    // Answers kept per class; types asked for beyond these fall back to a cast each time.
    static constexpr std::size_t kKeptAnswers = 256;

    // constexpr, so the descriptors are made before any code runs and need no guard.
    constexpr explicit ComponentType(unsigned hooks) : hooks_(hooks) {
        for (signed char& answer : is_) {
            answer = -1;
        }
    }

    unsigned hooks_;
    // By typeId of the asked class: -1 not asked yet, 0 no, 1 yes.
    mutable std::array<signed char, kKeptAnswers> is_{};
};

template <class T>
const ComponentType& ComponentType::of() {
    // A hook the class (or a base between it and Component) declares has that class's member type.
    using Inherited = void (Component::*)();
    using InheritedContact = void (Component::*)(GameObject&);
    constexpr bool trigger = !std::is_same_v<decltype(&T::onTriggerEnter), InheritedContact> ||
                             !std::is_same_v<decltype(&T::onTriggerExit), InheritedContact>;
    constexpr unsigned hooks = (std::is_same_v<decltype(&T::fixedUpdate), Inherited> ? 0u : FixedUpdate) |
                               (std::is_same_v<decltype(&T::update), Inherited> ? 0u : Update) |
                               (std::is_same_v<decltype(&T::lateUpdate), Inherited> ? 0u : LateUpdate) |
                               (trigger ? Trigger : 0u);
    static const ComponentType type(hooks);
    return type;
}

template <class T>
T* ComponentType::as(Component& component) const {
    if constexpr (std::is_base_of_v<T, Component>) {
        // Component itself, or one of its own bases: every component is one.
        return &component;
    } else if constexpr (!std::is_base_of_v<Component, T>) {
        // An interface beside Component: the offset depends on the object, so cast each time.
        return dynamic_cast<T*>(&component);
    } else {
        const auto id = static_cast<std::size_t>(typeId<T>());
        if (id >= kKeptAnswers) {
            return dynamic_cast<T*>(&component);
        }
        signed char& known = is_[id];
        if (known < 0) {
            known = dynamic_cast<T*>(&component) ? 1 : 0;
        }
        return known ? static_cast<T*>(&component) : nullptr;
    }
}

}  // namespace engine
