#include <gtest/gtest.h>

#include <string>

#include "src/data/Table.h"
#include "src/data/TableFileReader.h"
#include "tests/data/TableBytes.h"

namespace {

// Reads `file` into `table`; the error message, or "" on success.
std::string Read(const TableBytes& file, Table& table) {
    TableFileReader reader(file.bytes);
    try {
        table.Deserialize(reader);
    } catch (const TableFileError& e) {
        return e.what();
    }
    return "";
}

std::size_t TotalRows(const Table& table) {
    std::size_t n = 0;
    table.ForEachList([&](std::string_view, const auto& rows) { n += rows.size(); });
    return n;
}

}  // namespace

TEST(TableFileReader, HeaderOnlyGivesThirteenEmptyTables) {
    Table table;
    EXPECT_EQ(Read(TableBytes().Header(), table), "");
    int lists = 0;
    table.ForEachList([&](std::string_view, const auto& rows) {
        ++lists;
        EXPECT_TRUE(rows.empty());
    });
    EXPECT_EQ(lists, 13);
    EXPECT_TRUE(table.TaskDataByID.empty());
}

TEST(TableFileReader, HeaderFaultsFailBeforeAnyTable) {
    const TableBytes rows = TableBytes().Int(0, 1);
    struct Case {
        TableBytes file;
        std::string error;
    };
    const Case cases[] = {
        {TableBytes().Header("MOLVEM").Block("AnimMachineData", {rows}), "Invalid molven file"},
        {TableBytes().Header("MOLVE").Block("AnimMachineData", {rows}), "Invalid molven file"},
        {TableBytes().Header("MOLVEN", 5).Block("AnimMachineData", {rows}), "Invalid molven version"},
        {TableBytes().Header("MOLVEN", 3).Block("AnimMachineData", {rows}), "Invalid molven version"},
        {TableBytes(), "Out of struct bound"},                        // empty file
        {TableBytes().Text("MOLVEN").U16(4), "Out of struct bound"},  // version cut short
    };
    for (const auto& c : cases) {
        Table table;
        EXPECT_EQ(Read(c.file, table), c.error);
        EXPECT_EQ(TotalRows(table), 0u);
    }
}

TEST(TableFileReader, ReadsEveryColumnKindOfARow) {
    TableBytes row;
    row.Int(0, 7).Str(1, "轮胎").Int(2, 30).Float(3, 1.5f).Float(10, -2.25f).Int(12, 5).Int(13, 9);
    TableBytes talk;
    talk.Int(0, 3).Bool(5, 2).Bool(7, 0).Key(13, 1708);
    Table table;
    ASSERT_EQ(Read(TableBytes().Header().Block("JianZhuData", {row}).Block("TalkData", {talk}), table), "");
    ASSERT_EQ(table.JianZhuData.size(), 1u);
    const auto& j = *table.JianZhuData[0];
    EXPECT_EQ(j.idK, 7);
    EXPECT_EQ(j.buildName, "轮胎");
    EXPECT_EQ(j.maxLV, 30);
    EXPECT_EQ(j.value1, 1.5f);
    EXPECT_EQ(j.value8, -2.25f);
    EXPECT_EQ(j.value2, 0.0f);  // absent: default
    EXPECT_EQ(j.lineNum, 5);
    EXPECT_EQ(j.yinShuiJi, 9);
    const auto& t = *table.TalkData[0];
    EXPECT_TRUE(t.isAutoSkip);  // any non-zero byte is true
    EXPECT_FALSE(t.isShowFinger);
    EXPECT_EQ(t.localKey, LocalEnum::GuidTalkerName);
    EXPECT_EQ(t.isHideDialog, false);
    EXPECT_EQ(table.TalkData.size(), 1u);
    EXPECT_EQ(table.JianZhuDataBybuildName.at("轮胎"), table.JianZhuData[0]);
}

TEST(TableFileReader, AbsentColumnsKeepDefaultsAndRepeatedColumnsKeepTheLast) {
    Table table;
    ASSERT_EQ(Read(TableBytes().Header().Block("TaskData", {TableBytes(), TableBytes().Int(0, 1).Int(0, 2)}),
                   table),
              "");
    ASSERT_EQ(table.TaskData.size(), 2u);
    const auto& d = *table.TaskData[0];
    EXPECT_EQ(d.ID, 0);
    EXPECT_EQ(d.TaskName, "");
    EXPECT_EQ(d.Reward, 0.0f);
    EXPECT_EQ(d.titleKey, LocalEnum::SceneChangetxtBeiShu);
    EXPECT_EQ(static_cast<int>(d.desKey), 42);
    EXPECT_EQ(table.TaskData[1]->ID, 2);
}

