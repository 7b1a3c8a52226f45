#pragma once
// Reader of the binary configuration-table files: the text "MOLVEN", version 4, then table blocks of
// byte-counted rows, each row a run of (tag, value) pairs. A tag is (kind code << 16) | field index.
// The reader knows nothing of the game's tables; the row classes drive it field by field. Every read
// is bounded by the current window (the whole data, or one record), and a damaged file raises
// TableFileError with one of four messages.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Kind codes of the file format; a kind plus 100 is one element of a repeated field.
enum class TableKind : std::uint16_t {
    Int16 = 1,
    Int32 = 2,
    Int64 = 3,
    UInt16 = 4,
    UInt32 = 5,
    UInt64 = 6,
    Float = 7,
    Text = 8,
    Bool = 9,
    Enum = 10,
    Record = 11,
};

constexpr std::uint16_t kTableRepeatedKind = 100;

constexpr std::uint32_t MakeTableTag(std::uint16_t kindCode, std::uint16_t fieldIndex) {
    return (static_cast<std::uint32_t>(kindCode) << 16) | fieldIndex;
}
constexpr std::uint32_t MakeTableTag(TableKind kind, std::uint16_t fieldIndex) {
    return MakeTableTag(static_cast<std::uint16_t>(kind), fieldIndex);
}

class TableFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    static constexpr std::string_view kInvalidFile = "Invalid molven file";
    static constexpr std::string_view kInvalidVersion = "Invalid molven version";
    static constexpr std::string_view kInvalidTagType = "Invalid tag type";
    static constexpr std::string_view kOutOfBound = "Out of struct bound";
};

class TableFileReader {
public:
    static constexpr std::string_view kHeaderText = "MOLVEN";
    static constexpr std::uint32_t kVersion = 4;
    static constexpr std::uint32_t kTableTag = MakeTableTag(111, 0);  // 0x006F0000

    // Reads over `data` without copying it; the bytes must outlive the reader.
    explicit TableFileReader(std::span<const std::uint8_t> data);

    void ReadHeader();

    // The next tag, or false (reading nothing) when fewer than 4 bytes remain in the window.
    bool ReadTag(std::uint32_t& tag);

    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    std::uint16_t ReadUInt16();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    float ReadFloat();
    std::string ReadString();  // invalid UTF-8 becomes U+FFFD
    bool ReadBool();
    std::int32_t ReadEnumNumber();

    template <class E>
    E ReadEnum() {
        return static_cast<E>(ReadEnumNumber());
    }

    // One element of a repeated field, appended to its list.
    template <class T>
    void ReadElement(std::vector<T>& list);

    // A repeated nested record: the count, then per record its byte count and the record, read by
    // `Row::Deserialize` over a window of exactly those bytes; each complete row is appended.
    template <class Row>
    void ReadRecords(std::vector<std::shared_ptr<Row>>& rows);

    // Passes over the value of a tag that the row does not know.
    void Skip(std::uint32_t tag);
    // Passes over a record count and that many byte-counted records.
    void SkipRecords();

    std::size_t Position() const { return pos_; }
    std::size_t WindowEnd() const { return end_; }

    // UTF-8 with every ill-formed sequence replaced by U+FFFD (one per maximal invalid part).
    static std::string DecodeText(std::span<const std::uint8_t> bytes);

private:
    // Narrows the window to the next `size` bytes (never past the current window) and gives back
    // the window end to restore.
    std::size_t EnterWindow(std::uint32_t size);
    void LeaveWindow(std::size_t outerEnd) { end_ = outerEnd; }
    void Need(std::size_t size) const;
    std::uint64_t ReadLittle(std::size_t size);
    void SkipBytes(std::size_t size);
    void SkipText();

    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

template <class T>
void TableFileReader::ReadElement(std::vector<T>& list) {
    if constexpr (std::is_same_v<T, std::int16_t>)
        list.push_back(ReadInt16());
    else if constexpr (std::is_same_v<T, std::int32_t>)
        list.push_back(ReadInt32());
    else if constexpr (std::is_same_v<T, std::int64_t>)
        list.push_back(ReadInt64());
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        list.push_back(ReadUInt16());
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        list.push_back(ReadUInt32());
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        list.push_back(ReadUInt64());
    else if constexpr (std::is_same_v<T, float>)
        list.push_back(ReadFloat());
    else if constexpr (std::is_same_v<T, std::string>)
        list.push_back(ReadString());
    else if constexpr (std::is_same_v<T, bool>)
        list.push_back(ReadBool());
    else if constexpr (std::is_enum_v<T>)
        list.push_back(ReadEnum<T>());
    else
        static_assert(sizeof(T) == 0, "no table kind for this element type");
}

template <class Row>
void TableFileReader::ReadRecords(std::vector<std::shared_ptr<Row>>& rows) {
    const std::uint32_t count = ReadUInt32();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t size = ReadUInt32();
        auto row = std::make_shared<Row>();
        const std::size_t outer = EnterWindow(size);
        row->Deserialize(*this);
        // The row ends where its last pair ended; the next byte count follows from there.
        LeaveWindow(outer);
        rows.push_back(std::move(row));
    }
}
