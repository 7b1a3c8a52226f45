#include "src/framework/MoneyUnit.h"

namespace Oxbow {

std::span<const gh::EnumEntry<MoneyUnit>> DescribeEnum(MoneyUnit*) {
    using U = MoneyUnit;
    static constexpr gh::EnumEntry<MoneyUnit> entries[] = {
        GH_ENUM_ENTRY(U, N),     GH_ENUM_ENTRY(U, K),    GH_ENUM_ENTRY(U, M),     GH_ENUM_ENTRY(U, B),
        GH_ENUM_ENTRY(U, T),     GH_ENUM_ENTRY(U, Quad), GH_ENUM_ENTRY(U, Quint), GH_ENUM_ENTRY(U, Sext),
        GH_ENUM_ENTRY(U, Sept),  GH_ENUM_ENTRY(U, Oct),  GH_ENUM_ENTRY(U, Non),   GH_ENUM_ENTRY(U, Dec),
        GH_ENUM_ENTRY(U, Und),   GH_ENUM_ENTRY(U, Duod), GH_ENUM_ENTRY(U, Tred),  GH_ENUM_ENTRY(U, Quat),
        GH_ENUM_ENTRY(U, Quind), GH_ENUM_ENTRY(U, Sexd), GH_ENUM_ENTRY(U, Septe), GH_ENUM_ENTRY(U, Octo),
        GH_ENUM_ENTRY(U, Nov),   GH_ENUM_ENTRY(U, V),    GH_ENUM_ENTRY(U, RR),    GH_ENUM_ENTRY(U, SS),
        GH_ENUM_ENTRY(U, TT),    GH_ENUM_ENTRY(U, UU),   GH_ENUM_ENTRY(U, VV),    GH_ENUM_ENTRY(U, WW),
        GH_ENUM_ENTRY(U, XX),    GH_ENUM_ENTRY(U, YY),   GH_ENUM_ENTRY(U, ZZ),
    };
    return entries;
}

}  // namespace Oxbow
