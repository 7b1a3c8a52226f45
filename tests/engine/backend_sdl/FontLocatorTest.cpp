#include <gtest/gtest.h>

#include <fstream>

#include "engine/backend_sdl/FontLocator.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

namespace gh::test {
namespace {

TEST(FontLocatorTest, SettingFirstThenTheFirstCandidateThatExists) {
    TempFolder dir;
    std::ofstream(dir / "mine.ttf") << "x";
    std::ofstream(dir / "second.ttf") << "x";
    std::vector<std::filesystem::path> candidates{dir / "missing.ttc", dir / "second.ttf"};

    EXPECT_EQ(FontLocator::Find((dir / "mine.ttf").string(), candidates), dir / "mine.ttf");
    EXPECT_EQ(FontLocator::Find("", candidates), dir / "second.ttf");
    {
        LogCapture log;
        EXPECT_EQ(FontLocator::Find((dir / "gone.ttf").string(), candidates), dir / "second.ttf");
        EXPECT_TRUE(log.Contains("the font setting names no file")) << "a wrong setting is said";
    }
    EXPECT_EQ(FontLocator::Find("", {dir / "missing.ttc"}), std::nullopt);
    // A folder is not a font.
    EXPECT_EQ(FontLocator::Find(dir.Path().string(), {}), std::nullopt);
}

TEST(FontLocatorTest, ChineseFontsComeFirst) {
    const auto& paths = FontLocator::StandardPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

}  // namespace
}  // namespace gh::test
