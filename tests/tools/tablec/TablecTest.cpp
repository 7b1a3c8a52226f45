#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <sstream>

#include "src/data/OxTable.h"
#include "tools/tablec/TableCompiler.h"
#include "tools/tablec/TableSources.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test's sources, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("tablec_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    fs::path path;
};

// Source cells that differ from the defaults and from each other, for every column of Row.
template <class Row>
std::vector<std::string> DistinctCells(int variant) {
    std::vector<std::string> cells;
    int i = 0;
    for (const auto& c : Row::Columns()) {
        ++i;
        switch (c.Kind()) {
            case TableKind::Int32:
                cells.push_back(variant == 0 ? std::to_string((i % 2 ? -1 : 1) * (1000 * i + 7))
                                             : (i % 2 ? "-2147483648" : "2147483647"));
                break;
            case TableKind::Float:
                cells.push_back(variant == 0 ? std::to_string(i) + ".25"
                                             : (i % 2 ? "3.4028235e+38" : "-1e-45"));
                break;
            case TableKind::Text:
                if (c.bigNumber)
                    cells.push_back(variant == 0 ? "123456789012345678901234567890" + std::to_string(i)
                                                 : "-5");
                else
                    cells.push_back(variant == 0 ? "文本" + std::to_string(i) + "\\t末\\n行\\\\"
                                                 : "😀 " + std::string(c.name));
                break;
            case TableKind::Bool:
                cells.push_back(variant == 0 ? "true" : (i % 2 ? "true" : "false"));
                break;
            default:
                cells.push_back("Guid" + std::to_string(i + 10 * variant));
                break;
        }
    }
    return cells;
}

std::string Join(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
    return line;
}

// Writes header-only sources of all thirteen tables into `dir`.
void WriteEmptySources(const TempDir& dir) {
    Table().ForEachList([&](std::string_view name, const auto& rows) {
        using Row = typename std::remove_cvref_t<decltype(rows)>::value_type::element_type;
        std::vector<std::string> header;
        for (const auto& c : Row::Columns()) header.emplace_back(c.name);
        dir.Write(std::string(name) + ".tsv", Join(header) + "\n");
    });
}

}  // namespace

TEST(Tablec, EveryColumnOfEveryRowClassRoundTrips) {
    // Sources with every column set (two rows of distinct values and one row of defaults) are compiled,
    // read back by the game's reader and dumped; the dump must show exactly the source cells.
    TempDir dir;
    std::map<std::string, std::string> expected;
    Table().ForEachList([&](std::string_view name, const auto& rows) {
        using Row = typename std::remove_cvref_t<decltype(rows)>::value_type::element_type;
        std::vector<std::string> header, defaults;
        for (const auto& c : Row::Columns()) {
            header.emplace_back(c.name);
            switch (c.Kind()) {
                case TableKind::Text:
                    defaults.emplace_back("");
                    break;
                case TableKind::Bool:
                    defaults.emplace_back("false");
                    break;
                case TableKind::Enum:
                    defaults.emplace_back("SceneChangetxtBeiShu");
                    break;
                default:
                    defaults.emplace_back("0");
            }
        }
        const std::string body = Join(DistinctCells<Row>(0)) + "\n" + Join(DistinctCells<Row>(1)) + "\n";
        dir.Write(std::string(name) + ".tsv",
                  Join(header) + "\n" + body + std::string(header.size() - 1, '\t') + "\n");
        expected[std::string(name)] =
            "== " + std::string(name) + ": 3 rows\n" + Join(header) + "\n" + body + Join(defaults) + "\n";
    });

    std::vector<tablec::SourceError> errors;
    auto bytes = tablec::CompileSources(dir.path, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    ASSERT_TRUE(bytes.has_value());
    std::string readError;
    auto table = OxTable::ReadTable(*bytes, &readError);
    ASSERT_NE(table, nullptr) << readError;

    std::ostringstream dump;
    tablec::DumpTable(*table, dump);
    std::string all;
    for (const auto& name : {"AnimMachineData", "BuildCanavsConfigData", "ConfigData", "ConfigMaxLvData",
                             "JianZhuData", "LocalizationData", "PopupData", "RecuitData", "SceneData",
                             "ShopData", "TalkData", "TaskData", "UpgradeCanavsConfigData"}) {
        if (!all.empty()) all += "\n";
        all += expected.at(name);
    }
    EXPECT_EQ(dump.str(), all);

    // Typed spot checks of the decoded values.
    const auto& u = *table->UpgradeCanavsConfigData[0];
    EXPECT_EQ(u.idK, -1007);
    EXPECT_EQ(u.value10, 24.25f);
    EXPECT_EQ(u.daleiKey, LocalEnum::Guid23);
    EXPECT_EQ(u.des, "文本6\t末\n行\\");
    EXPECT_EQ(table->UpgradeCanavsConfigData[1]->value2, 3.4028235e+38f);
    EXPECT_EQ(table->UpgradeCanavsConfigData[1]->value1, -1e-45f);
    EXPECT_EQ(table->BuildCanavsConfigData[0]->cost, "1234567890123456789012345678908");
    EXPECT_EQ(table->TalkData[2]->localKey, LocalEnum::SceneChangetxtBeiShu);
}

TEST(Tablec, SourceFaultsNameFileLineAndField) {
    struct Case {
        std::string table, text, error;
    };
    const Case cases[] = {
        {"TaskData", "ID\ttitleKey\n1\tTaskConfigItemTitle999\n",
         "t.tsv:2:2: unknown text key \"TaskConfigItemTitle999\" in column titleKey"},
        {"TaskData", "ID\tReward\n1x\t2\n",
         "t.tsv:2:1: bad number \"1x\" (expected a 32-bit integer) in column ID"},
        {"TaskData", "ID\n2147483648\n",
         "t.tsv:2:1: bad number \"2147483648\" (expected a 32-bit integer) in column ID"},
        {"TaskData", "ID\tReward\n1\t1,5\n",
         "t.tsv:2:2: bad number \"1,5\" (expected a finite decimal number) in column Reward"},
        {"TaskData", "ID\tReward\n1\tnan\n",
         "t.tsv:2:2: bad number \"nan\" (expected a finite decimal number) in column Reward"},
        {"TaskData", "ID\tRewards\n", "t.tsv:1:2: unknown column \"Rewards\" of TaskData"},
        {"TaskData", "ID\tID\n", "t.tsv:1:2: column \"ID\" comes twice"},
        {"TaskData", "ID\n1\t2\n", "t.tsv:2:2: row has 2 fields, the header 1"},
        {"TalkData", "id\tisOver\n\n\n1\tyes\n",
         "t.tsv:4:2: bad boolean \"yes\" (expected true or false) in column isOver"},
        {"SceneData", "ID\tBuyCost\n1\t1e15\n",
         "t.tsv:2:2: bad number \"1e15\" (expected a decimal big number) in column BuyCost"},
        {"ConfigData", "idK\tNameK\n1\ta\\qb\n",
         "t.tsv:2:2: unknown escape \\q (known: \\t \\n \\r \\\\) in column NameK"},
        {"ConfigData", "idK\tNameK\n1\ta\xFF\n", "t.tsv:2:2: text is not valid UTF-8 in column NameK"},
        {"ConfigData", "", "t.tsv:1: no header line naming the columns"},
        {"NoSuchData", "id\n", "t.tsv: \"NoSuchData\" is not a table"},
    };
    for (const auto& c : cases) {
        Table table;
        std::vector<tablec::SourceError> errors;
        EXPECT_FALSE(tablec::ReadTableSource(c.table, "t.tsv", c.text, table, errors)) << c.text;
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].ToString(), c.error);
    }
}

