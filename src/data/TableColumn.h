#pragma once
// Column lists of the table rows. Each row class names its columns once, with their field index and
// the member they fill; the kind follows from the member's type. The game's row reader below and the
// table compiler (tools/tablec) both work from these lists, so they cannot disagree on the format.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "src/data/LocalEnum.h"
#include "src/data/TableFileReader.h"

template <class Row>
struct TableColumn {
    using Member =
        std::variant<std::int32_t Row::*, float Row::*, std::string Row::*, bool Row::*, LocalEnum Row::*>;

    std::string_view name;
    std::uint16_t index;
    Member member;
    bool bigNumber = false;  // a text holding a decimal big number (prices)

    constexpr TableKind Kind() const {
        constexpr TableKind kinds[] = {TableKind::Int32, TableKind::Float, TableKind::Text, TableKind::Bool,
                                       TableKind::Enum};
        return kinds[member.index()];
    }
    constexpr std::uint32_t Tag() const { return MakeTableTag(Kind(), index); }
};

// A column named exactly like its member.
// clang-format off
#define TABLE_COLUMN(Row, member, index) ::TableColumn<Row>{#member, index, &Row::member}
#define TABLE_BIG_NUMBER_COLUMN(Row, member, index) ::TableColumn<Row>{#member, index, &Row::member, true}
// clang-format on

// Reads one row: every tag that matches a column (kind and index) fills it; any other tag, a known
// index with another kind included, is skipped by its kind. The row ends when fewer than four bytes
// remain in its window.
template <class Row>
void DeserializeRow(Row& row, TableFileReader& reader) {
    const std::span<const TableColumn<Row>> columns = Row::Columns();
    std::uint32_t tag = 0;
    while (reader.ReadTag(tag)) {
        const TableColumn<Row>* column = nullptr;
        for (const auto& c : columns) {
            if (c.Tag() == tag) {
                column = &c;
                break;
            }
        }
        if (column == nullptr) {
            reader.Skip(tag);
            continue;
        }
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(row.*member)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    row.*member = reader.ReadInt32();
                else if constexpr (std::is_same_v<T, float>)
                    row.*member = reader.ReadFloat();
                else if constexpr (std::is_same_v<T, std::string>)
                    row.*member = reader.ReadString();
                else if constexpr (std::is_same_v<T, bool>)
                    row.*member = reader.ReadBool();
                else
                    row.*member = reader.ReadEnum<LocalEnum>();
            },
            column->member);
    }
}
