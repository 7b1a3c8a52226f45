// Moving between the maps on the real content: a save on the first map that owns the second loads
// "india_new" and back through the calls the map screen makes, several times, with the save read
// back between. Coins stay with their map, diamonds follow the player into the map being played,
// shop levels are shared, and nothing of the map left behind keeps running.
#include <gtest/gtest.h>

#include <utility>

#include "engine/anim/Anim.h"
#include "engine/ui/Ui.h"
#include "src/agents/OxAILerp.h"
#include "src/agents/spawners/AIPool.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/state/GlobalData.h"
#include "src/state/SaveSceneDomain.h"
#include "tests/boot/BootFixture.h"
#include "tests/soak/SoakBuyer.h"

namespace soak_test {
namespace {

class MapSwitch : public boot_test::BootFixture {
protected:
    MapSwitch() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
    }

    static GameDataDomain Map(int n, const char* money, int diamonds, float shopLevel) {
        GameDataDomain map;
        map.sceneNum = n;
        map.guidDomain.isOverGuid = true;
        map.currency.money = money;
        map.currency.diamond = diamonds;
        ItemShopDomain item;
        item.idK = 3;
        item.lv = shopLevel;
        map.shopDict->emplace(3, item);
        return map;
    }

    SaveSceneDomain Saved() {
        std::optional<SaveSceneDomain> root = Store().Load<SaveSceneDomain>("ghvn", "qorv123");
        return root ? *root : SaveSceneDomain{};
    }

    // The diamonds of every map in a saved record (the next map start gathers them).
    static int Diamonds(const SaveSceneDomain& saved) {
        int sum = 0;
        for (const auto& [n, map] : saved.sceneDomainDict) sum += map.currency.diamond;
        return sum;
    }

    // Every agent, shown or pooled, and every spawner of the map being played.
    static std::vector<gh::Ref<gh::Component>> AgentsAndSpawners() {
        std::vector<gh::Ref<gh::Component>> out;
        for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>(true)) out.emplace_back(a);
        for (AIPool* p : gh::Object::FindObjectsOfType<AIPool>(true)) out.emplace_back(p);
        return out;
    }
    static int StillThere(const std::vector<gh::Ref<gh::Component>>& before) {
        int n = 0;
        for (const auto& r : before) n += r.Get() != nullptr;
        return n;
    }

    // Cars made by the current map's stations so far.
    static int Made() {
        int made = 0;
        for (const auto& [key, s] : GlobalData::Instance->saveDomain->upgradeDict) made += s.madeNum;
        return made;
    }

    // What the map screen's card does: name the map in the record and start the loading screen.
    // Saves a game on the first map, past its tutorial, holding both maps' records, and boots it.
    void BootFirstMapWith(GameDataDomain first, GameDataDomain second) {
        SaveSceneDomain root;
        root.sceneNum = 1;
        root.guid1Over = true;
        root.sceneDomainDict.emplace(1, std::move(first));
        root.sceneDomainDict.emplace(2, std::move(second));
        Store().Save<std::string>("ghvn", "FileName", "ghvn");
        Store().Save("ghvn", "qorv123", root);
        Boot();
    }
    void GoTo(int map) {
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        hub->saveMultiDomain->sceneNum = map;
        Loader().LoadScene(map, true);
        gh::Text* name = Loader().txtSceneChanegFirmName.Get();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), map == 2 ? LoadManager::kMap2Name : LoadManager::kMap1Name);
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), map == 2 ? "india_new" : "GameScene");
    }
};

