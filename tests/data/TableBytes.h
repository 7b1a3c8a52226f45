#pragma once
// Hand-built table-file bytes for tests, written independently of the table compiler's writer so
// that a fault shared by reader and writer cannot hide.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

struct TableBytes {
    std::vector<std::uint8_t> bytes;

    TableBytes& U8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    TableBytes& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    TableBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TableBytes& U64(std::uint64_t v) {
        return U32(static_cast<std::uint32_t>(v)).U32(static_cast<std::uint32_t>(v >> 32));
    }
    TableBytes& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
    TableBytes& Raw(std::string_view s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    TableBytes& Text(std::string_view s) { return U32(static_cast<std::uint32_t>(s.size())).Raw(s); }
    TableBytes& Append(const TableBytes& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }
    // A byte count followed by the record.
    TableBytes& Record(const TableBytes& row) {
        return U32(static_cast<std::uint32_t>(row.bytes.size())).Append(row);
    }

    TableBytes& Header(std::string_view text = "MOLVEN", std::uint32_t version = 4) {
        return Text(text).U32(version);
    }
    // A table block: tag 0x006F0000, the name, the row count, then each row with its byte count.
    TableBytes& Block(std::string_view name, std::initializer_list<TableBytes> rows) {
        U32(0x006F0000).Text(name).U32(static_cast<std::uint32_t>(rows.size()));
        for (const auto& r : rows) Record(r);
        return *this;
    }

    static constexpr std::uint32_t Tag(std::uint32_t kind, std::uint32_t index) {
        return (kind << 16) | index;
    }
    TableBytes& Int(std::uint32_t index, std::int32_t v) {
        return U32(Tag(2, index)).U32(static_cast<std::uint32_t>(v));
    }
    TableBytes& Float(std::uint32_t index, float v) { return U32(Tag(7, index)).F32(v); }
    TableBytes& Str(std::uint32_t index, std::string_view s) { return U32(Tag(8, index)).Text(s); }
    TableBytes& Bool(std::uint32_t index, std::uint8_t v) { return U32(Tag(9, index)).U8(v); }
    TableBytes& Key(std::uint32_t index, std::int32_t v) {
        return U32(Tag(10, index)).U32(static_cast<std::uint32_t>(v));
    }
};
