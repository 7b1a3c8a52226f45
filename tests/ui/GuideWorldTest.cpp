// The tutorial's world side: building taps through the pointer (tap, long press, drag, a press
// cut short), the screen a building opens by its kind, the affordable-building badge and the
// tutorial walker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/WorldPointer.h"
#include "src/factory/click/GanTanHaoManager.h"
#include "src/factory/click/MachineClickByEasy.h"
#include "src/state/HubLinks.h"
#include "src/ui/guide/MoveWorker.h"
#include "tests/ui/GuideFixture.h"

namespace ui_test {
namespace {

// Runs the tutorial's world components in a GuideFixture scene and checks what they send out.
// Presses enter as mouse input, pass through the event system's world raycaster to
// MachineClickByEasy, and come out as bus events, as screens recorded by RecordingScreens or as
// preparation calls recorded by RecordingLink. The recorders are installed in global slots during
// SetUp and must be taken out again in TearDown. The badge is driven by changing the hub's coins,
// and the walker by setting flags on the guide and letting time run.
class RecordingScreens final : public HubScreens {
public:
    // Keeps the ids in the order shown, so a test can compare the whole list. Tests that loop over
    // cases clear it before each one.
    std::vector<CanvasTypeK> shown;
    void Show(CanvasTypeK id) override { shown.push_back(id); }
    void CloseAllPanel() override {}
    void ShowOrHideAd1(bool) override {}
    void ShowOrHideAd2(bool) override {}
    void ShowOrHideAD3(bool) override {}
    bool UpdateOfflinePanel() override { return false; }
    bool ShowBoostIcon(RecruitItemTypeEnum, std::int32_t, const std::string&) override { return false; }
    void EnableGuid() override {}
    void StartGuid() override {}
    void StopGuid() override {}
    void TellPlayer(const std::string&) override {}
};

class RecordingLink final : public BuildingScreenLink {
public:
    // Each call is flattened to text, so a single vector comparison checks the method, its
    // arguments, the order and the number of calls.
    std::vector<std::string> calls;
    void ShowWhichMachine(const std::string& dataName) override { calls.push_back("machine " + dataName); }
    void SetShoWhichRest(CanvasTypeK screen, std::int32_t rest) override {
        // The screen is written as its enum number: the expected "rest 9 2" is CanvasTypeK::REST
        // followed by room 2.
        calls.push_back("rest " + std::to_string(static_cast<int>(screen)) + " " + std::to_string(rest));
    }
    void SetShoWhichGym(std::int32_t gym) override { calls.push_back("gym " + std::to_string(gym)); }
};

class BuildingTaps : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        MakeLiveCamera();
        // Adapts the engine's optional hit to the event system's out parameter. A ray that strikes
        // nothing and a hit without an object both return false and leave `hit` untouched.
        gh::EventSystem::Of(engine).SetWorldRaycaster([](gh::Vec2 p, gh::WorldPointerHit& hit) {
            std::optional<gh::RaycastHit> h = gh::WorldPointerRaycast(p);
            if (!h || !h->gameObject()) return false;
            hit.object = h->gameObject();
            hit.point = h->point;
            hit.distance = h->distance;
            return true;
        });
        HubLinks::SetScreens(screens);
        // `current` is a static pointer and `link` dies with this fixture, so the old value is
        // kept for TearDown to put back.
        previousLink = BuildingScreenLink::current;
        BuildingScreenLink::current = &link;
        auto* building = gh::SceneObject::Create("Station1");
        building->transform()->SetPosition({6.0f, 0.0f, 6.0f});
        // The collider gives the pointer's ray something to strike; without it no press would
        // reach the building.
        building->AddComponent<gh::BoxCollider>()->size = {4.0f, 2.0f, 4.0f};
        tapper = building->AddComponent<MachineClickByEasy>();
        // The id is the tail of the bus key, so this building reports under
        // "LvelUpProgressTimeByTap1". The five 30x keys are listened to for the entrance test,
        // which changes the id.
        tapper->centernSpeedUpID = 1;
        for (const char* key : {"LvelUpProgressTimeByTap1", "LvelUpProgressTimeByTap301", "LvelUpProgressTimeByTap302",
                                "LvelUpProgressTimeByTap303", "LvelUpProgressTimeByTap304", "LvelUpProgressTimeByTap305"})
            bus->Listen(key);
        Step();
        // The screen point is computed once and reused by every press, so a test that moved the
        // building or the camera would have to compute it again.
        at = gh::Camera::main()->WorldToScreenPoint({6.0f, 0.0f, 6.0f}).xy();
    }
    void TearDown() override {
        // The global hooks are undone before the base TearDown, while `engine` can still be used
        // to find the event system.
        HubLinks::SetScreens(nullptr);
        BuildingScreenLink::current = previousLink;
        gh::EventSystem::Of(engine).SetWorldRaycaster({});
        GuideFixture::TearDown();
    }
    // Holds the left button on the building for `seconds` in steps of 0.1 s, then lets go.
    void Press(float seconds, gh::Vec2 releaseAt = {-1, -1}) {
        input.MoveMouse(at);
        input.PressMouseButton(0);
        Step(0.1f);
        // One step has already run, so t starts at 0.1: a press of 0.3 s adds steps at 0.1 and
        // 0.2, three in all. The small margin stops float rounding from adding a fourth.
        for (float t = 0.1f; t < seconds - 1e-4f; t += 0.1f) Step(0.1f);
        // A negative x, the default, means letting go in place. Otherwise the pointer moves with
        // the button still down, which lengthens the press by one step of 0.1 s.
        if (releaseAt.x >= 0) {
            input.MoveMouse(releaseAt);
            Step(0.1f);
        }
        input.ReleaseMouseButton(0);
        Step(0.1f);
        Step(0.1f);
    }

    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    RecordingLink link;
    BuildingScreenLink* previousLink = nullptr;
    MachineClickByEasy* tapper = nullptr;
    gh::Vec2 at;
};

