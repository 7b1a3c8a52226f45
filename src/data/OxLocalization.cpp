#include "src/data/OxLocalization.h"

#include "engine/core/Log.h"
#include "src/data/LocalizationData.h"
#include "src/data/OxTable.h"

namespace Oxbow {
namespace {

std::shared_ptr<LocalizationData> RowOf(LocalEnum key) {
    return FindRow(OxTable::Instance().GameTable->LocalizationDataBybtnKey, key);
}

std::string TextIn(const LocalizationData& row, LocalTypeEnum type) {
    return type == LocalTypeEnum::ENGLISH ? row.EngLish : row.Chinese;
}

}  // namespace

std::string OxLocalization::GetRightLanguage(LocalEnum key) const {
    if (key == LocalEnum::GuidTalkerName) return std::string(kErrorText);
    const auto row = RowOf(key);
    if (!row) return std::string(kErrorText);
    return TextIn(*row, type);
}

std::string OxLocalization::GetRightGuidTalkerName() const {
    const auto row = RowOf(LocalEnum::GuidTalkerName);
    if (!row) {
        gh::Log::Error("OxLocalization: the tables have no text for GuidTalkerName");
        return std::string(kErrorText);
    }
    return TextIn(*row, type);
}

void OxLocalization::Describe(gh::TypeBuilder<OxLocalization>& t) {
    t.Base<gh::Component>().Field("type", &OxLocalization::type);
}

}  // namespace Oxbow
