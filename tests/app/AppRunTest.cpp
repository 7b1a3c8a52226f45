// Whole runs of the app: headless with status lines, screenshots, bad arguments.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/App.h"
#include "app/StatusLine.h"
#include "engine/platform/DataDir.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TempFolder.h"

namespace gearhaven::test {
namespace {

class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override {
        SetStatusLineSource({});
        gh::DataDir::Reset();
    }

    int Run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(data.Path().string());
        AppIo io;
        io.out = &out;
        io.err = &err;
        io.pace = false;
        io.allowWindow = false;
        return AppMain(args, io);
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

    gh::test::TempFolder data;
    std::ostringstream out, err;
};

TEST_F(AppRunTest, HeadlessRunPrintsAStatusLineEveryFiveSeconds) {
    EXPECT_EQ(Run({"--headless", "--seconds", "11", "--speed", "50"}), 0) << err.str();
    EXPECT_EQ(Lines(out.str()),
              (std::vector<std::string>{"gearhaven [5.0 s] map 1, coins 20000, diamonds 100, stations 1, cars sold 0",
                                        "gearhaven [10.0 s] map 1, coins 20000, diamonds 100, stations 1, cars sold 0"}));
}

TEST_F(AppRunTest, TheGameCanReplaceTheStatusLine) {
    SetStatusLineSource(
        [](gh::Engine& e) { return "map 1, coins " + std::to_string(e.timeState().frameCount); });
    EXPECT_EQ(Run({"--headless", "--seconds", "5", "--speed", "10"}), 0);
    EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{"gearhaven [5.0 s] map 1, coins 300"}));
}

TEST_F(AppRunTest, ScreenshotWritesAPngOfTheScreenAndEnds) {
    const auto file = data / "shot.png";
    EXPECT_EQ(Run({"--screenshot", file.string(), "--at", "0.5", "--speed", "10"}), 0) << err.str();
    std::ifstream in(file, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    int w = 0, h = 0;
    ASSERT_TRUE(gh::Sprite::ReadPngSize(head, w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    EXPECT_NE(out.str().find("screenshot at 0.5 s written to " + file.string()), std::string::npos)
        << out.str();

    out.str("");
    EXPECT_EQ(Run({"--screenshot", (data / "missing/folder/x.png").string(), "--at", "0"}), 1)
        << "a screenshot that cannot be written fails the run";
    EXPECT_NE(err.str().find("cannot be written"), std::string::npos);
}

TEST_F(AppRunTest, BadArgumentsAndHelp) {
    EXPECT_EQ(Run({"--speed", "fast"}), 2);
    EXPECT_NE(err.str().find("gearhaven: --speed: 'fast' is not a whole number"), std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("gearhaven --help"), std::string::npos);
    EXPECT_TRUE(out.str().empty()) << "nothing ran";

    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(out.str(), UsageText());
}

TEST_F(AppRunTest, SpeedMaxDoesNotWaitForTheWallClock) {
    AppIo io;
    io.out = &out;
    io.err = &err;
    io.pace = true;  // as a real run: only --speed max may skip the waiting
    io.allowWindow = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AppMain({"--headless", "--seconds", "120", "--speed", "max", "--data-dir", data.Path().string()}, io),
              0)
        << err.str();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(wall, 20.0) << "two minutes of game time, unpaced";
    EXPECT_EQ(Lines(out.str()).size(), 24u) << "every status line still comes";

    EXPECT_EQ(Run({"--headless", "--seconds", "1e308"}), 2) << "a limit that never comes is refused";
    EXPECT_EQ(Run({"--headless", "--seconds", "1", "--server", "file:///etc/passwd"}), 2);
}

TEST_F(AppRunTest, ADataFolderThatCannotBeMadeStopsTheRun) {
    std::ofstream(data / "plain-file") << "x";
    AppIo io;
    io.out = &out;
    io.err = &err;
    io.pace = false;
    io.allowWindow = false;
    EXPECT_EQ(AppMain({"--headless", "--seconds", "1", "--data-dir", (data / "plain-file").string()}, io), 1);
    EXPECT_NE(err.str().find("cannot use the data folder"), std::string::npos);
}

}  // namespace
}  // namespace gearhaven::test