TEST_F(BuildingTaps, AShortPressOpensTheScreenALongOneSpeedsUpAndOpensNothing) {
    struct Case {
        float held;
        bool opens;
        int downs, ups;
    };
    // The lengths lie on both sides of the 0.5 s threshold. The closing 0.3 s case repeats the
    // first one to show that a long press leaves nothing behind that blocks the next short tap.
    const Case cases[] = {{0.3f, true, 0, 0}, {0.6f, false, 1, 1}, {1.5f, false, 1, 1}, {0.3f, true, 0, 0}};
    for (const Case& c : cases) {
        screens->shown.clear();
        bus->seen.clear();
        Press(c.held);
        EXPECT_EQ(!screens->shown.empty(), c.opens) << c.held;
        EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap1", "TapDown"), c.downs) << c.held;
        EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap1", "TapUp"), c.ups) << c.held;
        // The tap that ends a long press clears the shared press length; a short one leaves it.
        if (!c.opens) {
            EXPECT_EQ(hub->clickAllTime, 0.0f) << c.held;
        }
    }
}

TEST_F(BuildingTaps, APressOfExactlyTheThresholdSendsNothingAndOpensNothing) {
    // The flag is set directly instead of through the pointer, which leaves the test in full
    // control of the timing. Two steps of 0.25 add up to exactly 0.5 in binary floating point, so
    // the equality check below is sound.
    tapper->pressDown = true;
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(tapper->seconds, 0.5f);
    EXPECT_FALSE(tapper->start);
    tapper->pressDown = false;
    // Exactly 0.5 s belongs to neither side: a speed-up needs more than that, and opening a screen
    // needs less.
    tapper->OpenPanel();
    EXPECT_TRUE(screens->shown.empty());
    EXPECT_TRUE(bus->seen.empty());
}

TEST_F(BuildingTaps, TheEntrancesSpeedUpAllFiveTogether) {
    // Id 301 stands for the whole group, so one press has to reach the keys 301 to 305.
    tapper->centernSpeedUpID = 301;
    gh::LogCapture log;
    Press(0.8f);
    for (int n = 1; n <= 5; ++n) {
        const std::string key = "LvelUpProgressTimeByTap30" + std::to_string(n);
        EXPECT_EQ(bus->Count(key, "TapDown"), 1) << key;
        EXPECT_EQ(bus->Count(key, "TapUp"), 1) << key;
    }
    // Five downs and five ups. With 301 at index 0 and 305 at index 4, the downs went out in key
    // order, ahead of the ups.
    ASSERT_EQ(bus->seen.size(), 10u);
    EXPECT_EQ(bus->seen[0].first, "LvelUpProgressTimeByTap301");
    EXPECT_EQ(bus->seen[4].first, "LvelUpProgressTimeByTap305");
    bool logged = false;
    // The line is compared in full, so the three spaces before the id matter.
    for (const auto& [level, line] : log.Lines()) logged |= line == "over long tap   301";
    EXPECT_TRUE(logged);
}

