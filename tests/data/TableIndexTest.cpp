#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/data/Table.h"

namespace {

template <class Row, class F>
std::shared_ptr<Row> Add(TableRows<Row>& rows, F set) {
    auto row = std::make_shared<Row>();
    set(*row);
    rows.push_back(row);
    return row;
}

}  // namespace

TEST(TableIndex, LaterRowWinsWithAWarningAndTheListKeepsBoth) {
    Table table;
    auto first = Add(table.TaskData, [](TaskData& r) { r.ID = 5; });
    auto second = Add(table.TaskData, [](TaskData& r) { r.ID = 5; });
    Add(table.TaskData, [](TaskData& r) { r.ID = 6; });
    auto p1 = Add(table.PopupData, [](PopupData& r) { r.type = "ad1"; });
    auto p2 = Add(table.PopupData, [](PopupData& r) {
        r.type = "ad1";
        r.ID = 1;
    });
    auto l1 = Add(table.LocalizationData, [](LocalizationData& r) {
        r.id = 1;
        r.btnKey = LocalEnum::Guid3;
    });
    auto l2 = Add(table.LocalizationData, [](LocalizationData& r) {
        r.id = 2;
        r.btnKey = LocalEnum::Guid3;
    });

    gh::LogCapture log;
    table.BuildIndexes();
    EXPECT_EQ(table.TaskData.size(), 3u);
    EXPECT_EQ(table.TaskDataByID.size(), 2u);
    EXPECT_EQ(FindRow(table.TaskDataByID, 5), second);
    EXPECT_EQ(FindRow(table.PopupDataBytype, "ad1"), p2);
    EXPECT_EQ(FindRow(table.LocalizationDataBybtnKey, LocalEnum::Guid3), l2);
    EXPECT_EQ(FindRow(table.LocalizationDataByid, 1), l1);
    EXPECT_TRUE(log.Has(gh::LogLevel::Warning, "Table TaskDataByID: duplicate key 5, the later row is kept"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Warning,
                        "Table PopupDataBytype: duplicate key \"ad1\", the later row is kept"));
    EXPECT_TRUE(log.Has(gh::LogLevel::Warning,
                        "Table LocalizationDataBybtnKey: duplicate key Guid3, the later row is kept"));
    EXPECT_EQ(log.Count("duplicate key"), 3);
    (void)first;
    (void)p1;
}

TEST(TableIndex, DefaultRowsIndexUnderZeroAndEmptyText) {
    Table table;
    Add(table.ConfigMaxLvData, [](ConfigMaxLvData&) {});
    auto last = Add(table.ConfigMaxLvData, [](ConfigMaxLvData& r) { r.id = 3; });
    Add(table.JianZhuData, [](JianZhuData&) {});
    Add(table.LocalizationData, [](LocalizationData&) {});
    gh::LogCapture log;
    table.BuildIndexes();
    EXPECT_EQ(FindRow(table.ConfigMaxLvDataBynameK, ""), last);
    EXPECT_NE(FindRow(table.ConfigMaxLvDataByid, 0), nullptr);
    EXPECT_NE(FindRow(table.JianZhuDataByidK, 0), nullptr);
    EXPECT_NE(FindRow(table.JianZhuDataBybuildName, ""), nullptr);
    EXPECT_NE(FindRow(table.LocalizationDataBybtnKey, LocalEnum::SceneChangetxtBeiShu), nullptr);
    EXPECT_EQ(FindRow(table.TaskDataByID, 0), nullptr);
    EXPECT_EQ(FindRow(table.PopupDataBytype, "ad9"), nullptr);
}

TEST(TableIndex, EveryIndexIsFilledAndResetClearsAll) {
    Table table;
    Add(table.AnimMachineData, [](AnimMachineData& r) { r.id = 1; });
    Add(table.BuildCanavsConfigData, [](BuildCanavsConfigData& r) { r.id = 1; });
    Add(table.ConfigData, [](ConfigData& r) { r.idK = 1; });
    Add(table.ConfigMaxLvData, [](ConfigMaxLvData& r) {
        r.id = 1;
        r.nameK = "停车场";
    });
    Add(table.JianZhuData, [](JianZhuData& r) {
        r.idK = 1;
        r.buildName = "入口1";
    });
    Add(table.LocalizationData, [](LocalizationData& r) {
        r.id = 1;
        r.btnKey = LocalEnum::Guid1;
    });
    Add(table.PopupData, [](PopupData& r) {
        r.ID = 1;
        r.type = "ad1";
    });
    Add(table.RecuitData, [](RecuitData& r) { r.ID = 1; });
    Add(table.SceneData, [](SceneData& r) { r.ID = 1; });
    Add(table.ShopData, [](ShopData& r) { r.ID = 1; });
    Add(table.TalkData, [](TalkData& r) { r.id = 1; });
    Add(table.TaskData, [](TaskData& r) { r.ID = 1; });
    Add(table.UpgradeCanavsConfigData, [](UpgradeCanavsConfigData& r) { r.idK = 1; });
    table.BuildIndexes();
    EXPECT_TRUE(FindRow(table.AnimMachineDataByid, 1) && FindRow(table.BuildCanavsConfigDataByid, 1) &&
                FindRow(table.ConfigDataByidK, 1) && FindRow(table.ConfigMaxLvDataByid, 1) &&
                FindRow(table.ConfigMaxLvDataBynameK, "停车场") && FindRow(table.JianZhuDataByidK, 1) &&
                FindRow(table.JianZhuDataBybuildName, "入口1") && FindRow(table.LocalizationDataByid, 1) &&
                FindRow(table.LocalizationDataBybtnKey, LocalEnum::Guid1) &&
                FindRow(table.PopupDataByID, 1) && FindRow(table.PopupDataBytype, "ad1") &&
                FindRow(table.RecuitDataByID, 1) && FindRow(table.SceneDataByID, 1) &&
                FindRow(table.ShopDataByID, 1) && FindRow(table.TalkDataByid, 1) &&
                FindRow(table.TaskDataByID, 1));
    table.ResetData();
    EXPECT_TRUE(table.UpgradeCanavsConfigData.empty());
    EXPECT_TRUE(table.TaskData.empty());
    EXPECT_TRUE(table.TaskDataByID.empty());
    EXPECT_TRUE(table.PopupDataBytype.empty());
}
