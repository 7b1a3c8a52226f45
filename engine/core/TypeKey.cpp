#include "engine/core/TypeKey.h"

#include <typeindex>
#include <unordered_map>

namespace gh::detail {

namespace {
std::unordered_map<std::type_index, TypeKey>& Keys() {
    static std::unordered_map<std::type_index, TypeKey> keys;
    return keys;
}
}  // namespace

TypeKey TypeKeyOf(const std::type_info& type) {
    auto& keys = Keys();
    auto [it, added] = keys.try_emplace(std::type_index(type), static_cast<TypeKey>(keys.size()));
    return it->second;
}

TypeKey TypeKeyCount() {
    return static_cast<TypeKey>(Keys().size());
}

}  // namespace gh::detail
