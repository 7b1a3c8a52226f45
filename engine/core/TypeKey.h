#pragma once
// Type keys: a small number for each concrete component type, and for each type asked for
// (exact, base class or interface) a table of how a component of each concrete type converts
// to it. The conversion is found once with dynamic_cast and read from the table afterwards, so
// component look-ups, scene queries and module look-ups compare numbers, not type names.
// Main thread only, like the rest of the object model.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace gh::detail {

using TypeKey = std::uint32_t;
inline constexpr TypeKey kNoTypeKey = std::numeric_limits<TypeKey>::max();

// The key of a concrete type (dense, from 0, never reused).
TypeKey TypeKeyOf(const std::type_info& type);
// How many keys have been handed out.
TypeKey TypeKeyCount();

inline constexpr std::ptrdiff_t kCastUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kCastNone = kCastUnknown + 1;

// Per requested type T: for each concrete type key, the byte offset of the T inside such an
// object, kCastNone when it is no T, kCastUnknown until first asked.
template <class T>
struct CastTable {
    static inline std::vector<std::ptrdiff_t> offsets;
};

// The address of one object per type, standing for the type (no name compares).
template <class T>
struct TypeTag {
    static inline const char tag = 0;
};
template <class T>
const void* TagOf() {
    return &TypeTag<T>::tag;
}

}  // namespace gh::detail