TEST_F(BuildingTaps, ADragOffTheBuildingOpensNothing) {
    // The press lasts 0.3 s plus the 0.1 s of the drag, still under the threshold. It is therefore
    // the release point, not the length, that keeps the screen closed.
    Press(0.3f, {at.x + 300.0f, at.y + 300.0f});
    EXPECT_TRUE(screens->shown.empty());
}

TEST_F(BuildingTaps, APressCutShortByHidingTheBuildingEndsOnce) {
    input.MoveMouse(at);
    input.PressMouseButton(0);
    // Eight steps make 0.8 s, past the threshold, so the long press has already sent its TapDown
    // when the building is hidden.
    for (int i = 0; i < 8; ++i) Step(0.1f);
    EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap1", "TapDown"), 1);
    // Hiding must send the matching TapUp within this very call, as no frame runs before the
    // check.
    tapper->gameObject()->SetActive(false);
    EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap1", "TapUp"), 1);
    // Neither the late release nor showing the building again may send a second TapUp or leave the
    // press flag set.
    input.ReleaseMouseButton(0);
    Step(0.1f);
    tapper->gameObject()->SetActive(true);
    Step(0.1f);
    EXPECT_EQ(bus->Count("LvelUpProgressTimeByTap1", "TapUp"), 1);
    EXPECT_FALSE(tapper->pressDown);
}

TEST_F(BuildingTaps, EachKindOfBuildingPreparesItsScreen) {
    struct Case {
        CanvasTypeK type;
        bool upgrade;
        std::vector<std::string> calls;
    };
    // An empty list means that this kind opens its screen without any call on the link.
    const Case cases[] = {
        {CanvasTypeK::UPGRADE, true, {"machine 轮胎"}},
        {CanvasTypeK::REST, false, {"rest 9 2"}},
        {CanvasTypeK::Canvas_restMap2, false, {"rest 18 2"}},
        {CanvasTypeK::Canvas_gym, false, {"gym 3"}},
        {CanvasTypeK::PARK, false, {}},
        {CanvasTypeK::RUKOU, false, {}},
        {CanvasTypeK::Canvas_GengYiShi, false, {}},
    };
    for (const Case& c : cases) {
        link.calls.clear();
        screens->shown.clear();
        // Name, rest room and gym room are all filled in for every case, so only the type and the
        // upgrade flag decide which of them is passed on.
        tapper->type3 = c.type;
        tapper->isUpgradeCanvas = c.upgrade;
        tapper->dataName = "轮胎";
        tapper->restRoomNum = 2;
        tapper->gymRoomNum = 3;
        // No pointer press runs here, so the shared press length is set to that of a short tap
        // before OpenPanel is called directly.
        hub->clickAllTime = 0.1f;
        tapper->OpenPanel();
        EXPECT_EQ(link.calls, c.calls) << static_cast<int>(c.type);
        EXPECT_EQ(screens->shown, std::vector<CanvasTypeK>{c.type});
    }
}

// ---- the badge ----

class Badge : public GuideFixture {
protected:
    void SetUp() override {
        GuideFixture::SetUp();
        // The prices are 10000, 20000 and 30000. With station 1 marked as built below, station 2
        // at 20000 is the next one to pay for.
        for (int s = 1; s <= 3; ++s) {
            auto b = std::make_shared<BuildCanavsConfigData>();
            b->id = s;
            b->cost = std::to_string(s * 10000);
            table->BuildCanavsConfigData.push_back(b);
            domain->buildDict[s].idK = s;
        }
        domain->buildDict[1].isBuildDone = true;
        domain->currency.money = "100";
        // The rows must be in the table before it is loaded, and the badge is created after that,
        // so its first check finds prices, slots and coins in place.
        LoadTables();
        badgeObj = gh::SceneObject::Create("GanTanHao");
        badge = badgeObj->AddComponent<GanTanHaoManager>();
        Step();
    }
    gh::SceneObject* badgeObj = nullptr;
    GanTanHaoManager* badge = nullptr;
};

