// The soak: the real game from its boot scene on the real content, run headless at the fixed step
// for a long stretch of game time with a scripted buyer, checking throughout that nothing logs an
// error and every counter stays within its places, that income never dries up, that every built
// station has made cars, and at the end that the factory drains into its pools. It prints the
// milestones (stations built, cars sold, coins per minute).
#include <gtest/gtest.h>

#include "src/agents/spawners/AIPool.h"
#include "src/boot/LoadK.h"
#include "src/state/GlobalData.h"
#include "src/state/SaveSceneDomain.h"
#include "tests/soak/SoakFixture.h"

namespace soak_test {
namespace {

class Soak : public SoakFixture {
protected:
    void PlayFirstMap(const char* what) {
        gh::LogCapture log;
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), "GameScene");
        ASSERT_FALSE(gh::Object::FindObjectsOfType<AIPoolAuto>(true).empty()) << "the scene carries no spawners";
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);

        SoakBuyer buyer;
        const double minutes = SoakMinutes();
        const Played played = Play(buyer, minutes);
        PrintMilestones(what, buyer, played, minutes);
        EXPECT_EQ(buyer.milestones().refused, 0);
        for (const auto& [key, s] : hub->saveDomain->upgradeDict)
            EXPECT_GT(s.madeNum, 0) << "station " << s.idDL << " never made a car";
        ASSERT_GE(played.coinsPerMinute.size(), 4u);
        ExpectIncomeKeepsComing(played.coinsPerMinute);
        EXPECT_GT(played.coinsPerMinute.back(), 0.0) << "no income at the end";
        EXPECT_GE(buyer.milestones().stationBuilt.size(), 1u) << "the buyer never afforded a second station";
        DrainAndCheck();
        for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
    }
};

TEST_F(Soak, ANewGameInTheTutorialState) { PlayFirstMap("new game"); }

TEST_F(Soak, ASaveWithTheTutorialOver) {
    SaveSceneDomain record;
    record.guid1Over = true;
    Store().Save(LoadK::kRecordFile, LoadK::saveKey, record);
    PlayFirstMap("tutorial over");
}

}  // namespace
}  // namespace soak_test
