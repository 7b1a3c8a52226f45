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
