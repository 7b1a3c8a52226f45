#include "src/data/Table.h"

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"

namespace {

std::string KeyText(std::int32_t key) {
    return std::to_string(key);
}
std::string KeyText(const std::string& key) {
    return "\"" + key + "\"";
}
std::string KeyText(LocalEnum key) {
    return gh::EnumInfo<LocalEnum>::ToString(key);
}

template <class Index, class Row, class KeyOf>
void Fill(Index& index, const TableRows<Row>& rows, std::string_view indexName, KeyOf keyOf) {
    index.clear();
    for (const auto& row : rows) {
        auto [it, inserted] = index.insert_or_assign(keyOf(*row), row);
        if (!inserted) {
            gh::Log::Warning("Table " + std::string(indexName) + ": duplicate key " + KeyText(it->first) +
                             ", the later row is kept");
        }
    }
}

}  // namespace

void Table::Deserialize(TableFileReader& reader) {
    reader.ReadHeader();
    std::uint32_t tag = 0;
    while (reader.ReadTag(tag)) {
        // Any other word at the top level is passed over on its own.
        if (tag != TableFileReader::kTableTag) continue;
        const std::string name = reader.ReadString();
        bool known = false;
        ForEachList([&](std::string_view tableName, auto& rows) {
            if (!known && tableName == name) {
                known = true;
                reader.ReadRecords(rows);  // a block that comes again appends
            }
        });
        if (!known) reader.SkipRecords();
    }
    BuildIndexes();
}

void Table::BuildIndexes() {
    Fill(AnimMachineDataByid, AnimMachineData, "AnimMachineDataByid", [](const auto& r) { return r.id; });
    Fill(BuildCanavsConfigDataByid, BuildCanavsConfigData, "BuildCanavsConfigDataByid",
         [](const auto& r) { return r.id; });
    Fill(ConfigDataByidK, ConfigData, "ConfigDataByidK", [](const auto& r) { return r.idK; });
    Fill(ConfigMaxLvDataByid, ConfigMaxLvData, "ConfigMaxLvDataByid", [](const auto& r) { return r.id; });
    Fill(ConfigMaxLvDataBynameK, ConfigMaxLvData, "ConfigMaxLvDataBynameK",
         [](const auto& r) { return r.nameK; });
    Fill(JianZhuDataByidK, JianZhuData, "JianZhuDataByidK", [](const auto& r) { return r.idK; });
    Fill(JianZhuDataBybuildName, JianZhuData, "JianZhuDataBybuildName",
         [](const auto& r) { return r.buildName; });
    Fill(LocalizationDataByid, LocalizationData, "LocalizationDataByid", [](const auto& r) { return r.id; });
    Fill(LocalizationDataBybtnKey, LocalizationData, "LocalizationDataBybtnKey",
         [](const auto& r) { return r.btnKey; });
    Fill(PopupDataByID, PopupData, "PopupDataByID", [](const auto& r) { return r.ID; });
    Fill(PopupDataBytype, PopupData, "PopupDataBytype", [](const auto& r) { return r.type; });
    Fill(RecuitDataByID, RecuitData, "RecuitDataByID", [](const auto& r) { return r.ID; });
    Fill(SceneDataByID, SceneData, "SceneDataByID", [](const auto& r) { return r.ID; });
    Fill(ShopDataByID, ShopData, "ShopDataByID", [](const auto& r) { return r.ID; });
    Fill(TalkDataByid, TalkData, "TalkDataByid", [](const auto& r) { return r.id; });
    Fill(TaskDataByID, TaskData, "TaskDataByID", [](const auto& r) { return r.ID; });
}

void Table::ResetData() {
    ForEachList([](std::string_view, auto& rows) { rows.clear(); });
    BuildIndexes();
}
