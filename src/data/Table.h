#pragma once
// The current map's configuration tables: thirteen row lists in file order and sixteen indexes by id,
// name or text key. Rows are shared: an index entry and its list entry are the same object, and a
// caller that keeps a row keeps it alive after the table is replaced.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/data/AnimMachineData.h"
#include "src/data/BuildCanavsConfigData.h"
#include "src/data/ConfigData.h"
#include "src/data/ConfigMaxLvData.h"
#include "src/data/JianZhuData.h"
#include "src/data/LocalEnum.h"
#include "src/data/LocalizationData.h"
#include "src/data/PopupData.h"
#include "src/data/RecuitData.h"
#include "src/data/SceneData.h"
#include "src/data/ShopData.h"
#include "src/data/TableFileReader.h"
#include "src/data/TalkData.h"
#include "src/data/TaskData.h"
#include "src/data/UpgradeCanavsConfigData.h"

struct TableTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class Row>
using TableRows = std::vector<std::shared_ptr<Row>>;
template <class Row>
using TableIndexById = std::unordered_map<std::int32_t, std::shared_ptr<Row>>;
template <class Row>
using TableIndexByText =
    std::unordered_map<std::string, std::shared_ptr<Row>, TableTextHash, std::equal_to<>>;
template <class Row>
using TableIndexByKey = std::unordered_map<LocalEnum, std::shared_ptr<Row>>;

// The row of `key` in `index`, or null.
template <class Index, class Key>
typename Index::mapped_type FindRow(const Index& index, const Key& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

class Table {
public:
    // Row lists, named like their row classes.
    TableRows<::AnimMachineData> AnimMachineData;
    TableRows<::BuildCanavsConfigData> BuildCanavsConfigData;
    TableRows<::ConfigData> ConfigData;
    TableRows<::ConfigMaxLvData> ConfigMaxLvData;
    TableRows<::JianZhuData> JianZhuData;
    TableRows<::LocalizationData> LocalizationData;
    TableRows<::PopupData> PopupData;
    TableRows<::RecuitData> RecuitData;
    TableRows<::SceneData> SceneData;
    TableRows<::ShopData> ShopData;
    TableRows<::TalkData> TalkData;
    TableRows<::TaskData> TaskData;
    TableRows<::UpgradeCanavsConfigData> UpgradeCanavsConfigData;

    TableIndexById<::AnimMachineData> AnimMachineDataByid;
    TableIndexById<::BuildCanavsConfigData> BuildCanavsConfigDataByid;
    TableIndexById<::ConfigData> ConfigDataByidK;
    TableIndexById<::ConfigMaxLvData> ConfigMaxLvDataByid;
    TableIndexByText<::ConfigMaxLvData> ConfigMaxLvDataBynameK;
    TableIndexById<::JianZhuData> JianZhuDataByidK;
    TableIndexByText<::JianZhuData> JianZhuDataBybuildName;
    TableIndexById<::LocalizationData> LocalizationDataByid;
    TableIndexByKey<::LocalizationData> LocalizationDataBybtnKey;
    TableIndexById<::PopupData> PopupDataByID;
    TableIndexByText<::PopupData> PopupDataBytype;
    TableIndexById<::RecuitData> RecuitDataByID;
    TableIndexById<::SceneData> SceneDataByID;
    TableIndexById<::ShopData> ShopDataByID;
    TableIndexById<::TalkData> TalkDataByid;
    TableIndexById<::TaskData> TaskDataByID;

    // Reads a whole table file (header, then table blocks) into the lists, then builds the indexes.
    // Raises TableFileError on a damaged file; the lists then hold the rows read so far and the
    // indexes stay as they were.
    void Deserialize(TableFileReader& reader);

    // Clears all lists and indexes.
    void ResetData();

    // Rebuilds the sixteen indexes from the lists; of two rows with one key the later is kept, and
    // each such duplicate is logged as a warning.
    void BuildIndexes();

    // Calls f(tableName, rowList) for the thirteen lists, in this order.
    template <class F>
    void ForEachList(F&& f) {
        VisitLists(*this, f);
    }
    template <class F>
    void ForEachList(F&& f) const {
        VisitLists(*this, f);
    }

private:
    template <class Self, class F>
    static void VisitLists(Self& self, F& f) {
        f(::AnimMachineData::kTableName, self.AnimMachineData);
        f(::BuildCanavsConfigData::kTableName, self.BuildCanavsConfigData);
        f(::ConfigData::kTableName, self.ConfigData);
        f(::ConfigMaxLvData::kTableName, self.ConfigMaxLvData);
        f(::JianZhuData::kTableName, self.JianZhuData);
        f(::LocalizationData::kTableName, self.LocalizationData);
        f(::PopupData::kTableName, self.PopupData);
        f(::RecuitData::kTableName, self.RecuitData);
        f(::SceneData::kTableName, self.SceneData);
        f(::ShopData::kTableName, self.ShopData);
        f(::TalkData::kTableName, self.TalkData);
        f(::TaskData::kTableName, self.TaskData);
        f(::UpgradeCanavsConfigData::kTableName, self.UpgradeCanavsConfigData);
    }
};
