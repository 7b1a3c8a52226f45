// The tutorial played by taps on the real content, from a new game: the player taps where the
// finger points (else on the dialog) 0.6 s apart and otherwise lets the game run; the agents
// move the first steps on. At every finger step the checker asks: the step has its row, its
// screen is open, its marker is active, on screen and the topmost element under the finger
// below the overlay, and a purchase button it shows can be pressed; no step outlasts its
// budget; each phase ends with its own flag; the partner's step events come in order; nothing
// logs an error. With the tutorial table broken in memory the checker names the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/WorldPointerBridge.h"
#include "engine/core/Log.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "src/boot/LoadK.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/services/GameServices.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordWriter.h"
#include "src/ui/GuidCtrl.h"
#include "src/ui/ShouYeCanvasUI.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/guide/FingerPointObj.h"
#include "src/ui/screens/itemCarUI.h"
#include "tests/e2e/GameByTaps.h"

namespace e2e_test {
namespace {

constexpr float kScreenW = 1080.0f, kScreenH = 1920.0f;

class TutorialByTaps : public GameByTaps {
protected:
    // Presses off the screens reach the world as in the game's window.
    TutorialByTaps() { gearhaven::WorldPointerBridge::Install(engine); }

    // What went wrong, each naming its map and step; empty when the run held.
    std::vector<std::string> faults;
    std::vector<int> stepsTapped;

    GuidCtrl* Ctrl() { return GuidCtrl::Existing(); }
    int Map() { return GlobalData::Instance ? GlobalData::Instance->saveMultiDomain->sceneNum : 0; }
    void Fault(const std::string& what) {
        const int step = Ctrl() ? Ctrl()->guidID : 0;
        faults.push_back("map " + std::to_string(Map()) + ", step " + std::to_string(step) + ": " + what);
    }

