// The all-maximum cheat in the real map scenes: with the developer switch on, the home screen's
// debug button (and Space) raise the current map to its top on both maps; with it off the button
// is not there and Space does nothing.
#include <gtest/gtest.h>

#include "engine/platform/DebugSetting.h"
#include "src/boot/LoadManager.h"
#include "src/camera/devtools/DebugManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "tests/e2e/GameByTaps.h"

namespace e2e_test {
namespace {

class DebugCheatInMaps : public GameByTaps {
protected:
    ~DebugCheatInMaps() override { gh::DebugSetting::Set(std::nullopt); }

    void Start(bool debug) {
        gh::DebugSetting::Set(debug);
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), "GameScene");
        FinishTutorial();
        StepSeconds(1.0f);
    }
    void GoTo(int map) {
        GlobalData::Instance->saveDomain->guidDomain.isOverGuid = true;  // keep the first map's record
        GlobalData::Instance->saveMultiDomain->sceneNum = map;
        Loader().LoadScene(map, true);
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), map == 2 ? "india_new" : "GameScene");
        StepSeconds(1.0f);
    }
    static bool AtTop(const GameDataDomain& d) {
        if (d.buildDict.size() != 9 || d.upgradeDict.size() != 9) return false;
        for (const auto& [key, b] : d.buildDict)
            if (!b.isBuildDone) return false;
        for (const auto& [key, s] : d.upgradeDict)
            if (s.lvPart != 1000 || s.liuShuiNum != 4) return false;
        return d.rukouList.size() == 5 && d.parkLot.lvPark == 10;
    }
};

TEST_F(DebugCheatInMaps, TheHomeButtonRaisesEachMapToItsTop) {
    gh::LogCapture log;
    Start(true);
    for (int map : {1, 2}) {
        SCOPED_TRACE("map " + std::to_string(map));
        if (map == 2) GoTo(2);
        ASSERT_NE(DebugManager::Instance, nullptr);
        ShouYeCanvasUI* home = ShouYeCanvasUI::Instance;
        ASSERT_NE(home, nullptr);
        GameDataDomain& record = *GlobalData::Instance->saveDomain;
        EXPECT_FALSE(AtTop(record));
        ASSERT_TRUE(TapOn(*home->gameObject(), "BtnDebug"));
        EXPECT_TRUE(AtTop(record));
        EXPECT_EQ(record.restRoomDict.size(), map == 1 ? 3u : 4u);
        StepSeconds(2.0f);  // the scene takes the new state without complaint
    }
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
}

TEST_F(DebugCheatInMaps, WithTheSwitchOffThereIsNoButtonAndSpaceDoesNothing) {
    Start(false);
    ASSERT_NE(DebugManager::Instance, nullptr);
    ShouYeCanvasUI* home = ShouYeCanvasUI::Instance;
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->btnDebug.Get()->gameObject()->activeSelf());
    input.PressKey(gh::KeyCode::Space);
    Step();
    input.ReleaseKey(gh::KeyCode::Space);
    Step();
    EXPECT_FALSE(AtTop(*GlobalData::Instance->saveDomain));

    gh::DebugSetting::Set(true);  // Space is read every frame: switched on, it acts at once
    input.PressKey(gh::KeyCode::Space);
    Step();
    input.ReleaseKey(gh::KeyCode::Space);
    Step();
    EXPECT_TRUE(AtTop(*GlobalData::Instance->saveDomain));
}

}  // namespace
}  // namespace e2e_test