TEST_F(MapSwitch, CoinsStayWithTheirMapDiamondsFollowThePlayerAndNothingOfTheOtherMapRuns) {
    gh::LogCapture log;
    BootFirstMapWith(Map(1, "123456", 50, 2.0f), Map(2, "777", 30, 5.0f));
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "GameScene");
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->GetDiamond(), 80) << "the diamonds of both maps are gathered into the map played";
    EXPECT_EQ(hub->saveDomain->shopDict->at(3).lv, 5.0f) << "the maps share the higher shop level";

    for (int round = 0; round < 3; ++round) {
        const gh::BigInt firstCoins = GlobalData::Instance->GetMoney();
        GoTo(2);
        hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->saveMultiDomain->sceneNum, 2);
        EXPECT_EQ(hub->GetDiamond(), 80) << "round " << round;
        EXPECT_EQ(hub->saveDomain->shopDict->at(3).lv, 5.0f);
        EXPECT_NE(BuildingDataManager::Existing(), nullptr);
        EXPECT_NE(IndiaEntranceManager::Existing(), nullptr);
        EXPECT_EQ(EntranceManager::Existing(), nullptr) << "the first map's set-up is gone";
        EXPECT_EQ(LevelDataManager::Existing(), nullptr) << "the first map's registry is gone";
        StepSeconds(3.0f);

        // The save read back between the moves names the map played and keeps the other map's coins.
        SaveSceneDomain saved = Saved();
        EXPECT_EQ(saved.sceneNum, 2);
        ASSERT_TRUE(saved.sceneDomainDict.contains(1));
        EXPECT_EQ(gh::BigInt::Parse(saved.sceneDomainDict.at(1).currency.money), firstCoins) << "round " << round;
        EXPECT_EQ(Diamonds(saved), 80) << "no diamond is lost or doubled on disk, round " << round;

        const gh::BigInt secondCoins = GlobalData::Instance->GetMoney();
        GoTo(1);
        hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->GetMoney(), firstCoins) << "the first map's coins came back, round " << round;
        EXPECT_EQ(hub->GetDiamond(), 80);
        EXPECT_EQ(BuildingDataManager::Existing(), nullptr) << "the second map's registry is gone";
        EXPECT_EQ(IndiaEntranceManager::Existing(), nullptr);
        StepSeconds(3.0f);
        saved = Saved();
        EXPECT_EQ(saved.sceneNum, 1);
        EXPECT_EQ(gh::BigInt::Parse(saved.sceneDomainDict.at(2).currency.money), secondCoins) << "round " << round;
        EXPECT_EQ(Diamonds(saved), 80);
    }
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
}

TEST_F(MapSwitch, WithAgentsAtWorkEachMapRunsOnlyItsOwnAndKeepsWhatItEarned) {
    gh::LogCapture log;
    BootFirstMapWith(Map(1, "5000", 10, 1.0f), Map(2, "5000", 10, 1.0f));
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "GameScene");
    SoakBuyer buyer;
    // A few minutes of play on each map in turn: agents walk, cars are sold, then the player moves.
    auto play = [&](double minutes) {
        for (int frame = 0; frame < static_cast<int>(minutes * 3600.0); ++frame) {
            Step();
            if (frame % 60 == 0) buyer.Step(*GlobalData::Instance, frame / 60.0);
        }
    };
    const int route[] = {1, 2, 1, 2, 1};
    for (std::size_t stop = 0; stop + 1 < std::size(route); ++stop) {
        const int map = route[stop];
        const int madeBefore = Made();
        play(4.0);
        EXPECT_FALSE(gh::Object::FindObjectsOfType<OxAILerp>().empty()) << "nobody at work on map " << map;
        EXPECT_GT(Made(), madeBefore) << "no car made on map " << map << " at stop " << stop;
        const gh::BigInt coins = GlobalData::Instance->GetMoney();
        const int made = Made();
        const std::vector<gh::Ref<gh::Component>> agents = AgentsAndSpawners();
        EXPECT_FALSE(agents.empty());
        GoTo(route[stop + 1]);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(StillThere(agents), 0) << "agents or spawners of map " << map << " outlived the move, stop " << stop;
        // The save read back holds what the map left behind earned and made.
        const SaveSceneDomain saved = Saved();
        ASSERT_TRUE(saved.sceneDomainDict.contains(map));
        const GameDataDomain& left = saved.sceneDomainDict.at(map);
        EXPECT_EQ(gh::BigInt::Parse(left.currency.money), coins) << "stop " << stop;
        int savedMade = 0;
        for (const auto& [key, s] : left.upgradeDict) savedMade += s.madeNum;
        EXPECT_EQ(savedMade, made) << "stop " << stop;
    }
    for (const auto& [level, line] : log.Lines()) EXPECT_NE(level, gh::LogLevel::Error) << line;
}

}  // namespace
}  // namespace soak_test
