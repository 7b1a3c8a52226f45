// The developer scenes: every scene of content/scenes/dev loads without errors and runs from the
// command line; the option takes plain names only and never uses the player's data folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"
#include "tests/support/TempFolder.h"

namespace camtest {
namespace {

class DevScenes : public ::testing::Test {
protected:
    // The last argument makes setenv replace a value that is already set, and SDL's dummy driver
    // needs no sound device, so this has to happen before a test calls Run.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    void TearDown() override { gh::DataDir::Reset(); }

    int Run(std::vector<std::string> args) {
        gearhaven::AppIo io;
        io.out = &out;
        io.err = &err;
        io.pace = false;
        io.allowWindow = false;
        return gearhaven::AppMain(args, io);
    }
    // Both streams last for the whole test and Run doesn't empty them, so in the scene loop the
    // text printed for a failing scene also holds what earlier scenes wrote to err.
    std::ostringstream out, err;
};

TEST_F(DevScenes, EveryDevSceneRunsWithoutErrors) {
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GH_CONTENT_DIR) / "scenes/dev")) {
        if (entry.path().extension() != ".json") continue;
        ++scenes;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // The data folder and the log capture are made anew for each scene, so a save file or an
        // error line found below belongs to the scene named in the trace.
        gh::test::TempFolder data;
        gh::LogCapture logs;
        EXPECT_EQ(Run({"--dev-scene", name, "--seconds", "2", "--speed", "100", "--data-dir", data.Path().string()}), 0)
            << err.str();
        for (const auto& [level, line] : logs.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
        EXPECT_FALSE(std::filesystem::exists(data.Path() / "ghvn.sav")) << "no save is written";
        // TearDown runs once, after the whole loop, so the folder set by this run is dropped here,
        // before its TempFolder goes.
        gh::DataDir::Reset();
    }
    // Without a minimum count, a folder with no .json files would pass with nothing run.
    EXPECT_GE(scenes, 2);
}

TEST_F(DevScenes, UnknownSceneAndUnsafeNames) {
    gh::test::TempFolder data;
    EXPECT_EQ(Run({"--dev-scene", "nothing-here", "--seconds", "1", "--data-dir", data.Path().string()}), 2);
    EXPECT_NE(err.str().find("no developer scene 'nothing-here'"), std::string::npos);
    // These go through the parser alone and no app starts: a parent path, an absolute path, a
    // slash, a space and an empty name are each refused.
    for (const char* bad : {"../GameScene", "/etc/passwd", "dev/rig", "a b", ""}) {
        auto r = gearhaven::ParseCommandLine({"--dev-scene", bad});
        EXPECT_FALSE(r.ok()) << bad;
    }
    EXPECT_TRUE(gearhaven::ParseCommandLine({"--dev-scene", "rig"}).ok());
    EXPECT_NE(gearhaven::UsageText().find("--dev-scene NAME"), std::string::npos);
}

TEST_F(DevScenes, WithoutADataFolderAScratchFolderIsUsed) {
    const char* home = getenv("XDG_DATA_HOME");
    gh::test::TempFolder fakeHome;
    // The data home points at an empty temporary folder, so a "gearhaven" folder appearing in it
    // would show that the run used the player's location.
    setenv("XDG_DATA_HOME", fakeHome.Path().c_str(), 1);
    EXPECT_EQ(Run({"--dev-scene", "rig", "--seconds", "1", "--speed", "100"}), 0) << err.str();
    EXPECT_FALSE(std::filesystem::exists(fakeHome.Path() / "gearhaven")) << "the player's folder is untouched";
    if (home)
        setenv("XDG_DATA_HOME", home, 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace camtest
