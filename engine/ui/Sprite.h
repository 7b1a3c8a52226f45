#pragma once
// Sprite: a picture asset, a PNG file found by resource path ("ui/icons/coin"). It keeps the
// file it came from and its size in pixels (read from the PNG header); the window front end
// reads the pixels from that file, headless runs need no more. Image names its sprite by
// resource path.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Asset.h"

namespace gh {

class Sprite final : public Asset {
public:
    std::filesystem::path file;
    int width = 0;   // pixels
    int height = 0;  // pixels

    // Reads the size from a PNG file; nullptr (logged) when it is missing or not a PNG.
    static std::shared_ptr<Sprite> FromPngFile(const std::filesystem::path& file);
    // The size in a PNG header (the first 24 bytes); false when they are not one.
    static bool ReadPngSize(std::string_view bytes, int& width, int& height);
};

}  // namespace gh
