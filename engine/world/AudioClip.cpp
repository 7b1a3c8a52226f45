#include "engine/world/AudioClip.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"

namespace gh {
namespace {

std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool ReadExact(std::istream& in, unsigned char* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

struct WavInfo {
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    std::uint64_t dataBytes = 0;
};

// Walks the chunks of a RIFF WAVE stream of `total` bytes; an error text when it is not one.
std::optional<WavInfo> ParseWav(std::istream& in, std::uint64_t total, std::string& error) {
    std::array<unsigned char, 12> head{};
    if (total < 12 || !ReadExact(in, head.data(), 12) ||
        std::string_view(reinterpret_cast<char*>(head.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(head.data()) + 8, 4) != "WAVE") {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= total) {
        std::array<unsigned char, 8> ch{};
        in.seekg(static_cast<std::streamoff>(pos));
        if (!ReadExact(in, ch.data(), 8)) break;
        std::string_view id(reinterpret_cast<char*>(ch.data()), 4);
        std::uint64_t size = U32(ch.data() + 4);
        std::uint64_t bodyStart = pos + 8;
        std::uint64_t available = total - bodyStart;
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < 16 || available < 16 || !ReadExact(in, fmt.data(), 16)) {
                error = "short format chunk";
                return std::nullopt;
            }
            info.channels = U16(fmt.data() + 2);
            info.frequency = static_cast<int>(std::min<std::uint32_t>(U32(fmt.data() + 4), 1u << 30));
            info.blockAlign = U16(fmt.data() + 12);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "data before format";
                return std::nullopt;
            }
            info.dataBytes = std::min(size, available);  // streamed files may give an oversized length
            if (info.channels <= 0 || info.frequency <= 0 || info.blockAlign <= 0) {
                error = "bad format values";
                return std::nullopt;
            }
            return info;
        }
        pos = bodyStart + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

std::shared_ptr<AudioClip> FromStream(std::istream& in, std::uint64_t total, std::string_view name) {
    std::string error;
    std::optional<WavInfo> info = ParseWav(in, total, error);
    if (!info) {
        Log::Error("AudioClip '" + std::string(name) + "': " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels = info->channels;
    clip->frequency = info->frequency;
    clip->samples = static_cast<std::int64_t>(info->dataBytes / static_cast<std::uint64_t>(info->blockAlign));
    clip->length = static_cast<float>(static_cast<double>(clip->samples) / info->frequency);
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Make(float lengthSeconds, std::string resourcePath) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = std::max(0.0f, lengthSeconds);
    clip->path = std::move(resourcePath);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!in || ec) {
        Log::Error("AudioClip '" + file.string() + "': cannot be read");
        return nullptr;
    }
    auto clip = FromStream(in, size, file.string());
    if (clip) clip->file = file.string();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::string_view bytes, std::string_view name) {
    std::istringstream in{std::string(bytes)};
    return FromStream(in, bytes.size(), name);
}

}  // namespace gh
