#include "engine/platform/WebRequest.h"

namespace gh {

std::span<const EnumEntry<WebMethod>> DescribeEnum(WebMethod*) {
    static constexpr EnumEntry<WebMethod> entries[] = {GH_ENUM_ENTRY(WebMethod, Get),
                                                       GH_ENUM_ENTRY(WebMethod, Post)};
    return entries;
}

std::span<const EnumEntry<WebError>> DescribeEnum(WebError*) {
    static constexpr EnumEntry<WebError> entries[] = {
        GH_ENUM_ENTRY(WebError, None), GH_ENUM_ENTRY(WebError, Network), GH_ENUM_ENTRY(WebError, Http)};
    return entries;
}

}  // namespace gh
