// The second map's soak: a save that has just arrived on the tuk-tuk factory, played for a long
// stretch of game time with the scripted buyer under the same watch as the first map's soak
// (no error line, counters within their places, income never dries up, every built station makes
// bodies, the factory drains into its pools at the end).
#include <gtest/gtest.h>

#include "src/agents/spawners/AIPool.h"
#include "src/boot/LoadK.h"
#include "src/state/GlobalData.h"
#include "src/state/SaveSceneDomain.h"
#include "tests/soak/SoakFixture.h"

namespace soak_test {
namespace {

using SecondMapSoak = SoakFixture;

TEST_F(SecondMapSoak, TwoGameHoursFromAFirstArrival) {
    SaveRecordPastTheTutorial(2);

    gh::LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "india_new");
    ASSERT_FALSE(gh::Object::FindObjectsOfType<AIPoolAuto>(true).empty()) << "the scene carries no spawners";
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);

    SoakBuyer buyer;
    const double minutes = SoakMinutes();
    const Played played = Play(buyer, minutes);
    PrintMilestones("second map", buyer, played, minutes);
    EXPECT_EQ(buyer.milestones().refused, 0);
    for (const auto& [key, s] : hub->saveDomain->upgradeDict)
        EXPECT_GT(s.madeNum, 0) << "station " << s.idDL << " never made a body";
    ASSERT_GE(played.coinsPerMinute.size(), 4u);
    ExpectIncomeKeepsComing(played.coinsPerMinute);
    EXPECT_GT(played.coinsPerMinute.back(), 0.0) << "no income at the end";
    DrainAndCheck();
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
}

}  // namespace
}  // namespace soak_test
