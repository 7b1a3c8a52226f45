#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "src/data/OxTable.h"
#include "src/data/TableBytesSource.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxResource.h"
#include "tests/data/TableBytes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class TableResources : public gh::test::EngineFixture {
protected:
    TableResources() {
        RegisterFrameworkTypes(registry);
        SetTableBytesLoader(nullptr);
    }
    ~TableResources() override { OxTable::Instance().GameTable = std::make_shared<Table>(); }
};

TEST_F(TableResources, BuiltTablesLoadThroughTheResourceLoader) {
    auto& ox = OxTable::Instance();
    ASSERT_TRUE(ox.Init("GameTableK1"));
    EXPECT_FALSE(ox.GameTable->TaskData.empty());
    EXPECT_NE(FindRow(ox.GameTable->LocalizationDataBybtnKey, LocalEnum::GuidTalkerName), nullptr);
    EXPECT_NE(Oxbow::OxResource::Existing(), nullptr);  // the bytes came through the loader
    EXPECT_EQ(ox.GameTable->TaskData.size(),
              OxTable::ReadTable(*ReadTableFileFromDir(GH_RES_DIR, "GameTableK1"))->TaskData.size());
}

TEST_F(TableResources, ResourceRootsDecideWhichFileIsReadAndMissingOnesKeepTheTable) {
    gh::test::TempFolder dir;
    const auto bytes =
        TableBytes().Header().Block("TaskData", {TableBytes().Int(0, 77).Str(1, "改装")}).bytes;
    std::ofstream(dir / "GameTableK1", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    resources.AddRoot(dir.Path());  // searched before the build's folder

    auto& ox = OxTable::Instance();
    ASSERT_TRUE(ox.Init("GameTableK1"));
    ASSERT_EQ(ox.GameTable->TaskData.size(), 1u);
    EXPECT_EQ(FindRow(ox.GameTable->TaskDataByID, 77)->TaskName, "改装");

    const auto before = ox.GameTable;
    gh::LogCapture log;
    for (const char* name : {"GameTableK9", "../res/GameTableK1", ""}) {
        EXPECT_FALSE(ox.Init(name)) << name;
        EXPECT_EQ(ox.GameTable, before) << name;
    }
    EXPECT_TRUE(log.Has(gh::LogLevel::Error,
                        "OxTable.Init(GameTableK9): table file not found; the previous table is kept"));
}

}  // namespace