    static std::string PathOf(gh::SceneObject* o) {
        std::string path;
        for (gh::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
            path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
        return path;
    }
    static bool Within(gh::Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x < kScreenW && p.y < kScreenH; }
    static bool Under(gh::SceneObject* hit, gh::SceneObject* marker) {
        for (gh::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
            if (t->gameObject() == marker) return true;
        return false;
    }

    // The topmost UI element at a point with the tutorial's tap catcher out of the way.
    gh::SceneObject* BelowOverlay(gh::Vec2 p) {
        gh::Image* catcher = nullptr;
        if (GuidCtrl* c = Ctrl(); c && c->btnAllScreen)
            catcher = c->btnAllScreen.Get()->gameObject()->GetComponent<gh::Image>();
        if (catcher) catcher->raycastTarget = false;
        gh::SceneObject* hit = gh::EventSystem::Current().RaycastUI(p);
        if (catcher) catcher->raycastTarget = true;
        return hit;
    }

    // The checks of a finger step just before the tap; false when the step cannot be tapped.
    bool CheckFingerStep(const TalkData& row, gh::Vec2 finger) {
        if (!row.showUICanvas.empty()) {
            const auto type = gh::EnumInfo<CanvasTypeK>::Parse(row.showUICanvas);
            if (!type || !UIManagerK::Instance().IsShown(*type)) Fault("its screen " + row.showUICanvas + " is not open");
        }
        FingerPointObj* marker = GuidCtrl::FindMarker(row.fingerPointName);
        if (!marker) {
            Fault("no active marker named \"" + row.fingerPointName + "\"");
            return false;
        }
        if (!Within(finger))
            Fault("the finger is off the screen at (" + std::to_string(static_cast<int>(finger.x)) + ", " +
                  std::to_string(static_cast<int>(finger.y)) + ")");
        gh::SceneObject* hit = BelowOverlay(finger);
        if (marker->GetComponent<gh::RectTransform>()) {
            // A marker that takes no hits sits on the element it shows (a corner of a row's button).
            const auto* image = marker->GetComponent<gh::Image>();
            const bool takesHits = image && image->raycastTarget;
            gh::SceneObject* holder = takesHits || !marker->transform()->parent()
                                          ? marker->gameObject()
                                          : marker->transform()->parent()->gameObject();
            if (!Under(hit, holder))
                Fault("the marker \"" + row.fingerPointName + "\" is not the topmost element under the finger (" +
                      (hit ? PathOf(hit) : std::string("nothing")) + " is)");
            // A purchase the finger shows can be paid for.
            for (gh::Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
                if (auto* b = t->gameObject()->GetComponent<gh::Button>()) {
                    if (!b->interactable) Fault("the button under the finger cannot be pressed");
                    break;
                }
        } else if (hit) {
            Fault("the world marker \"" + row.fingerPointName + "\" is covered by " + PathOf(hit) + " at (" +
                  std::to_string(static_cast<int>(finger.x)) + ", " + std::to_string(static_cast<int>(finger.y)) + ")");
        }
        return true;
    }

    static float Budget(int id) {
        if (id <= 10) return 120.0f;  // the agents' steps
        return 40.0f;
    }

    // Plays the running phase (or waits `waitFor` seconds for one to start) until `done` holds,
    // a fault is found or time runs out.
    void Play(const std::function<bool()>& done, float maxSeconds, bool mayStartLater = false) {
        float lastTap = -10.0f, stepSince = 0.0f;
        int lastStep = -1;
        for (float t = 0.0f; t < maxSeconds && faults.empty(); t += gh::test::TestEngine::kFrame) {
            Step();
            if (done()) return;
            GuidCtrl* c = Ctrl();
            if (!c || !c->isGuiding) {
                if (!mayStartLater) {
                    Fault("the tutorial stopped before its phase ended");
                    return;
                }
                continue;
            }
            if (!c->curGuidData) {
                Fault("running without a step");
                return;
            }
            if (c->guidID != lastStep) {
                lastStep = c->guidID;
                stepSince = t;
            }
            if (t - stepSince > Budget(c->guidID)) {
                Fault("the step outlasted its budget of " + std::to_string(static_cast<int>(Budget(c->guidID))) + " s");
                return;
            }
            if (t - lastTap < 0.6f || c->guidID <= 10 || c->isJumping) continue;
            const TalkData& row = *c->curGuidData;
            gh::SceneObject* finger = c->fingerObj.Get();
            gh::SceneObject* dialog = c->dialogObj.Get();
            std::optional<gh::Vec2> at;
            if (row.isShowFinger) {
                if (!finger || !finger->activeSelf() || !c->isFingerArrive) continue;
                at = finger->transform()->position().xy();
                // A finger on a world object follows the camera: the player taps once the view has settled.
                if (!c->fingerTarget && t - stepSince < 2.0f) continue;
                if (!CheckFingerStep(row, *at)) return;
            } else if (dialog && dialog->activeSelf()) {
                at = dialog->GetComponent<gh::RectTransform>()->screenRect().center();
            } else if (row.isShowArrow) {
                at = gh::Vec2{kScreenW / 2, kScreenH / 2};
            }
            if (!at) continue;
            // The entrance speed-up runs five seconds on one press.
            if (c->guidID == 203 && !stepsTapped.empty() && stepsTapped.back() == 203) continue;
            stepsTapped.push_back(c->guidID);
            Tap(*at);
            lastTap = t;
        }
        if (faults.empty() && !done()) Fault("the phase did not end in time");
    }

    // The GuidCtrl warnings of the run, as faults.
    void FaultsFromLog(const gh::LogCapture& log) {
        for (const auto& [level, line] : log.Lines()) {
            // The station pictures are absent content: the station screen logs each refresh without one.
            if (level == gh::LogLevel::Error && line.find("IUpgradeCanvasUI-UpdateUI") == std::string::npos)
                faults.push_back("error: " + line);
            if (level == gh::LogLevel::Warning && line.rfind("GuidCtrl:", 0) == 0) faults.push_back(line);
        }
    }

    gh::FakeNativeBridge* Bridge() {
        GameServices* services = GameServices::Current();
        return services ? dynamic_cast<gh::FakeNativeBridge*>(&services->Bridge()) : nullptr;
    }

    SaveSceneDomain& All() { return *GlobalData::Instance->saveMultiDomain; }

    // Lets the game run, no screen open and no tutorial on, until `done` or the time is up.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        for (float t = 0.0f; t < maxSeconds; t += gh::test::TestEngine::kFrame) {
            Step();
            if (done()) return true;
        }
        return false;
    }

    void StartNewGame() {
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), "GameScene");
        ASSERT_NE(Ctrl(), nullptr);
    }
};

TEST_F(TutorialByTaps, ANewGamePlaysEveryPhaseToTheSecondMapsLastStep) {
    gh::LogCapture log;
    StartNewGame();
    GlobalData* hub = GlobalData::Instance;
    ASSERT_TRUE(Ctrl()->isGuiding);

    // The first map's tutorial and, straight after it, the balloon.
    Play([&] { return All().guid1Over; }, 900.0f);
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_TRUE(hub->saveDomain->guidDomain.isOverGuid);
    EXPECT_FALSE(Ctrl()->stepEvents.empty()) << "the agents moved the first steps on";
    Play([&] { return All().guidBallonOver; }, 120.0f);
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_FALSE(All().guidSpeedOver);

    // The entrance-speed phase starts once entrance 1 holds five visitors.
    Play([&] { return All().guidSpeedOver; }, 900.0f, true);
    ASSERT_TRUE(faults.empty()) << faults.front();

    // The second station: its phase starts once the coins reach 25000 with no screen open.
    Play([&] { return All().guid2Over; }, 3600.0f, true);
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_TRUE(hub->saveDomain->buildDict.at(2).isBuildDone);

    // The second map's price, granted as a redeem code would, starts the purchase phase.
    hub->AddMoneyK(gh::BigInt(ConfigManager::newSceneMoney));
    Play([&] { return All().guid3Over; }, 120.0f, true);
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_FALSE(All().guid4Over);

    // The buy button the finger showed, then the second map's own phase.
    itemCarUI* card = nullptr;
    for (itemCarUI* c : gh::Object::FindObjectsOfType<itemCarUI>())
        if (c->dataC && c->dataC->ID == 2) card = c;
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(TapOn(*card->gameObject(), "BtnBuy"));
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "india_new");
    Play([&] { return All().guid4Over; }, 120.0f, true);
    ASSERT_TRUE(faults.empty()) << faults.front();
    EXPECT_FALSE(Ctrl()->isGuiding);

