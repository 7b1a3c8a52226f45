#include "src/framework/DelegeteType.h"

namespace Oxbow {

std::span<const gh::EnumEntry<DelegeteType>> DescribeEnum(DelegeteType*) {
    static constexpr gh::EnumEntry<DelegeteType> entries[] = {
        GH_ENUM_ENTRY(DelegeteType, SINGULAR),
        GH_ENUM_ENTRY(DelegeteType, MULTIPLE),
    };
    return entries;
}

}  // namespace Oxbow
