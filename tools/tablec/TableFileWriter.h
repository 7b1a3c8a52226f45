#pragma once
// Writes the binary table format that TableFileReader reads: the header, then one block per table
// with every column of every row, driven by the rows' column lists.

#include <cstdint>
#include <string_view>
#include <vector>

#include "src/data/Table.h"
#include "src/data/TableColumn.h"

class TableFileWriter {
public:
    TableFileWriter();  // starts with the header

    // Appends a block of all the table's rows.
    template <class Row>
    void WriteTable(std::string_view name, const TableRows<Row>& rows);
    // Appends the thirteen blocks of `table` in list order.
    void WriteTables(const Table& table);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    static void PutUInt32(std::vector<std::uint8_t>& out, std::uint32_t v);
    static void PutInt32(std::vector<std::uint8_t>& out, std::int32_t v);
    static void PutFloat(std::vector<std::uint8_t>& out, float v);
    static void PutText(std::vector<std::uint8_t>& out, std::string_view text);
    static void PutBool(std::vector<std::uint8_t>& out, bool v);

    template <class Row>
    static std::vector<std::uint8_t> RowBytes(const Row& row);

private:
    std::vector<std::uint8_t> bytes_;
};

template <class Row>
std::vector<std::uint8_t> TableFileWriter::RowBytes(const Row& row) {
    std::vector<std::uint8_t> out;
    for (const auto& column : Row::Columns()) {
        PutUInt32(out, column.Tag());
        std::visit(
            [&](auto member) {
                const auto& v = row.*member;
                using T = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>)
                    PutInt32(out, v);
                else if constexpr (std::is_same_v<T, float>)
                    PutFloat(out, v);
                else if constexpr (std::is_same_v<T, std::string>)
                    PutText(out, v);
                else if constexpr (std::is_same_v<T, bool>)
                    PutBool(out, v);
                else
                    PutInt32(out, static_cast<std::int32_t>(v));
            },
            column.member);
    }
    return out;
}

template <class Row>
void TableFileWriter::WriteTable(std::string_view name, const TableRows<Row>& rows) {
    PutUInt32(bytes_, TableFileReader::kTableTag);
    PutText(bytes_, name);
    PutUInt32(bytes_, static_cast<std::uint32_t>(rows.size()));
    for (const auto& row : rows) {
        const std::vector<std::uint8_t> body = RowBytes(*row);
        PutUInt32(bytes_, static_cast<std::uint32_t>(body.size()));
        bytes_.insert(bytes_.end(), body.begin(), body.end());
    }
}
