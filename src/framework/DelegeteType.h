#pragma once
// Registration kinds of the message bus. Both add the handler to the key's list; any other value
// is refused.

#include <span>

#include "engine/reflect/EnumInfo.h"

namespace Oxbow {

enum class DelegeteType {
    SINGULAR = 0,
    MULTIPLE = 1,
};

std::span<const gh::EnumEntry<DelegeteType>> DescribeEnum(DelegeteType*);

}  // namespace Oxbow
