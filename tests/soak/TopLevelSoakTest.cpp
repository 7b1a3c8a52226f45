// The soaks at the tables' top: a map where everything the shop sells is bought up to its top
// level (every station with all its lines, its last level and software step, every entrance, the
// wardrobe, every lounge and gym unit, the car park's spaces and both inflows at their fastest),
// bought through the screens' calls, then loaded again from that record as a saved game loads, and
// played under the soak's watch: the scene shows every place the record owns (no line cut short),
// nothing logs an error, every counter stays within its places, income keeps coming, and at the
// end the factory drains into its pools.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "src/agents/routes/TargetQueue.h"
#include "src/agents/spawners/AIPool.h"
#include "src/boot/LoadK.h"
#include "src/data/ConfigManager.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/state/RuleManager.h"
#include "src/state/SaveSceneDomain.h"
#include "src/ui/rooms/Canvas_ParkLotUI.h"
#include "tests/soak/SoakFixture.h"

namespace soak_test {
namespace {

// More coins than everything the tables sell costs together.
const gh::BigInt kPurse = gh::BigInt::Parse("1" + std::string(80, '0'));

class TopLevelSoak : public SoakFixture {
protected:
    struct ParkTop {
        std::int32_t spaces = 0, cars = 0, walkIns = 0;
    };

    // Boots the save, buys everything with a purse that covers it all, empties the purse, and
    // loads the map again from the record.
    void BuyEverythingAndReload(int map, const char* scene) {
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), scene);
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        hub->SetMoney(kPurse);
        buyer.BuyEverything(*hub);
        EXPECT_EQ(buyer.milestones().refused, 0);
        ASSERT_GT(hub->GetMoney().Sign(), 0) << "the purse ran out before the shop did";
        if (Canvas_ParkLotUI* park = Canvas_ParkLotUI::InstanceK)
            parkTop = {park->tccMaxLV, park->enterCarMaxLV, park->enterWorkerMaxLV};
        hub->SetMoney(gh::BigInt(0));
        StepSeconds(2.0f);
        ASSERT_NE(RecordManager::Instance, nullptr);
        RecordManager::Instance->SaveData();
        RecordManager::Instance->WaitForSave();

