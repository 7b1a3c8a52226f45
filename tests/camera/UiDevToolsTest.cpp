// The test scripts that reach agents, effects and screens: TestGym's burst, lounge and screen keys
// and TestAIGroup's agents, each inert with the developer switch off.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppModules.h"
#include "engine/core/Log.h"
#include "engine/data/ObjectLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DebugSetting.h"
#include "engine/ui/Ui.h"
#include "src/agents/routes/TargetBase.h"
#include "src/boot/GameBoot.h"
#include "src/factory/burst/BoomAward.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/devtools/TestAIGroup.h"
#include "src/ui/devtools/TestGym.h"
#include "src/ui/rooms/RoomScreens.h"
#include "tests/support/EngineFixture.h"

namespace camtest {
namespace {

// Tests the developer scripts that reach money, effects, screens and walking agents, with the real
// modules registered. A key press goes through the input system to GymDriver, which calls TestGym
// in its Update, and the result is read from the hub, the live bursts, the lounge screen or the
// calls FigureLog has stored. The agent tests load whole scenes and start the agents through
// TestAIGroup, directly or by a click on the button. The developer switch is shared state, so the
// fixture clears it at the end.
class FigureLog : public gh::Component, public BoomFigureHold {
public:
    std::vector<std::string> calls;
    void SetCanShowCoin(bool v) override { calls.push_back(std::string("coin ") + (v ? "on" : "off")); }
    void SetCanShowDiamond(bool v) override { calls.push_back(std::string("diamond ") + (v ? "on" : "off")); }
};

// Calls the operations nothing in the game calls, every frame, as a scene binding would.
class GymDriver : public gh::Component {
public:
    gh::Ref<TestGym> gym;
    bool boom = false;
    // Lounge number handed to TestRest; zero means the call is left out.
    std::int32_t rest = 0;
    void Update() override {
        TestGym* g = gym.Get();
        if (!g) return;
        if (boom) g->Boom();
        if (rest) g->TestRest(rest);
    }
};

class UiDevTools : public gh::test::EngineFixture {
protected:
    // The types are registered in the constructor, before a test adds components or loads a scene
    // that names them. The two helper classes of this test have to be added by hand.
    UiDevTools() {
        gearhaven::RegisterAllModules(engine);
        RegisterGameTypes(registry);
        registry.Register<FigureLog>("FigureLog");
        registry.Register<GymDriver>("GymDriver");
    }
    ~UiDevTools() override { gh::DebugSetting::Set(std::nullopt); }

    void MakeHub() {
        scenes->sceneDomainDict.emplace(1, GameDataDomain{});
        // This pointer shares ownership with the save but points at an entry inside its map. The
        // entry is thus never deleted by itself, and the record keeps the whole save alive;
        // removing entry 1 from the map would leave it dangling.
        auto record = std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(1));
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
        // With the component disabled its per-frame work does not run, so the money changes only
        // through the calls under test.
        hub->SetEnabled(false);
    }
    // The effects manager with the real burst template, its parent over the screen and a top bar.
    void MakeEffects() {
        auto* canvas = gh::SceneObject::Create("GUI");
        canvas->AddComponent<gh::RectTransform>();
        canvas->AddComponent<gh::Canvas>();
        auto* parent =
            gh::SceneObject::Create("BoomParent", canvas->transform())->AddComponent<gh::RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch the parent over the whole canvas.
        parent->anchorMin = {0, 0};
        parent->anchorMax = {1, 1};
        parent->sizeDelta = {0, 0};
        fx = gh::SceneObject::Create("EffectsManager")->AddComponent<EffectsManager>();
        fx->effectBoom = resources.Get<gh::TemplateAsset>("Prefabs/Effects/effectBoom");
        fx->rectBoomParent = parent;
        figures = gh::SceneObject::Create("Canvas_TopUI")->AddComponent<FigureLog>();
    }
    // One frame sees the key go down and another sees it up. Without the second, pressing the same
    // key again would not count as new.
    void Key(gh::KeyCode k) {
        input.PressKey(k);
        Step();
        input.ReleaseKey(k);
        Step();
    }
    int Bursts() { return static_cast<int>(gh::Object::FindObjectsOfType<BoomAward>().size()); }

