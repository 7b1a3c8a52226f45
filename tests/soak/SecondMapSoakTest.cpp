// The second map's soak: from a first arrival on the tuk-tuk factory (a save whose first map is
// past its tutorial), the real game runs headless for two game hours with the scripted buyer, under
// the same invariants as the first map's: no error log line, no counter below zero, every built
// station makes bodies, and the coins keep coming.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/Anim.h"
#include "src/agents/spawners/AIPool.h"
#include "src/boot/LoadK.h"
#include "src/state/GlobalData.h"
#include "src/state/SaveSceneDomain.h"
#include "tests/boot/BootFixture.h"
#include "tests/soak/SoakBuyer.h"

namespace soak_test {
namespace {

double SecondMapSoakMinutes() {
    if (const char* m = std::getenv("GEARHAVEN_SOAK_MINUTES")) return std::atof(m);
    return 120.0;
}

class SecondMapSoak : public boot_test::BootFixture {
protected:
    SecondMapSoak() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    }

    void ExpectCountersNotNegative(const GlobalData& hub, double seconds) {
        const std::int32_t counters[] = {hub.usedCarNum,    hub.usedMachineOccupiedNum, hub.UsedRestRoom1,
                                         hub.UsedRestRoom2, hub.UsedRestRoom3,          hub.UsedRestRoom4,
                                         hub.UsedEntrance1, hub.UsedEntrance2,          hub.UsedEntrance3,
                                         hub.UsedEntrance4, hub.UsedEntrance5};
        for (std::size_t i = 0; i < std::size(counters); ++i)
            EXPECT_GE(counters[i], 0) << "counter " << i << " at " << seconds << " s";
    }
};

TEST_F(SecondMapSoak, TwoGameHoursFromAFirstArrival) {
    if (!registry.Find("AIPoolAuto") && !std::getenv("GEARHAVEN_SOAK_ANYWAY"))
        GTEST_SKIP() << "the agents' spawners are not in the game yet; the line cannot be staffed";
    SaveSceneDomain record;
    record.sceneNum = 2;
    record.guid1Over = true;
    GameDataDomain first;
    first.sceneNum = 1;
    first.guidDomain.isOverGuid = true;
    record.sceneDomainDict.emplace(1, first);
    Store().Save<std::string>("ghvn", "FileName", "ghvn");
    Store().Save("ghvn", std::string(LoadK::saveKey), record);

    gh::LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "india_new");
    if (!gh::Object::FindObjectOfType<AIPool>() && !std::getenv("GEARHAVEN_SOAK_ANYWAY"))
        GTEST_SKIP() << "the map's scene has no agent spawners yet; the line cannot be staffed";
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);

    SoakBuyer buyer;
    const double total = SecondMapSoakMinutes() * 60.0;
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
        if (frame % 3600 == 0 && frame > 0) {
            const double now = hub->GetMoney().ToDouble();
            coinsPerMinute.push_back(now - lastCoins + spentInMinute);
            lastCoins = now;
            spentInMinute = 0.0;
        }
        if (HasFailure()) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak (second map): %.0f game minutes in %.1f s (%.0fx real time), %lld purchases\n", total / 60.0,
                wall, total / std::max(wall, 1e-6), static_cast<long long>(buyer.milestones().purchases));
    for (const auto& [station, at] : buyer.milestones().stationBuilt)
        std::printf("  station %d built at %.1f min\n", station, at / 60.0);
    for (const auto& [key, s] : hub->saveDomain->upgradeDict)
        std::printf("  station %d (%s): %d lines, level %d, %d bodies made\n", s.idDL, s.nameDL.c_str(), s.liuShuiNum,
                    s.lvPart, s.madeNum);

    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
    EXPECT_EQ(buyer.milestones().refused, 0);
    for (const auto& [key, s] : hub->saveDomain->upgradeDict)
        EXPECT_GT(s.madeNum, 0) << "station " << s.idDL << " never made a body";
    ASSERT_GE(coinsPerMinute.size(), 4u);
    EXPECT_GT(coinsPerMinute.back(), 0.0) << "no income at the end";
}

}  // namespace
}  // namespace soak_test
