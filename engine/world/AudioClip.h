#pragma once
// AudioClip: a sound asset. Headless runs need only its length; the window front end plays
// the file it came from. Clips are read from RIFF WAVE files (PCM or any other coding with a
// fixed block size).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"

namespace gh {

class AudioClip final : public Asset {
public:
    float length = 0.0f;  // seconds
    int frequency = 0;    // samples per second
    int channels = 0;
    std::int64_t samples = 0;  // per channel
    std::string file;          // the file it was read from (empty for clips made in code)

    // A clip of a given length with no file (tests, generated sounds).
    static std::shared_ptr<AudioClip> Make(float lengthSeconds, std::string resourcePath = {});
    // Reads the header of a WAVE file; nullptr (logged) when it is missing or malformed.
    static std::shared_ptr<AudioClip> FromWavFile(const std::filesystem::path& file);
    static std::shared_ptr<AudioClip> FromWavBytes(std::string_view bytes, std::string_view name);
};

}  // namespace gh
