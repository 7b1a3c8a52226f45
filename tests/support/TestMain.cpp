#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests check log lines through LogCapture; keep the console for warnings and errors.
    gh::Log::SetConsoleLevel(gh::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
