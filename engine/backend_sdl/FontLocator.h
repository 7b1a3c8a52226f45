#pragma once
// FontLocator: the font file labels are drawn with. The font setting (the environment
// variable GEARHAVEN_FONT, else `font` in gearhaven.conf) when that file exists, else the
// first standard Debian font that exists, Chinese-capable ones first (fonts-wqy-microhei).

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace gh {

class FontLocator {
public:
    static constexpr std::string_view kFontVariable = "GEARHAVEN_FONT";
    static constexpr std::string_view kFontKey = "font";

    static const std::vector<std::filesystem::path>& StandardPaths();
    // `setting` when it names a file (a setting that names nothing is logged), else the first
    // candidate that exists; nothing when none does.
    static std::optional<std::filesystem::path> Find(std::string_view setting,
                                                     const std::vector<std::filesystem::path>& candidates);
    // Find with the font setting and the standard paths.
    static std::optional<std::filesystem::path> FindFromSettings();
};

}  // namespace gh