TEST(Tablec, SourcesAcceptSubsetsOfColumnsBlankCellsAndWindowsLineEnds) {
    Table table;
    std::vector<tablec::SourceError> errors;
    const std::string text = "\xEF\xBB\xBFlocalKey\tid\tisOver\r\nGuid5\t 7 \tTRUE\r\n\t8\r\n";
    ASSERT_TRUE(tablec::ReadTableSource("TalkData", "t.tsv", text, table, errors));
    ASSERT_EQ(table.TalkData.size(), 2u);
    EXPECT_EQ(table.TalkData[0]->localKey, LocalEnum::Guid5);
    EXPECT_EQ(table.TalkData[0]->id, 7);
    EXPECT_TRUE(table.TalkData[0]->isOver);
    EXPECT_EQ(table.TalkData[1]->localKey, LocalEnum::SceneChangetxtBeiShu);  // blank: default
    EXPECT_EQ(table.TalkData[1]->id, 8);
    EXPECT_FALSE(table.TalkData[1]->isOver);  // missing trailing field: default
}

TEST(Tablec, BuildWritesOnlyAfterACleanCompile) {
    TempDir dir;
    WriteEmptySources(dir);
    dir.Write("ConfigData.tsv", "idK\tNameK\tval\n1\t速度\t5\n2\t时间\t10\n");
    const fs::path out = dir.path / "out" / "GameTableK1";
    std::ostringstream err;
    ASSERT_EQ(tablec::BuildCommand(dir.path, out, err), 0) << err.str();
    EXPECT_NE(err.str().find("2 rows"), std::string::npos) << err.str();

    std::ostringstream dump, dumpErr;
    ASSERT_EQ(tablec::DumpCommand(out, dump, dumpErr), 0) << dumpErr.str();
    EXPECT_NE(dump.str().find("== ConfigData: 2 rows\nidK\tNameK\tval\n1\t速度\t5\n2\t时间\t10\n"),
              std::string::npos)
        << dump.str();
    EXPECT_NE(dump.str().find("== TaskData: 0 rows\n"), std::string::npos);
    const auto goodSize = fs::file_size(out);

    // A faulty source reports every fault and leaves the last good file alone.
    dir.Write("ConfigData.tsv", "idK\tNameK\tval\nx\t速度\t5\n2\t时间\ty\n");
    dir.Write("Extra.tsv", "id\n");
    fs::remove(dir.path / "ShopData.tsv");
    std::ostringstream err2;
    EXPECT_EQ(tablec::BuildCommand(dir.path, out, err2), 1);
    const std::string report = err2.str();
    EXPECT_NE(report.find("ConfigData.tsv:2:1: bad number \"x\""), std::string::npos) << report;
    EXPECT_NE(report.find("ConfigData.tsv:3:3: bad number \"y\""), std::string::npos) << report;
    EXPECT_NE(report.find("Extra.tsv: \"Extra\" is not a table"), std::string::npos) << report;
    EXPECT_NE(report.find("ShopData.tsv: missing table source"), std::string::npos) << report;
    EXPECT_NE(report.find("tablec: 4 errors;"), std::string::npos) << report;
    EXPECT_EQ(fs::file_size(out), goodSize);
}

TEST(Tablec, DumpReportsADamagedFile) {
    TempDir dir;
    dir.Write("Broken", "not a table file");
    std::ostringstream out, err;
    EXPECT_EQ(tablec::DumpCommand(dir.path / "Broken", out, err), 1);
    EXPECT_NE(err.str().find("Out of struct bound at byte 4"), std::string::npos) << err.str();
    EXPECT_EQ(tablec::DumpCommand(dir.path / "Missing", out, err), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
}
