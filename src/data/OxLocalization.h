#pragma once
// The shown texts of the current map's tables (LocalizationData rows by text key) in the current
// language. Nothing is cached: every look-up reads the Table loaded at that moment, so texts
// follow the map. The service is made on first use and kept across scene loads; it starts in
// Chinese.

#include <string>
#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/data/LocalEnum.h"
#include "src/data/LocalTypeEnum.h"
#include "src/framework/OxSingletonMono.h"

namespace Oxbow {

class OxLocalization : public OxSingletonMono<OxLocalization> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxLocalization";
    // Stands for a text that has no row.
    static constexpr std::string_view kErrorText = "error没有找见正确的语言-----";

    LocalTypeEnum type = LocalTypeEnum::CHINESE;

    void Start() override { type = LocalTypeEnum::CHINESE; }

    // The text of `key` in the current language, or kErrorText. The tutorial talker's name is not
    // served here (kErrorText); it has GetRightGuidTalkerName.
    std::string GetRightLanguage(LocalEnum key) const;
    // The text of GuidTalkerName in the current language (kErrorText, logged, when it has no row).
    std::string GetRightGuidTalkerName() const;
    void SetLocalType(LocalTypeEnum localType) { type = localType; }

    static void Describe(gh::TypeBuilder<OxLocalization>& t);
};

}  // namespace Oxbow