    gh::InputSystem& input = gh::InputSystem::Of(engine);
    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    GlobalData* hub = nullptr;
    EffectsManager* fx = nullptr;
    FigureLog* figures = nullptr;
};

TEST_F(UiDevTools, BoomKeysPayAndBurstOnlyWithTheSwitch) {
    MakeHub();
    MakeEffects();
    auto* o = gh::SceneObject::Create("Keys");
    auto* gym = o->AddComponent<TestGym>();
    auto* driver = o->AddComponent<GymDriver>();
    driver->gym = gym;
    // rest stays zero, so the number keys reach Boom alone.
    driver->boom = true;
    Step();

    struct Case {
        gh::KeyCode key;
        int coins, diamonds;
        const char* figure;  // the figure frozen, or none
    };
    const gh::BigInt coins0 = hub->GetMoney();
    const std::int32_t diamonds0 = hub->GetDiamond();
    gh::DebugSetting::Set(false);
    // Every key is tried with the switch off first: no payment and no frozen figure may result.
    for (gh::KeyCode k : {gh::KeyCode::Alpha1, gh::KeyCode::Alpha2, gh::KeyCode::Alpha3}) Key(k);
    EXPECT_EQ(hub->GetMoney(), coins0);
    EXPECT_EQ(hub->GetDiamond(), diamonds0);
    EXPECT_TRUE(figures->calls.empty());

    gh::DebugSetting::Set(true);
    // The first two keys pay 1000 coins or 1001 diamonds and freeze the matching figure while a
    // burst runs. The third pays 300 coins with no burst and freezes nothing.
    for (const Case c :
         {Case{gh::KeyCode::Alpha1, 1000, 0, "coin off"}, Case{gh::KeyCode::Alpha2, 0, 1001, "diamond off"},
          Case{gh::KeyCode::Alpha3, 300, 0, nullptr}}) {
        SCOPED_TRACE(c.coins + c.diamonds);
        const gh::BigInt coins = hub->GetMoney();
        const std::int32_t diamonds = hub->GetDiamond();
        // The wait at the end of the previous case may have logged further calls, and only those
        // of this key should count.
        figures->calls.clear();
        Key(c.key);
        EXPECT_EQ(hub->GetMoney(), coins + gh::BigInt(c.coins));
        EXPECT_EQ(hub->GetDiamond(), diamonds + c.diamonds);
        // The whole list is compared, so a figure released too early would show as a second entry.
        EXPECT_EQ(figures->calls, c.figure ? std::vector<std::string>{c.figure} : std::vector<std::string>{});
        EXPECT_EQ(Bursts(), c.figure ? 1 : 0);
        // The burst removes itself within this time, which also lets the next case count from
        // zero.
        StepSeconds(1.5f);
        EXPECT_EQ(Bursts(), 0);
    }
}

TEST_F(UiDevTools, RestKeyPointsTheLoungeScreenAtItsRoom) {
    MakeHub();
    auto* o = gh::SceneObject::Create("Keys");
    auto* gym = o->AddComponent<TestGym>();
    auto* driver = o->AddComponent<GymDriver>();
    driver->gym = gym;
    driver->rest = 2;
    gh::DebugSetting::Set(true);
    {
        gh::LogCapture log;
        Key(gh::KeyCode::Alpha1);  // no lounge screen yet: logged, nothing else
        EXPECT_TRUE(log.Contains("the lounge screen has not been made"));
    }
    auto* lounges = gh::SceneObject::Create("Canvas_rest")->AddComponent<Canvas_restUI>();
    // The new screen gets a frame to start before a key addresses it.
    Step();
    gh::DebugSetting::Set(false);
    Key(gh::KeyCode::Alpha1);
    // Room 1 is the starting value, so an unchanged 1 shows that the key did nothing.
    EXPECT_EQ(lounges->nowShowNum, 1);
    gh::DebugSetting::Set(true);
    Key(gh::KeyCode::Alpha1);
    EXPECT_EQ(lounges->nowShowNum, 2);
}

TEST_F(UiDevTools, AIGroupTakesItsActiveAgentsInChildOrderAndSendsThemOn) {
    // Builds the JSON of one route point, placed along x so that the points of a group lie 2
    // apart.
    auto point = [](const std::string& name, float x) {
        return R"({"name": ")" + name + R"(", "transform": {"pos": [)" + std::to_string(x) +
               R"(, 0, 0]}, "components": [{"type": "TargetPoint"}]})";
    };
    // Builds one child of the group. Without an agent the component list stays empty, which makes
    // an active child that the group has to pass over.
    auto agent = [](const std::string& name, bool active, bool withAgent) {
        return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
               R"(, "components": [)" +
               (withAgent ? R"({"type": "OxAILerp", "fields": {"AIEnum": "TestPassenger", "canSearch": false,
                                "TargetGroupNameList": ["TestTarget1", "TestTarget2"]}})"
                          : "") +
               "]}";
    };
    nlohmann::json doc = nlohmann::json::parse(
        R"({"objects": [{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
              {"name": "G1", "components": [{"type": "TargetGroup", "fields": {"TargetName": "TestTarget1"}}],
               "children": [)" +
        point("G1_0", 10) + ", " + point("G1_1", 12) + ", " + point("G1_2", 14) + R"(]},
              {"name": "G2", "components": [{"type": "TargetGroup", "fields": {"TargetName": "TestTarget2"}}],
               "children": [)" +
        point("G2_0", 20) + ", " + point("G2_1", 22) + ", " + point("G2_2", 24) + R"(]}]},
            {"name": "Group", "components": [{"type": "TestAIGroup"}], "children": [)" +
        agent("A", true, true) + ", " + agent("Off", false, true) + ", " + agent("Plain", true, false) +
        ", " + agent("B", true, true) + "]}]}");
    // The lambda takes a copy of the document, so loading does not depend on the local. Each
    // loader error is reported as its own failure before the false result makes LoadScene fail.
    engine.sceneManager().AddScene("AIGroup", [this, doc](gh::Scene&) {
        gh::LoadResult r = gh::ObjectLoader::Load(engine, doc, "AIGroup");
        for (const std::string& e : r.errors) ADD_FAILURE() << e;
        return r.ok();
    });
    ASSERT_TRUE(engine.sceneManager().LoadScene("AIGroup"));
    Step();
    auto* group = gh::SceneObject::Find("Group")->GetComponent<TestAIGroup>();
    // Of the four children, Off is inactive and Plain has no agent, which leaves A and B. The size
    // is asserted because the lines below index into the list.
    ASSERT_EQ(group->aiList.size(), 2u);
    EXPECT_EQ(group->aiList[0].Get()->gameObject()->name, "A");
    EXPECT_EQ(group->aiList[1].Get()->gameObject()->name, "B");

    for (const auto& ref : group->aiList)
        EXPECT_EQ(ref.Get()->AIState, AIStateEnum::Waiting);  // until the button
    // Called directly here; the next test reaches it through a real click.
    group->OnSearchPathBtnClicked();
    for (const auto& ref : group->aiList) {
        OxAILerp* ai = ref.Get();
        SCOPED_TRACE(ai->gameObject()->name);
        EXPECT_EQ(ai->AIState, AIStateEnum::ToTarget);
        ASSERT_NE(ai->CurTarget(), nullptr);
    }
    // A destroyed agent is skipped.
    gh::Object::Destroy(group->aiList[0].Get()->gameObject());
    // The list is not rebuilt: the destroyed agent's entry stays at index 0, and B is still found
    // at index 1.
    group->OnSearchPathBtnClicked();
    EXPECT_EQ(group->aiList[1].Get()->AIState, AIStateEnum::ToTarget);
}

TEST_F(UiDevTools, TheScriptsScenesButtonSendsItsWalkersOn) {
    // The scene file has to be registered under its name before LoadScene can ask for it.
    resources.AddSceneFile("dev/scripts", std::filesystem::path(GH_CONTENT_DIR) / "scenes/dev/scripts.json");
    ASSERT_TRUE(engine.sceneManager().LoadScene("dev/scripts"));
    Step();
    auto* group = gh::Object::FindObjectOfType<TestAIGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->aiList.size(), 3u);
    // All three wait first, so the state after the click can only come from the button.
    for (const auto& ref : group->aiList) EXPECT_EQ(ref.Get()->AIState, AIStateEnum::Waiting);
    gh::SceneObject* button = gh::SceneObject::Find("SearchPath");
    ASSERT_NE(button, nullptr);
    const gh::Rect r = button->GetComponent<gh::RectTransform>()->screenRect();
    // The click goes to the middle of the button's screen rectangle, so moving or resizing the
    // button in the scene does not break the test.
    input.MoveMouse({r.x + r.width / 2, r.y + r.height / 2});
    input.PressMouseButton(0);
    // Press and release each get a frame, so the UI sees the button go down and come up over the
    // same spot.
    Step();
    input.ReleaseMouseButton(0);
    Step();
    for (const auto& ref : group->aiList) EXPECT_EQ(ref.Get()->AIState, AIStateEnum::ToTarget);
}

}  // namespace
}  // namespace camtest