        hub->saveMultiDomain->sceneNum = map;
        Loader().LoadScene(map, true);
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), scene);
        StepSeconds(2.0f);
    }

    // The record owns everything at its top, and the scene shows every place it owns.
    void ExpectEverythingAtTheTop() {
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->saveDomain, nullptr);
        const GameDataDomain& d = *hub->saveDomain;
        ConfigManager& config = ConfigManager::Instance();
        EXPECT_EQ(d.upgradeDict.size(), config.config->BuildCanavsConfigData.size()) << "a station left unbuilt";
        for (const auto& [key, s] : d.upgradeDict) {
            auto last = config.GetUpgradeLastItemData(s.nameDL);
            ASSERT_TRUE(last) << s.nameDL;
            EXPECT_EQ(s.liuShuiNum, config.LiuShuiXianNumMax) << "station " << s.idDL;
            EXPECT_EQ(s.lvPart, last->maxLV) << "station " << s.idDL;
            EXPECT_EQ(s.lvRuanJian, config.ruanjianLVMax) << "station " << s.idDL;
        }
        EXPECT_EQ(hub->GetRuKouNum(), config.rukouNumMax);
        for (const ItemRukouDomain& e : d.rukouList) {
            auto row = config.GetJianZhuConfig("入口" + std::to_string(e.idK));
            ASSERT_TRUE(row) << "entrance " << e.idK;
            EXPECT_EQ(e.lv, row->maxLV) << "entrance " << e.idK;
            EXPECT_EQ(e.lineNum, RuleManager::GetRuKouLineNumMax(row.get(), row->maxLV)) << "entrance " << e.idK;
        }
        if (auto row = config.GetJianZhuConfig("更衣室")) {
            EXPECT_EQ(hub->GetGYSLV(), row->maxLV);
        }
        EXPECT_EQ(d.parkLot.lvPark, parkTop.spaces);
        EXPECT_EQ(d.parkLot.lvEnter, parkTop.cars);
        EXPECT_EQ(d.parkLot.lvEnterWoker, parkTop.walkIns);

        const std::map<AICounterEnum, int> places = ShownPlaces();
        auto shown = [&](AICounterEnum k) {
            auto it = places.find(k);
            return it == places.end() ? 0 : it->second;
        };
        EXPECT_EQ(shown(AICounterEnum::CarPark), RuleManager::GetTCCTCW(d.parkLot.lvPark)) << "car-park spaces";
        if (config.GetJianZhuConfig("更衣室")) {  // the second map has no wardrobe
            EXPECT_EQ(shown(AICounterEnum::Wordrabe), static_cast<int>(RuleManager::GetGYSHaveBox(hub->GetGYSLV())))
                << "wardrobe lockers";
        }
        std::printf("top level: %d car-park spaces, %d lockers", shown(AICounterEnum::CarPark),
                    shown(AICounterEnum::Wordrabe));
        // Every line as long as the record makes it: none cut short by its places.
        for (TargetQueue* q : gh::Object::FindObjectsOfType<TargetQueue>()) {
            const std::int32_t want = hub->GetLineNum(q->ID);
            if (want <= 0) continue;
            EXPECT_EQ(q->LimitCount, want) << "line " << q->ID << " has " << q->MaxQueuePosCount << " places";
            std::printf(", line %d: %d", q->ID, q->LimitCount);
        }
        std::printf("\n");
        for (const auto& [n, r] : d.restRoomDict) {
            auto row = config.GetJianZhuConfig("休息室" + std::to_string(n));
            ASSERT_TRUE(row) << "lounge " << n;
            EXPECT_EQ(r.shouHJNum, row->yinShuiJi) << "lounge " << n;
            EXPECT_EQ(r.lv, row->maxLV) << "lounge " << n;
        }
        for (const auto& [n, r] : d.gymRoomDict) {
            auto row = config.GetJianZhuConfig("健身房" + std::to_string(n));
            if (!row) continue;  // the second map has no gym
            EXPECT_EQ(r.shouHJNum, row->yinShuiJi) << "gym room " << n;
            EXPECT_EQ(r.lv, row->maxLV) << "gym room " << n;
        }
        // A seat for every lounge and gym unit bought.
        const std::pair<AICounterEnum, std::int32_t> rooms[] = {
            {AICounterEnum::RestRoom1, hub->GetRestShjNum(1)}, {AICounterEnum::RestRoom2, hub->GetRestShjNum(2)},
            {AICounterEnum::RestRoom3, hub->GetRestShjNum(3)}, {AICounterEnum::RestRoom4, hub->GetRestShjNum(4)},
            {AICounterEnum::GymRoom1, hub->GetGymShjNum(1)},   {AICounterEnum::GymRoom2, hub->GetGymShjNum(2)}};
        for (const auto& [kind, units] : rooms) {
            if (units > 0) {
                EXPECT_EQ(shown(kind), units) << "seats of room counter " << static_cast<int>(kind);
            }
        }
    }

    void PlayAndDrain(const char* what) {
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        // Twelve game minutes: the agents level off after about four. Three under the sanitizers
        // (the first car needs over two to pass all nine stations), where buying everything and
        // the drain of a full factory take minutes of their own.
        const double minutes = SoakMinutes(12.0, 3.0);
        const Played played = Play(buyer, minutes);
        PrintMilestones(what, buyer, played, minutes);
        std::printf("  agents out of their pools by the minute:");
        for (std::size_t n : played.agentsPerMinute) std::printf(" %zu", n);
        std::printf("\n");
        EXPECT_EQ(buyer.milestones().refused, 0);
        for (const auto& [key, s] : hub->saveDomain->upgradeDict)
            EXPECT_GT(s.madeNum, 0) << "station " << s.idDL << " never made a car";
        ASSERT_GE(played.coinsPerMinute.size(), 2u);
        ExpectIncomeKeepsComing(played.coinsPerMinute);
        EXPECT_GT(played.coinsPerMinute.back(), 0.0) << "no income at the end";
        DrainAndCheck();
    }

    static void ExpectNoErrorAndNoLineLongerThanItsPlaces(const gh::LogCapture& log) {
        for (const auto& [level, line] : log.Lines()) {
            EXPECT_NE(level, gh::LogLevel::Error) << line;
            EXPECT_EQ(line.find("is longer than its"), std::string::npos) << line;
        }
    }

    SoakBuyer buyer;
    ParkTop parkTop;
};

TEST_F(TopLevelSoak, FirstMapWithEverythingAtItsTopLevel) {
    SaveRecordPastTheTutorial(1);
    gh::LogCapture log;
    BuyEverythingAndReload(1, "GameScene");
    ASSERT_FALSE(HasFatalFailure());
    ExpectEverythingAtTheTop();
    PlayAndDrain("first map at the top");
    ExpectNoErrorAndNoLineLongerThanItsPlaces(log);
}

TEST_F(TopLevelSoak, SecondMapWithEverythingAtItsTopLevel) {
    SaveRecordPastTheTutorial(2);
    gh::LogCapture log;
    BuyEverythingAndReload(2, "india_new");
    ASSERT_FALSE(HasFatalFailure());
    ExpectEverythingAtTheTop();
    PlayAndDrain("second map at the top");
    ExpectNoErrorAndNoLineLongerThanItsPlaces(log);
}

}  // namespace
}  // namespace soak_test