TEST(TableFileReader, ABlockThatComesTwiceAppends) {
    Table table;
    ASSERT_EQ(Read(TableBytes()
                       .Header()
                       .Block("AnimMachineData", {TableBytes().Int(0, 1)})
                       .Block("ConfigData", {TableBytes().Int(0, 9)})
                       .Block("AnimMachineData", {TableBytes().Int(0, 2), TableBytes().Int(0, 3)}),
                   table),
              "");
    ASSERT_EQ(table.AnimMachineData.size(), 3u);
    EXPECT_EQ(table.AnimMachineData[0]->id, 1);
    EXPECT_EQ(table.AnimMachineData[2]->id, 3);
    EXPECT_EQ(table.ConfigData.size(), 1u);
}

TEST(TableFileReader, UnknownTablesColumnsAndStrayWordsArePassedOver) {
    TableBytes unknownRow;
    unknownRow.Int(0, 5).Str(1, "ignored");
    TableBytes row;
    row.Int(0, 4)
        .Float(0, 9.0f)   // known index, other kind
        .Int(40, 123)     // unknown index
        .Str(41, "skip")  // unknown text
        .Float(1, 2.5f);
    Table table;
    ASSERT_EQ(Read(TableBytes()
                       .Header()
                       .U32(0x12345678)  // a stray word at the top level
                       .Block("NoSuchData", {unknownRow, unknownRow})
                       .U32(0x00080000)  // looks like a text tag, still only one word
                       .Block("AnimMachineData", {row}),
                   table),
              "");
    ASSERT_EQ(table.AnimMachineData.size(), 1u);
    EXPECT_EQ(table.AnimMachineData[0]->id, 4);
    EXPECT_EQ(table.AnimMachineData[0]->animTime, 2.5f);
    EXPECT_EQ(TotalRows(table), 1u);
}

TEST(TableFileReader, SkipsUnknownTagsOfEveryKindBySize) {
    // Each unknown column is followed by a known one; a wrong skip size would misread it.
    TableBytes row;
    row.U32(TableBytes::Tag(1, 20))
        .U16(0xFFFF)
        .U32(TableBytes::Tag(2, 20))
        .U32(1)
        .U32(TableBytes::Tag(3, 20))
        .U64(1)
        .U32(TableBytes::Tag(4, 20))
        .U16(1)
        .U32(TableBytes::Tag(5, 20))
        .U32(1)
        .U32(TableBytes::Tag(6, 20))
        .U64(1)
        .U32(TableBytes::Tag(7, 20))
        .F32(1)
        .U32(TableBytes::Tag(8, 20))
        .Text("abc")
        .U32(TableBytes::Tag(9, 20))
        .U8(1)
        .U32(TableBytes::Tag(10, 20))
        .U32(1)
        .U32(TableBytes::Tag(101, 20))
        .U16(1)
        .U32(TableBytes::Tag(103, 20))
        .U64(1)
        .U32(TableBytes::Tag(108, 20))
        .Text("element")
        .U32(TableBytes::Tag(109, 20))
        .U8(1)
        .U32(TableBytes::Tag(110, 20))
        .U32(1)
        .U32(TableBytes::Tag(111, 20))
        .U32(2)
        .Record(TableBytes().Int(0, 1))
        .Record(TableBytes())
        .Int(0, 77);
    Table table;
    ASSERT_EQ(Read(TableBytes().Header().Block("ConfigData", {row}), table), "");
    ASSERT_EQ(table.ConfigData.size(), 1u);
    EXPECT_EQ(table.ConfigData[0]->idK, 77);
}

TEST(TableFileReader, UnknownKindCodesFail) {
    for (std::uint32_t kind : {0u, 11u, 12u, 100u, 112u, 0xFFFFu}) {
        Table table;
        TableBytes row;
        row.U32(TableBytes::Tag(kind, 30)).U32(0).U32(0);
        EXPECT_EQ(Read(TableBytes().Header().Block("ShopData", {row}), table), "Invalid tag type") << kind;
    }
}

TEST(TableFileReader, ValuesMustEndInsideTheirRow) {
    // The text claims 10 bytes; the row holds only 3 of them, though the file goes on.
    TableBytes row;
    row.U32(TableBytes::Tag(8, 1)).U32(10).Raw("abc");
    TableBytes file;
    file.Header().Block("ConfigData", {row}).Raw("0123456789");
    Table table;
    EXPECT_EQ(Read(file, table), "Out of struct bound");

    // A fixed-size value cut by the row's end fails the same way.
    TableBytes shortRow;
    shortRow.U32(TableBytes::Tag(2, 0)).U16(1);
    TableBytes file2;
    file2.Header().Block("ConfigData", {shortRow}).U32(0).U32(0);
    Table table2;
    EXPECT_EQ(Read(file2, table2), "Out of struct bound");
    EXPECT_TRUE(table2.ConfigData.empty());
}