TEST_F(Badge, ShowsWhileTheCoinsCoverTheNextStation) {
    EXPECT_FALSE(badgeObj->activeSelf()) << "100 coins, station 2 costs 20000";
    // 100 + 19900 gives exactly 20000. The badge changes within the call, without a frame in
    // between.
    hub->AddMoneyK(gh::BigInt(19900));
    EXPECT_TRUE(badgeObj->activeSelf()) << "exactly the price";
    EXPECT_TRUE(hub->MinusMoneyK(gh::BigInt(1)));
    EXPECT_FALSE(badgeObj->activeSelf());
    // Marking the slot is a plain write that the badge does not hear of; the coins added next make
    // it look again, at 19999 + 20000 against 30000.
    domain->buildDict[2].isBuildDone = true;
    hub->AddMoneyK(gh::BigInt(20000));
    EXPECT_TRUE(badgeObj->activeSelf()) << "39999 coins, the next station costs 30000";
}

TEST_F(Badge, HiddenForGoodOnceEveryStationIsBuilt) {
    for (auto& [k, slot] : domain->buildDict) slot.isBuildDone = true;
    // The amount is irrelevant; a change of coins is what makes the badge look at the slots again.
    hub->AddMoneyK(gh::BigInt(1));
    EXPECT_FALSE(badgeObj->activeSelf());
    EXPECT_TRUE(badge->isOver);
    // An open slot and coins far above its price would normally show the badge, so staying hidden
    // proves that the end state is final.
    domain->buildDict[3].isBuildDone = false;
    hub->AddMoneyK(gh::BigInt(100000));
    EXPECT_FALSE(badgeObj->activeSelf()) << "no longer listening";
}

TEST_F(Badge, ASlotWithoutItsRowHidesTheBadge) {
    gh::LogCapture log;
    domain->buildDict[2].isBuildDone = true;
    domain->buildDict[3].isBuildDone = true;
    // Indexing creates the slot. With 1 to 3 built it is the next station, and the million coins
    // below rule out a lack of money as the reason for hiding.
    domain->buildDict[4].idK = 4;  // no build row 4
    hub->AddMoneyK(gh::BigInt(1000000));
    EXPECT_FALSE(badgeObj->activeSelf());
    bool logged = false;
    for (const auto& [level, line] : log.Lines()) logged |= line.find("build slot 4 has no build row") != std::string::npos;
    EXPECT_TRUE(logged);
}

// ---- the walker ----

class Walker : public GuideFixture {
protected:
    std::vector<gh::Ref<gh::Transform>> Path(std::initializer_list<gh::Vec3> points) {
        std::vector<gh::Ref<gh::Transform>> out;
        for (const gh::Vec3& p : points) {
            auto* o = gh::SceneObject::Create("Way");
            o->transform()->SetPosition(p);
            out.push_back(o->transform());
        }
        return out;
    }
};

TEST_F(Walker, WalksAskedTogetherRunInTurnEachOnceInThreeSeconds) {
    auto* figure = gh::SceneObject::Create("GuideWalker");
    auto* w = figure->AddComponent<MoveWorker>();
    w->pathAJJ = Path({{10, 0, 0}, {20, 0, 0}});
    w->pathGYS = Path({{20, 0, 10}, {20, 0, 20}});
    w->pathGZT = {};  // no way points: skipped
    // All three walks are asked for in the same frame, so the walker has to put them in order
    // itself.
    guide->worker2ANJJ = guide->worker2GYS = guide->worker2GZT = true;
    StepSeconds(1.5f);
    // Halfway through the first walk only a wide range is checked, which leaves the exact pace
    // along the path open.
    EXPECT_GT(figure->transform()->position().x, 1.0f);
    EXPECT_LT(figure->transform()->position().x, 19.0f);
    StepSeconds(1.6f);
    EXPECT_NEAR(figure->transform()->position().x, 20.0f, 0.5f) << "the first walk ends after 3 s";
    // 6.2 s have now passed in all, enough for two walks of 3 s one after the other.
    StepSeconds(3.1f);
    EXPECT_NEAR(figure->transform()->position().z, 20.0f, 1e-3f) << "the second walk ran after it";
    EXPECT_EQ(w->walksStarted, 2);
    // The flag of the empty path is cleared as well, although that walk was skipped and not
    // counted.
    EXPECT_FALSE(w->canGotoZK || w->canGotoGYS || w->canGotoGZT);
    // Four more seconds are longer than one walk, so a path that was started again would show in
    // the count.
    StepSeconds(4.0f);
    EXPECT_EQ(w->walksStarted, 2) << "each path once";
}

}  // namespace
}  // namespace ui_test
