// The whole game twice on one save: a new game plays a minute (its staffed line sells cars) and
// quits; the next start, ten minutes later, resumes with the same coins, diamonds and stations and
// offers the offline award.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Prefs.h"
#include "src/agents/AgentWorld.h"
#include "src/boot/GameBoot.h"
#include "src/boot/LoadManager.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxSave.h"
#include "src/services/GameServices.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/state/RuleManager.h"
#include "src/ui/Canvas_offlineUI.h"
#include "src/ui/UIManagerK.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// One run of the game from its entry, on the saves in `folder`, starting at wall time `now`.
class GameRun {
public:
    gh::test::TestEngine env;

    GameRun(const std::filesystem::path& folder, double now) {
        env.clock.Set(now);
        // Clip events find their materials and templates the way the game's modules set it up.
        gh::AnimSystem::Of(env.engine).SetAssetResolver(
            [res = &env.resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
        Oxbow::OxAudio::ResetForNewRun();
        gh::SaveSettings settings;
        settings.folder = folder;
        settings.password = "whole game";
        settings.iterations = 1000;
        Oxbow::OxSave::Instance().UseSettings(settings);
        GameServices::Parts parts;
        parts.web = std::make_unique<gh::FakeWebClient>();
        parts.bridge = std::make_unique<gh::FakeNativeBridge>();
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        parts.device = {"TestModel", "TestOS", "0123456789abcdef0123456789abcdef", "1.0.0"};
        GameServices::Install(env.engine, std::move(parts));
        StartGearhaven(env.engine);
    }
    ~GameRun() { Oxbow::OxAudio::ResetForNewRun(); }

    bool RunUntilLoaded() {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            env.Step();
            if (LoadManager::Instance && LoadManager::Instance->isLoadDone) return true;
        }
        return false;
    }
    void Quit() {
        env.engine.PostApplicationQuit();
        env.Step();
    }
    double Now() const { return env.clock.UnixSeconds(); }
};

struct Figures {
    std::string coins;
    std::int32_t diamonds;
    std::size_t stations;
    bool operator==(const Figures&) const = default;
};

Figures Of(const GlobalData& hub) {
    return {hub.saveDomain->currency.money, hub.saveDomain->currency.diamond, hub.saveDomain->upgradeDict.size()};
}

TEST(WholeGameTest, ARestartResumesTheFactoryAndTenMinutesAwayGiveTheOfflineAward) {
    gh::test::TempFolder saves;
    Figures before{};
    double quitAt = 0.0;
    {
        GameRun first(saves.Path(), 1.7e9);
        ASSERT_TRUE(first.RunUntilLoaded());
        GlobalData* hub = GlobalData::Instance;
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(RecordManager::Instance, nullptr);
        EXPECT_TRUE(hub->canGuid);  // a new game starts in the tutorial
        EXPECT_TRUE(AgentWorld::IsGuiding());  // the agents see the tutorial controller running
        const gh::BigInt start = hub->GetMoney();
        first.env.StepSeconds(60.0f);
        // Workers come in, staff station 1 and the first cars are sold.
        const gh::BigInt played = hub->GetMoney();
        EXPECT_GT(played, start) << "no car sold in the first minute";

        // What a minute of play does: the tutorial ends, coins come in, diamonds go, a station is built.
        GameDataDomain& map = *hub->saveDomain;
        map.guidDomain.isOverGuid = true;
        hub->canGuid = false;
        hub->AddMoneyK(gh::BigInt(123456));
        ASSERT_TRUE(hub->MinusDiamondK(30));
        map.upgradeDict.insert_or_assign(2, ItemUpgradeUIDomain::NewStation("轮胎", 2));
        map.buildDict[2].isBuildDone = true;
        before = Of(*hub);
        EXPECT_EQ(before, (Figures{(played + gh::BigInt(123456)).ToString(), 70, 2}));
        first.Quit();
        quitAt = first.Now();
    }

    GameRun second(saves.Path(), quitAt + 600.0);
    ASSERT_TRUE(second.RunUntilLoaded());
    GlobalData* hub = GlobalData::Instance;
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(Of(*hub), before);
    EXPECT_FALSE(hub->canGuid);
    // Away from the quit to the map start (after the few seconds of loading).
    const std::int64_t away = hub->saveDomain->offLineSecond - static_cast<std::int64_t>(std::llround(quitAt));
    EXPECT_GE(away, 600);
    EXPECT_LT(away, 610);
    EXPECT_EQ(hub->OfflineInterval, away);
    const std::vector<CanvasTypeK>& shown = UIManagerK::Instance().shownLog;
    EXPECT_NE(std::find(shown.begin(), shown.end(), CanvasTypeK::OFFLINE), shown.end());

    // The offline screen offers the income of those ten minutes.
    auto* screen = gh::SceneObject::Create("Canvas_offline")->AddComponent<Canvas_offlineUI>();
    screen->UpdateUI();
    EXPECT_EQ(screen->numReward, RuleManager::GetOfflineReward(away));
    EXPECT_GT(screen->numReward, gh::BigInt(0));
    EXPECT_NE(screen->desText.find("10分钟"), std::string::npos) << screen->desText;
}

}  // namespace
