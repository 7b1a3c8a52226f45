#include "src/data/TableFileReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

TableFileReader::TableFileReader(std::span<const std::uint8_t> data)
    : data_(data), pos_(0), end_(data.size()) {}

void TableFileReader::Need(std::size_t size) const {
    // pos_ <= end_ <= data size always holds, so this cannot overflow.
    if (size > end_ - pos_) throw TableFileError(std::string(TableFileError::kOutOfBound));
}

std::uint64_t TableFileReader::ReadLittle(std::size_t size) {
    Need(size);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(data_[pos_ + i]) << (8 * i);
    pos_ += size;
    return v;
}

void TableFileReader::ReadHeader() {
    if (ReadString() != kHeaderText) throw TableFileError(std::string(TableFileError::kInvalidFile));
    if (ReadUInt32() != kVersion) throw TableFileError(std::string(TableFileError::kInvalidVersion));
}

bool TableFileReader::ReadTag(std::uint32_t& tag) {
    if (end_ - pos_ < 4) return false;
    tag = ReadUInt32();
    return true;
}

std::int16_t TableFileReader::ReadInt16() {
    return static_cast<std::int16_t>(ReadLittle(2));
}
std::int32_t TableFileReader::ReadInt32() {
    return static_cast<std::int32_t>(ReadLittle(4));
}
std::int64_t TableFileReader::ReadInt64() {
    return static_cast<std::int64_t>(ReadLittle(8));
}
std::uint16_t TableFileReader::ReadUInt16() {
    return static_cast<std::uint16_t>(ReadLittle(2));
}
std::uint32_t TableFileReader::ReadUInt32() {
    return static_cast<std::uint32_t>(ReadLittle(4));
}
std::uint64_t TableFileReader::ReadUInt64() {
    return ReadLittle(8);
}
float TableFileReader::ReadFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLittle(4)));
}
bool TableFileReader::ReadBool() {
    return ReadLittle(1) != 0;
}
std::int32_t TableFileReader::ReadEnumNumber() {
    return ReadInt32();
}

std::string TableFileReader::ReadString() {
    const std::uint32_t size = ReadUInt32();
    Need(size);
    std::string text = DecodeText(data_.subspan(pos_, size));
    pos_ += size;
    return text;
}

std::size_t TableFileReader::EnterWindow(std::uint32_t size) {
    const std::size_t outer = end_;
    end_ = pos_ + std::min<std::size_t>(size, end_ - pos_);
    return outer;
}

void TableFileReader::SkipBytes(std::size_t size) {
    Need(size);
    pos_ += size;
}

void TableFileReader::SkipText() {
    SkipBytes(ReadUInt32());
}

void TableFileReader::SkipRecords() {
    const std::uint32_t count = ReadUInt32();
    for (std::uint32_t i = 0; i < count; ++i) SkipBytes(ReadUInt32());
}

void TableFileReader::Skip(std::uint32_t tag) {
    std::uint32_t kind = tag >> 16;
    if (kind > kTableRepeatedKind && kind <= kTableRepeatedKind + 10) kind -= kTableRepeatedKind;
    switch (kind) {
        case 1:
        case 4:
            SkipBytes(2);
            return;
        case 2:
        case 5:
        case 7:
        case 10:
            SkipBytes(4);
            return;
        case 3:
        case 6:
            SkipBytes(8);
            return;
        case 9:
            SkipBytes(1);
            return;
        case 8:
            SkipText();
            return;
        case 111:
            SkipRecords();
            return;
        default:
            throw TableFileError(std::string(TableFileError::kInvalidTagType));
    }
}

std::string TableFileReader::DecodeText(std::span<const std::uint8_t> s) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const std::uint8_t b = s[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        // Length of the sequence and the allowed range of its second byte.
        std::size_t len = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0;  // no overlong forms
            if (b == 0xED) hi = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;  // no overlong forms
            if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        }
        if (len == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t good = 1;  // bytes of the sequence that fit so far
        while (good < len && i + good < n) {
            const std::uint8_t c = s[i + good];
            const bool fits = good == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
            if (!fits) break;
            ++good;
        }
        if (good == len) {
            out.append(reinterpret_cast<const char*>(s.data() + i), len);
        } else {
            out += kReplacement;  // the maximal valid start of a sequence counts as one bad character
        }
        i += good;
    }
    return out;
}
