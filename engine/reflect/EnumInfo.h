#pragma once
// One mechanism for every enumeration the game names: a table of (value, name) entries,
// looked up both ways. A table is declared next to its enum with
//
//     std::span<const gh::EnumEntry<MyEnum>> DescribeEnum(MyEnum*);
//
// (found by argument-dependent lookup) and defined in a .cpp, usually with GH_ENUM_ENTRY.
// Tables may have gaps and thousands of entries; look-ups are hashed, built on first use.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

namespace gh {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

#define GH_ENUM_ENTRY(E, X) ::gh::EnumEntry<E> { E::X, #X }

template <class E>
class EnumInfo {
    static_assert(std::is_enum_v<E>);
    using U = std::underlying_type_t<E>;

public:
    static std::span<const EnumEntry<E>> Entries() { return DescribeEnum(static_cast<E*>(nullptr)); }

    // The value's name, or empty when the value has none.
    static std::string_view Name(E value) {
        const auto& m = Maps().byValue;
        auto it = m.find(static_cast<std::int64_t>(value));
        return it == m.end() ? std::string_view{} : it->second;
    }

    // The name, or the number as text for a value without a name.
    static std::string ToString(E value) {
        std::string_view n = Name(value);
        return n.empty() ? std::to_string(static_cast<std::int64_t>(value)) : std::string(n);
    }

    static std::optional<E> Parse(std::string_view name) {
        const auto& m = Maps().byName;
        auto it = m.find(name);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }

    static bool IsDefined(E value) { return !Name(value).empty(); }
    static bool IsDefined(std::int64_t value) { return IsDefined(static_cast<E>(static_cast<U>(value))); }

private:
    struct Lookup {
        std::unordered_map<std::int64_t, std::string_view> byValue;
        std::unordered_map<std::string_view, E> byName;
    };
    static const Lookup& Maps() {
        static const Lookup lookup = [] {
            Lookup l;
            for (const auto& e : Entries()) {
                l.byValue.emplace(static_cast<std::int64_t>(e.value), e.name);  // first name wins
                l.byName.emplace(e.name, e.value);
            }
            return l;
        }();
        return lookup;
    }
};

}  // namespace gh