    // The partner's step events, in the order the steps came.
    ASSERT_NE(Bridge(), nullptr);
    const std::vector<std::string> events = Bridge()->ArgumentsOf("SendGuidEvent");
    const std::vector<std::string> order = {"1_guide_start", "2_upgrade_1st",      "3_upgrade_park",  "4_upgrade_entrance",
                                            "5_click_doll",  "6_click_entrance", "7_unlock_2nd",    "map2_unlock"};
    EXPECT_EQ(events, order);

    // A restart finds every flag in the save.
    StepSeconds(11.0f);
    RecordWriter::Shared().Wait();
    std::optional<SaveSceneDomain> record = Store().Load<SaveSceneDomain>(LoadK::kRecordFile, LoadK::saveKey);
    ASSERT_TRUE(record);
    const SaveSceneDomain& saved = *record;
    for (bool flag : {saved.guid1Over, saved.guidBallonOver, saved.guidSpeedOver, saved.guid2Over, saved.guid3Over,
                      saved.guid4Over})
        EXPECT_TRUE(flag);
    EXPECT_TRUE(saved.sceneDomainDict.at(1).guidDomain.isOverGuid);
    // Back on the first map no phase starts again.
    Loader().LoadScene(1, true);
    ASSERT_TRUE(RunUntilLoaded());
    ASSERT_EQ(ActiveScene(), "GameScene");
    StepSeconds(3.0f);
    ASSERT_NE(Ctrl(), nullptr);
    EXPECT_FALSE(Ctrl()->isGuiding);
    EXPECT_TRUE(All().guidBallonOver && All().guid4Over);

    FaultsFromLog(log);
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// In the real scene a tap on a building opens its screen, pointed at that building.
TEST_F(TutorialByTaps, ATapOnTheFirstStationInTheWorldOpensItsScreen) {
    StartNewGame();
    FinishTutorial();
    StepSeconds(2.0f);
    gh::SceneObject* slot = gh::SceneObject::Find("Machine1_1");
    ASSERT_NE(slot, nullptr);
    const gh::Vec3 seen = gh::Camera::main()->WorldToScreenPoint(slot->transform()->position() + gh::Vec3{0, 1.5f, 0});
    ASSERT_TRUE(Within(seen.xy()));
    ASSERT_EQ(gh::EventSystem::Current().RaycastUI(seen.xy()), nullptr) << "no screen element covers the station";
    Tap(seen.xy());
    StepSeconds(1.0f);
    EXPECT_TRUE(UIManagerK::Instance().IsShown(CanvasTypeK::UPGRADE));
}

// The checker names the step of a broken table: a missing row, a misnamed target, a target on a
// screen that is not open.
class BrokenTutorialTable : public TutorialByTaps {
protected:
    void Check(const std::function<void(Table&)>& breakIt, const std::string& names) {
        gh::LogCapture log;
        StartNewGame();
        Table& table = *OxTable::Instance().GameTable;
        breakIt(table);
        table.BuildIndexes();
        Play([&] { return All().guid1Over; }, 600.0f);
        FaultsFromLog(log);
        ASSERT_FALSE(faults.empty());
        const bool named = std::any_of(faults.begin(), faults.end(),
                                       [&](const std::string& f) { return f.find(names) != std::string::npos; });
        EXPECT_TRUE(named) << faults.front();
    }
    static std::function<void(Table&)> OnRow(int id, std::function<void(TalkData&)> change) {
        return [id, change](Table& t) {
            for (auto& r : t.TalkData)
                if (r->id == id) change(*r);
        };
    }
};

TEST_F(BrokenTutorialTable, AMissingRow) {
    Check([](Table& t) { std::erase_if(t.TalkData, [](const auto& r) { return r->id == 13; }); },
          "no tutorial step (map 1, step 13)");
}

TEST_F(BrokenTutorialTable, AMisnamedTarget) {
    Check(OnRow(12, [](TalkData& r) { r.fingerPointName = "btnUpgradeMachin3"; }), "map 1, step 12");
}

TEST_F(BrokenTutorialTable, ATargetOnAScreenThatIsNotOpen) {
    Check(OnRow(12, [](TalkData& r) { r.showUICanvas.clear(); }), "map 1, step 12");
}

}  // namespace
}  // namespace e2e_test
