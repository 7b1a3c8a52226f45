#pragma once
// The enciphered form of one save file. Layout (integers little-endian):
//
//   offset  size  content
//        0     4  magic "GHSV"
//        4     1  format version, 1
//        5     3  zero
//        8     4  PBKDF2 iteration count
//       12    16  salt, chosen when the file is created and kept by later writes
//       28    12  AES-GCM nonce, fresh for every write
//       40     n  the document, enciphered with AES-256-GCM
//     40+n    16  GCM tag over the 40 header bytes (as additional data) and the ciphertext
//
// The key is PBKDF2-HMAC-SHA256(password, salt, iterations), 32 bytes. Any change to any
// byte fails the tag check, as does another password; the two cannot be told apart.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gh {

class SaveFileCodec {
public:
    static constexpr std::size_t kHeaderSize = 40;
    static constexpr std::size_t kSaltSize = 16;
    static constexpr std::size_t kNonceSize = 12;
    static constexpr std::size_t kTagSize = 16;
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::uint32_t kMaxIterations = 10'000'000;  // a header asking more is not ours

    using Salt = std::array<std::uint8_t, kSaltSize>;
    using Key = std::array<std::uint8_t, 32>;

    struct Header {
        std::uint32_t iterations = 0;
        Salt salt{};
        bool operator==(const Header&) const = default;
    };

    enum class Status { Ok, Truncated, NotASaveFile, UnsupportedVersion, BadTag };

    static Header NewHeader(std::uint32_t iterations);  // with a random salt
    static Status ReadHeader(std::string_view file, Header& header);
    static Key DeriveKey(std::string_view password, const Header& header);

    // The whole file for `document`. Raises std::runtime_error only if the cipher library fails.
    static std::string Encode(std::string_view document, const Header& header, const Key& key);
    // The document of a whole file whose header gave `key`.
    static Status Decode(std::string_view file, const Key& key, std::string& document);

    static std::string_view StatusText(Status status);
};

}  // namespace gh
