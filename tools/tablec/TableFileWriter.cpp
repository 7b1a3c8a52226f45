#include "tools/tablec/TableFileWriter.h"

#include <bit>

TableFileWriter::TableFileWriter() {
    PutText(bytes_, TableFileReader::kHeaderText);
    PutUInt32(bytes_, TableFileReader::kVersion);
}

void TableFileWriter::WriteTables(const Table& table) {
    table.ForEachList([&](std::string_view name, const auto& rows) { WriteTable(name, rows); });
}

void TableFileWriter::PutUInt32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void TableFileWriter::PutInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    PutUInt32(out, static_cast<std::uint32_t>(v));
}

void TableFileWriter::PutFloat(std::vector<std::uint8_t>& out, float v) {
    PutUInt32(out, std::bit_cast<std::uint32_t>(v));
}

void TableFileWriter::PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    PutUInt32(out, static_cast<std::uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void TableFileWriter::PutBool(std::vector<std::uint8_t>& out, bool v) {
    out.push_back(v ? 1 : 0);
}
