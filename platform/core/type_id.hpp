#pragma once

namespace engine {

namespace detail {
int nextTypeId();
}  // namespace detail

// A small dense number per C++ type, made on first use: an index for tables that remember per-type
// answers (which classes a component is, which system serves a type). Main thread only.
template <class T>
int typeId() {
    static const int id = detail::nextTypeId();
    return id;
}

}  // namespace engine
