// The soak: the real game from its boot scene on the real content, run headless at the fixed step
// for a long stretch of game time with a scripted buyer, checking throughout that nothing logs an
// error and no counter goes negative, and at the end that every built station has made cars and
// the coins grew. It prints the milestones (stations built, cars sold, coins per minute).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/Anim.h"
#include "src/agents/spawners/AIPool.h"
#include "src/boot/LoadK.h"
#include "src/state/GlobalData.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/spawners/AIPool.h"
#include "tests/boot/BootFixture.h"
#include "tests/soak/RouteDump.h"
#include "tests/soak/SoakBuyer.h"

namespace soak_test {
namespace {

// Game minutes a soak plays: two game hours, ten minutes under the sanitizers (which run it many
// times slower); GEARHAVEN_SOAK_MINUTES overrides.
double SoakMinutes() {
    if (const char* m = std::getenv("GEARHAVEN_SOAK_MINUTES")) return std::atof(m);
#if defined(__SANITIZE_ADDRESS__)
    return 10.0;
#else
    return 120.0;
#endif
}

class Soak : public boot_test::BootFixture {
protected:
    Soak() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    }

    // The counters the screens and tasks read never go below zero.
    void ExpectCountersNotNegative(const GlobalData& hub, double seconds) {
        const std::int32_t counters[] = {hub.usedCarNum,     hub.usedMachineOccupiedNum, hub.UsedGYSBox,
                                         hub.UsedGymRoom1,   hub.UsedGymRoom2,           hub.UsedRestRoom1,
                                         hub.UsedRestRoom2,  hub.UsedRestRoom3,          hub.UsedEntrance1,
                                         hub.UsedEntrance2,  hub.UsedEntrance3,          hub.UsedEntrance4,
                                         hub.UsedEntrance5};
        for (std::size_t i = 0; i < std::size(counters); ++i)
            EXPECT_GE(counters[i], 0) << "counter " << i << " at " << seconds << " s";
    }

    void Play(const char* what) {
        gh::LogCapture log;
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), "GameScene");
        if (gh::Object::FindObjectsOfType<AIPoolAuto>(true).empty() && !std::getenv("GEARHAVEN_SOAK_ANYWAY"))
            GTEST_SKIP() << "the scene's spawners are not switched on yet; the line cannot be staffed";
        if (!gh::Object::FindObjectOfType<AIPool>() && !std::getenv("GEARHAVEN_SOAK_ANYWAY"))
            GTEST_SKIP() << "the map's scene has no agent spawners yet; the line cannot be staffed";
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);

        SoakBuyer buyer;
        const double total = SoakMinutes() * 60.0;
        const auto start = std::chrono::steady_clock::now();
        std::vector<double> coinsPerMinute;
        double lastCoins = hub->GetMoney().ToDouble(), spentInMinute = 0.0;
        int frame = 0;
        for (double t = 0.0; t < total; t += gh::test::TestEngine::kFrame, ++frame) {
            Step();
            if (frame % 60 != 0) continue;
            const double before = hub->GetMoney().ToDouble();
            buyer.Step(*hub, t);
            spentInMinute += before - hub->GetMoney().ToDouble();
            ExpectCountersNotNegative(*hub, t);
            if (frame % 3600 == 0 && frame > 0) {  // a game minute: income = coins gained + coins spent
                const double now = hub->GetMoney().ToDouble();
                coinsPerMinute.push_back(now - lastCoins + spentInMinute);
                lastCoins = now;
                spentInMinute = 0.0;
            }
            if (HasFailure()) break;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        std::printf("soak (%s): %.0f game minutes in %.1f s (%.0fx real time), %lld purchases\n", what,
                    total / 60.0, wall, total / std::max(wall, 1e-6),
                    static_cast<long long>(buyer.milestones().purchases));
        for (const auto& [station, at] : buyer.milestones().stationBuilt)
            std::printf("  station %d built at %.1f min\n", station, at / 60.0);
        for (const auto& [key, s] : hub->saveDomain->upgradeDict)
            std::printf("  station %d (%s): %d lines, level %d, %d cars made\n", s.idDL, s.nameDL.c_str(), s.liuShuiNum,
                        s.lvPart, s.madeNum);
        for (std::size_t m = 0; m < coinsPerMinute.size(); m += std::max<std::size_t>(1, coinsPerMinute.size() / 8))
            std::printf("  minute %zu: %.0f coins a minute\n", m + 1, coinsPerMinute[m]);

        std::printf("  %zu agents in the factory at the end, %s coins\n",
                    gh::Object::FindObjectsOfType<OxAILerp>().size(), hub->GetMoney().ToString().c_str());

        if (std::getenv("GEARHAVEN_SOAK_DUMP")) PrintRoutes();
        for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
        EXPECT_EQ(buyer.milestones().refused, 0);
        for (const auto& [key, s] : hub->saveDomain->upgradeDict)
            EXPECT_GT(s.madeNum, 0) << "station " << s.idDL << " never made a car";
        ASSERT_GE(coinsPerMinute.size(), 4u);
        EXPECT_GT(coinsPerMinute.back(), 0.0) << "no income at the end";
        EXPECT_GE(buyer.milestones().stationBuilt.size(), 1u) << "the buyer never afforded a second station";
    }
};

TEST_F(Soak, ANewGameInTheTutorialState) { Play("new game"); }

TEST_F(Soak, ASaveWithTheTutorialOver) {
    SaveSceneDomain record;
    record.guid1Over = true;
    Store().Save(LoadK::kRecordFile, LoadK::saveKey, record);
    Play("tutorial over");
}

}  // namespace
}  // namespace soak_test