TEST(TableFileReader, ARowEndsWhenFewerThanFourBytesRemainAndReadingGoesOnFromThere) {
    // Row 1 has 3 spare bytes inside its count. The reader does not jump to the row's end: the next
    // byte count is read from the spare bytes on (00 00 00 and one more 00), giving an empty row 2.
    TableBytes file;
    file.Header().U32(0x006F0000).Text("AnimMachineData").U32(2);
    file.U32(11).Int(0, 7).U8(0).U8(0).U8(0);
    file.U8(0);
    Table table;
    ASSERT_EQ(Read(file, table), "");
    ASSERT_EQ(table.AnimMachineData.size(), 2u);
    EXPECT_EQ(table.AnimMachineData[0]->id, 7);
    EXPECT_EQ(table.AnimMachineData[1]->id, 0);
}

TEST(TableFileReader, OneToThreeBytesAtTheEndAreIgnored) {
    for (int extra = 1; extra <= 3; ++extra) {
        TableBytes file;
        file.Header().Block("AnimMachineData", {TableBytes().Int(0, 1)});
        for (int i = 0; i < extra; ++i) file.U8(0xAB);
        Table table;
        EXPECT_EQ(Read(file, table), "") << extra;
        EXPECT_EQ(table.AnimMachineData.size(), 1u);
    }
}

TEST(TableFileReader, ARowCountLargerThanTheFileFails) {
    TableBytes file;
    file.Header().U32(0x006F0000).Text("AnimMachineData").U32(0xFFFFFFFF).Record(TableBytes().Int(0, 1));
    Table table;
    EXPECT_EQ(Read(file, table), "Out of struct bound");
    EXPECT_EQ(table.AnimMachineData.size(), 1u);     // rows read before the failure stay in the list
    EXPECT_TRUE(table.AnimMachineDataByid.empty());  // indexes are built only after a complete read
}

TEST(TableFileReader, ARowByteCountPastTheFileIsBoundedByTheFile) {
    TableBytes file;
    file.Header().U32(0x006F0000).Text("AnimMachineData").U32(1).U32(1000).Int(0, 5);
    Table table;
    ASSERT_EQ(Read(file, table), "");
    ASSERT_EQ(table.AnimMachineData.size(), 1u);
    EXPECT_EQ(table.AnimMachineData[0]->id, 5);

    TableBytes cut;
    cut.Header().U32(0x006F0000).Text("AnimMachineData").U32(1).U32(1000).U32(TableBytes::Tag(2, 0)).U16(5);
    Table table2;
    EXPECT_EQ(Read(cut, table2), "Out of struct bound");
}

TEST(TableFileReader, PrimitiveReadsAreLittleEndian) {
    TableBytes b;
    b.U16(0xFFFE)
        .U32(0x80000000u)
        .U64(0xFFFFFFFFFFFFFFFFull)
        .U16(0xBEEF)
        .U32(0xDEADBEEFu)
        .U64(0x0102030405060708ull)
        .F32(-0.5f)
        .U8(0)
        .U8(200)
        .U32(1764);
    TableFileReader r(b.bytes);
    EXPECT_EQ(r.ReadInt16(), -2);
    EXPECT_EQ(r.ReadInt32(), INT32_MIN);
    EXPECT_EQ(r.ReadInt64(), -1);
    EXPECT_EQ(r.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(r.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ull);
    EXPECT_EQ(r.ReadFloat(), -0.5f);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadEnum<LocalEnum>(), LocalEnum::PopupConfigItem2Des5);
    std::uint32_t tag = 0;
    EXPECT_FALSE(r.ReadTag(tag));
    EXPECT_THROW(r.ReadBool(), TableFileError);
}

TEST(TableFileReader, RepeatedElementsAppend) {
    TableBytes b;
    b.U32(10).U32(20).Text("x").Text("y");
    TableFileReader r(b.bytes);
    std::vector<std::int32_t> numbers{1};
    r.ReadElement(numbers);
    r.ReadElement(numbers);
    std::vector<std::string> texts;
    r.ReadElement(texts);
    r.ReadElement(texts);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 10, 20}));
    EXPECT_EQ(texts, (std::vector<std::string>{"x", "y"}));
}

TEST(TableFileReader, InvalidUtf8BecomesReplacementCharacters) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"中文 ok 😀", "中文 ok 😀"},
        {"a\xC3(b", "a" + R + "(b"},  // lead byte without its continuation
        {"\xE2\x82", R},              // cut short: one replacement for the valid start
        {"\xE2\x82z", R + "z"},
        {"\xF0\x9F\x98", R},
        {"\xC0\xAF", R + R},  // overlong form
        {"\xE0\x80\x80", R + R + R},
        {"\xED\xA0\x80", R + R + R},          // surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xFF\xFE", R + R},
        {"\x80x", R + "x"},  // lone continuation byte
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(c.in.data()), c.in.size());
        EXPECT_EQ(TableFileReader::DecodeText(bytes), c.out) << c.in;
    }
    // And through a row's text column.
    Table table;
    ASSERT_EQ(Read(TableBytes().Header().Block("ConfigData", {TableBytes().Str(1, "x\xFFy")}), table), "");
    EXPECT_EQ(table.ConfigData[0]->NameK, "x" + R + "y");
}
