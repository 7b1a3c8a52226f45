#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesEveryLevelInOrder) {
    gh::LogCapture capture;
    gh::Log::Info("a");
    gh::Log::Warning("b");
    gh::Log::Error("c");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, gh::LogLevel::Info);
    EXPECT_EQ(lines[2].second, "c");
    EXPECT_TRUE(capture.Has(gh::LogLevel::Warning, "b"));
}

TEST(Log, OutsideTextIsShortAndEscaped) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string logged;
    };
    const Case cases[] = {
        {"ok", 200, "ok"},
        {"数据启动", 200, "数据启动"},
        {"a\nb\tc\r\x1b[2J\x07\x7f", 200, "a\\nb\\tc\\r\\x1b[2J\\x07\\x7f"},
        {"back\\slash", 200, "back\\\\slash"},
        {std::string("nul\0x", 5), 200, "nul\\x00x"},
        {"\xc2\x9b" "31m", 200, "\\xc2\\x9b31m"},          // a C1 control in UTF-8
        {"\xff\xfe" "bad", 200, "\\xff\\xfebad"},            // bytes that are no UTF-8
        {"\xe6\x95", 200, "\\xe6\\x95"},                     // a character cut short
        {std::string(10, 'x'), 4, "xxxx... (10 bytes)"},
        {"ab数据", 4, "ab... (8 bytes)"},                     // never half a character
    };
    for (const auto& c : cases) EXPECT_EQ(gh::Log::Outside(c.text, c.max), c.logged) << c.text;
    const std::string reply(10 << 20, 'r');
    EXPECT_EQ(gh::Log::Outside(reply).size(), 200u + std::string("... (10485760 bytes)").size());
}
