#include "engine/platform/SaveFileCodec.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace gh {
namespace {

constexpr char kMagic[4] = {'G', 'H', 'S', 'V'};

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void RandomBytes(std::uint8_t* out, std::size_t size) {
    if (RAND_bytes(out, static_cast<int>(size)) != 1)
        throw std::runtime_error("no random bytes for the save file");
}

std::string HeaderBytes(const SaveFileCodec::Header& header, const std::uint8_t* nonce) {
    std::string bytes(SaveFileCodec::kHeaderSize, '\0');
    std::memcpy(bytes.data(), kMagic, 4);
    bytes[4] = static_cast<char>(SaveFileCodec::kVersion);
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((header.iterations >> (8 * i)) & 0xFF);
    std::memcpy(bytes.data() + 12, header.salt.data(), SaveFileCodec::kSaltSize);
    std::memcpy(bytes.data() + 28, nonce, SaveFileCodec::kNonceSize);
    return bytes;
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

SaveFileCodec::Header SaveFileCodec::NewHeader(std::uint32_t iterations) {
    Header header;
    header.iterations = iterations;
    RandomBytes(header.salt.data(), header.salt.size());
    return header;
}

SaveFileCodec::Status SaveFileCodec::ReadHeader(std::string_view file, Header& header) {
    if (file.size() >= 4 && std::memcmp(file.data(), kMagic, 4) != 0) return Status::NotASaveFile;
    if (file.size() < kHeaderSize + kTagSize) return Status::Truncated;
    if (static_cast<std::uint8_t>(file[4]) != kVersion) return Status::UnsupportedVersion;
    std::uint32_t iterations = 0;
    for (int i = 0; i < 4; ++i)
        iterations |= std::uint32_t{static_cast<std::uint8_t>(file[8 + i])} << (8 * i);
    if (iterations == 0 || iterations > kMaxIterations) return Status::NotASaveFile;
    header.iterations = iterations;
    std::memcpy(header.salt.data(), file.data() + 12, kSaltSize);
    return Status::Ok;
}

SaveFileCodec::Key SaveFileCodec::DeriveKey(std::string_view password, const Header& header) {
    Key key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), header.salt.data(),
                          static_cast<int>(header.salt.size()), static_cast<int>(header.iterations),
                          EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1) {
        throw std::runtime_error("key derivation failed");
    }
    return key;
}

std::string SaveFileCodec::Encode(std::string_view document, const Header& header, const Key& key) {
    std::uint8_t nonce[kNonceSize];
    RandomBytes(nonce, sizeof nonce);
    std::string out = HeaderBytes(header, nonce);
    out.resize(kHeaderSize + document.size() + kTagSize);
    auto* cipherText = reinterpret_cast<unsigned char*>(out.data() + kHeaderSize);

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(out), kHeaderSize) == 1 &&
              EVP_EncryptUpdate(ctx.get(), cipherText, &len, Bytes(document),
                                static_cast<int>(document.size())) == 1 &&
              EVP_EncryptFinal_ex(ctx.get(), cipherText + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                  out.data() + kHeaderSize + document.size()) == 1;
    if (!ok) throw std::runtime_error("save file encryption failed");
    return out;
}

SaveFileCodec::Status SaveFileCodec::Decode(std::string_view file, const Key& key, std::string& document) {
    Header header;
    if (Status s = ReadHeader(file, header); s != Status::Ok) return s;
    const std::size_t size = file.size() - kHeaderSize - kTagSize;
    std::string plain(size, '\0');
    std::uint8_t tag[kTagSize];
    std::memcpy(tag, file.data() + kHeaderSize + size, kTagSize);

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), Bytes(file) + 28) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(file), kHeaderSize) == 1 &&
        EVP_DecryptUpdate(ctx.get(), out, &len, Bytes(file) + kHeaderSize, static_cast<int>(size)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), out + len, &len) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return Status::BadTag;
    }
    document = std::move(plain);
    return Status::Ok;
}

std::string_view SaveFileCodec::StatusText(Status status) {
    switch (status) {
        case Status::Ok:
            return "ok";
        case Status::Truncated:
            return "the file is truncated";
        case Status::NotASaveFile:
            return "the file is not a save file";
        case Status::UnsupportedVersion:
            return "the file has an unknown format version";
        case Status::BadTag:
            return "the file fails its check (damaged, or written with another password)";
    }
    return "unknown";
}

}  // namespace gh
