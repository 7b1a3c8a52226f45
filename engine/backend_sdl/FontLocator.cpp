#include "engine/backend_sdl/FontLocator.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/ConfigFile.h"

namespace gh {

const std::vector<std::filesystem::path>& FontLocator::StandardPaths() {
    static const std::vector<std::filesystem::path> kPaths = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    };
    return kPaths;
}

std::optional<std::filesystem::path> FontLocator::Find(std::string_view setting,
                                                       const std::vector<std::filesystem::path>& candidates) {
    std::error_code ec;
    if (!setting.empty()) {
        std::filesystem::path p{std::string(setting)};
        if (std::filesystem::is_regular_file(p, ec)) return p;
        Log::Warning("font: the font setting names no file (" + p.string() + "); using a standard font");
    }
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return c;
    return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::FindFromSettings() {
    return Find(ConfigFile::Setting(kFontVariable, kFontKey, ""), StandardPaths());
}

}  // namespace gh
