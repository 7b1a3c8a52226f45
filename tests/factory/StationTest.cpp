// Station slots of the first map: the slot's states, the pause counter, the look-ahead, sounds
// and effects, and each station's clip-event operations on a car body.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/world/MeshRenderer.h"
#include "src/factory/line/CarMove.h"
#include "src/factory/stations/MachineCallbackBase.h"
#include "src/factory/stations/MachineStations.h"
#include "src/framework/OxCamera.h"
#include "src/framework/OxPool.h"
#include "tests/factory/FactoryFixture.h"

namespace factory_test {
namespace {

// Plays the part of the clip events: it opens all nine levels so that each station has its first
// slot built, hands pooled car bodies to slots over the bus and calls the station scripts'
// operations one by one. An operation that touches a car needs HandTo first, and End_M lets the
// car go again. The slot's base component holds the occupied text and the pause state, while the
// station script holds the car. Tests also read state shared across slots, such as the hub's pause
// counter, the car count and the random generator, so they set or seed it before they compare.
class StationTest : public FactoryFixture {
protected:
    void SetUp() override {
        LoadMap({});
        for (int n = 2; n <= 9; ++n) Send("switchLevel", std::to_string(n));
    }
    // Gives the slot's common state component. Script below finds a station's own script, or any
    // station's script when it is asked for MachineCallbackBase.
    MachineBase* Base(int station, int line = 1) { return FirstMapStation(*Slot(station, line), station); }
    template <class S>
    S* Script(int station, int line = 1) {
        return Slot(station, line)->GetComponent<S>();
    }
    // A car body from the pool, shown at the line's start and handed to the slot.
    CarMove* HandTo(int station, int line = 1) {
        gh::SceneObject* body = Oxbow::OxPool::Instance().Create("Car_Pool");
        body->transform()->SetParent(gh::SceneObject::Find("CarList")->transform());
        body->SetActive(true);
        Oxbow::OxMessageT::Instance().SendMessage_M(
            "Machine" + std::to_string(station) + "_" + std::to_string(line), body);
        return body->GetComponent<CarMove>();
    }
    // Reads the part's own flag, so the answer does not depend on whether the car above it is
    // active. n is the child index, counted from 0.
    static bool PartShown(CarMove* car, int n) {
        return car->transform()->GetChild(n)->gameObject()->activeSelf();
    }
    bool SlotPartShown(int station, const std::string& path) {
        return Slot(station, 1)->transform()->Find(path)->gameObject()->activeSelf();
    }
};

TEST_F(StationTest, TheSlotsStatesThroughOneCar) {
    MachineBase* slot = Base(1);
    gh::ClipPlayer* clip = Slot(1, 1)->GetComponent<gh::ClipPlayer>();
    EXPECT_EQ(slot->animName, "jiqi_01Change_1");
    EXPECT_EQ(slot->machineIsOccupied, "未占用");
    EXPECT_FALSE(slot->EnableAIProcess);
    EXPECT_FALSE(clip->IsPlaying());

    CarMove* car = HandTo(1);
    // The bus message alone is enough for the station script to hold the body that End_M later
    // releases.
    EXPECT_EQ(Script<Machine1_>(1)->car.Get(), car->gameObject());
    slot->PlayAnim_M();
    EXPECT_TRUE(clip->IsPlaying("jiqi_01Change_1"));

    // This local name hides the fixture's Step() for the rest of the test, which advances no
    // frames.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool waiting;
        int counter;
    };
    // The counter is shared by all stations, so each slot may add to it once per pause and take
    // off once per resume. A repeated pause stays at 1, and a resume without a pause stays at 0
    // and does not drop to -1.
    const Step steps[] = {
        {"resume before any pause", [&] { slot->ContinuePlay_M(); }, false, 0},
        {"pause", [&] { slot->PauseAnim_M(); }, true, 1},
        {"second pause", [&] { slot->PauseAnim_M(); }, true, 1},
        {"resume", [&] { slot->ContinuePlay_M(); }, false, 0},
        {"second resume", [&] { slot->ContinuePlay_M(); }, false, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(slot->EnableAIProcess, s.waiting);
        EXPECT_EQ(hub->usedMachineOccupiedNum, s.counter);
        // A pause sets the clip's speed to 0 and a resume sets it back to 1, so the clip goes on
        // from where it stood.
        EXPECT_FLOAT_EQ(clip->GetSpeed("jiqi_01Change_1"), s.waiting ? 0.0f : 1.0f);
    }

    slot->machineIsOccupied = "已占用";
    car->isRun = "停止";
    // Read before the end so that the comparison is relative: station 1's end must add exactly one
    // to it.
    const int credits = CarPartController::Instance().count;
    Script<Machine1_>(1)->End_M();
    EXPECT_EQ(car->isRun, "运动");
    EXPECT_EQ(car->progressSpeedInSall, ProgressSpeedInSall::Link_2);
    EXPECT_EQ(slot->machineIsOccupied, "未占用");
    EXPECT_EQ(CarPartController::Instance().count, credits + 1);

    // A second end without a new car changes nothing.
    gh::LogCapture log;
    // The first end let go of the car, so this call has none to work on. Without that guard one
    // car would give two credits and advance twice.
    Script<Machine1_>(1)->End_M();
    EXPECT_TRUE(log.Contains("End_M with no car body handed over"));
    EXPECT_EQ(CarPartController::Instance().count, credits + 1);
    EXPECT_EQ(car->progressSpeedInSall, ProgressSpeedInSall::Link_2);
}

// Each body comes straight from the pool without passing the earlier stations, yet leaves station
// k with value k. The value therefore follows from the station and not from how many stations the
// car has seen.
TEST_F(StationTest, EveryStationsEndAdvancesTheCarByOne) {
    for (int k = 2; k <= 9; ++k) {
        SCOPED_TRACE(k);
        CarMove* car = HandTo(k);
        FirstMapStation(*Slot(k, 1), k)->machineIsOccupied = "已占用";
        Slot(k, 1)->GetComponent<MachineCallbackBase>()->End_M();
        EXPECT_EQ(static_cast<int>(car->progressSpeedInSall), k);
        EXPECT_EQ(FirstMapStation(*Slot(k, 1), k)->machineIsOccupied, "未占用");
    }
    // Station 9 leaves the car at 9, so Max is the value of a car that has finished the line.
    EXPECT_EQ(static_cast<int>(ProgressSpeedInSall::Max), 9);
}

TEST_F(StationTest, TheLookAheadAsksForTheFirstLaterStationWithRoom) {
    std::vector<std::string> asked;
    // Listens next to the registry on the search key, so the tag that the look-ahead asks for is
    // seen whatever the search then answers.
    auto* owner = gh::SceneObject::Create("Ear")->AddComponent<gh::ParticleSystem>();
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "FindTriggerPoint",
        Oxbow::OxMessageT::MessageDelegate(owner, [&](const std::string& t) { asked.push_back(t); }),
        Oxbow::DelegeteType::SINGULAR);
    struct Case {
        int station;
        std::vector<int> full;  // stations whose built slot is occupied
        const char* expected;   // "" when nothing is asked
    };
    // Full stations are skipped in order: from station 3 with 4 full the request goes to machine5,
    // and with 4 to 9 full nothing is sent. Station 9 has no later station, so it never asks.
    const Case cases[] = {
        {1, {}, "machine2"}, {3, {4}, "machine5"}, {3, {4, 5, 6, 7, 8, 9}, ""}, {8, {}, "machine9"},
        {8, {9}, ""},        {9, {}, ""},          {2, {3, 4}, "machine5"},     {6, {7}, "machine8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        // Frees every station first, so the full ones of the previous case do not carry over.
        for (int k = 1; k <= 9; ++k) Base(k)->machineIsOccupied = "未占用";
        for (int k : c.full) Base(k)->machineIsOccupied = "已占用";
        asked.clear();
        // The MachineType values count from 0 and the stations from 1, hence the minus one.
        Script<MachineCallbackBase>(c.station)->FindTriggerPointWhenEnd(
            static_cast<MachineType>(c.station - 1));
        if (std::string(c.expected).empty())
            EXPECT_TRUE(asked.empty());
        else
            EXPECT_EQ(asked, std::vector<std::string>{c.expected});
    }
    // A station with no built slot counts as full: station 5 has only its first line built.
    for (int k = 1; k <= 9; ++k) Base(k)->machineIsOccupied = "未占用";
    // Station 5's other slots exist but are hidden. If they counted as room the request would be
    // machine5; it has to be machine6.
    Base(5)->machineIsOccupied = "已占用";
    asked.clear();
    Script<MachineCallbackBase>(4)->FindTriggerPointWhenEnd(MachineType::Machine4);
    EXPECT_EQ(asked, std::vector<std::string>{"machine6"});
}

// Moves slot `station`'s reference point to a place seen within `margin` of the screen only.
gh::Vec3 PointAtScreenEdge(float margin) {
    // Walks along x in whole units until the point is off the screen, then back in quarter units
    // until it is inside the margin. The result lies in the band between the two limits. Growing x
    // has to leave the view from the start point, or the first loop would not end.
    Oxbow::OxCamera& cam = Oxbow::OxCamera::Instance();
    gh::Vec3 p{-37.0f, 1.2f, 16.0f};
    while (cam.IsInMainCamera(p, 0.0f)) p.x += 1.0f;
    while (!cam.IsInMainCamera(p, margin)) p.x -= 0.25f;
    return p;
}

TEST_F(StationTest, SoundsAndEffectsNeedTheScreenAndTheSwitch) {
    Step();  // first frames: the reference points move to the trigger points
    MachineBase* slot = Base(3);
    // Child 1 of the slot carries the station effect and child 0 the worker's effect; they are
    // started by two separate calls.
    gh::ParticleSystem* effect =
        Slot(3, 1)->transform()->GetChild(1)->gameObject()->GetComponent<gh::ParticleSystem>();
    gh::ParticleSystem* worker =
        Slot(3, 1)->transform()->GetChild(0)->gameObject()->GetComponent<gh::ParticleSystem>();
    const std::string sound = std::string(MachineBase::kSoundPress);

    struct Case {
        const char* where;
        bool onScreen;  // margin 0
        bool inMargin;  // margin 0.2
        bool fx;
    };
    // Taken after the Step above, since the reference point is only in its place from then on.
    const gh::Vec3 centre = slot->worldPos_;
    const gh::Vec3 edge = PointAtScreenEdge(0.2f);
    for (const Case& c : {Case{"centre", true, true, true}, Case{"centre, sound off", true, true, false},
                          Case{"screen edge", false, true, true}, Case{"far away", false, false, true}}) {
        SCOPED_TRACE(c.where);
        // Empties the sound dictionary, so an entry found below was made in this case.
        Oxbow::OxAudio::ResetForNewRun();
        // Both effects are stopped first; one still playing from the previous case would hide a
        // start that did not happen.
        effect->Stop(true, true);
        worker->Stop(true, true);
        record->music.fxOn = c.fx;
        slot->worldPos_ = c.onScreen ? centre : c.inMargin ? edge : gh::Vec3{500.0f, 0.0f, 500.0f};
        slot->SoundFirstPress();
        slot->EffectController();
        slot->NPCEffectController();
        // The sound needs the strict screen test and the switch. The effects use the wider margin
        // and ignore the switch, so "centre, sound off" still expects both to play.
        EXPECT_EQ(Oxbow::OxAudio::soundDic.count(sound) == 1, c.onScreen && c.fx);
        EXPECT_EQ(effect->isPlaying(), c.inMargin);
        EXPECT_EQ(worker->isPlaying(), c.inMargin);
    }
    // Stations 8 and 9 never show the station effect.
    for (int k : {7, 8, 9}) {
        SCOPED_TRACE(k);
        Base(k)->worldPos_ = centre;
        Base(k)->EffectController();
        EXPECT_EQ(Slot(k, 1)
                      ->transform()
                      ->GetChild(1)
                      ->gameObject()
                      ->GetComponent<gh::ParticleSystem>()
                      ->isPlaying(),
                  k == 7);
    }
}

TEST_F(StationTest, PartsShownAndHiddenByEachStation) {
    struct Case {
        int station;
        const char* op;
        std::vector<int> carShown, carHidden;
        std::vector<std::string> slotShown, slotHidden;
    };
    // Many operations swap a part between car and station. ShowOrHideTime1 hides the car's child 1
    // and shows the station's copy under Bone008; ShowOrHideTime2 turns that round and also shows
    // child 2.
    const Case cases[] = {
        {1, "ShowOtherParts_M", {1}, {0}, {}, {}},
        {2, "ShowOrHideTime1", {}, {1}, {"Bone008/Car_Prefab1"}, {}},
        {2, "ShowOrHideTime2", {1, 2}, {}, {}, {"G", "Bone008/Car_Prefab1"}},
        {2, "ShowOrHideTime3", {1, 2}, {}, {}, {"Bone008/Car_Prefab1 (1)"}},
        {2, "ShowOrHideTime4", {}, {1, 2}, {"Bone008/Car_Prefab1 (1)"}, {}},
        {3, "ShowOrHideTest1", {}, {1, 2}, {"Bone028/Car_Prefab1"}, {}},
        {3, "ShowOrHideTest2", {1, 2}, {}, {}, {"Bone028/Car_Prefab1"}},
        {3, "ShowOrHide_M", {3}, {}, {}, {}},
        {4, "ShowOrHideTmp", {}, {}, {"Bone026/Bone020"}, {"G"}},
        {4, "ShowOrHide_M", {4}, {}, {}, {"Bone026/Bone020"}},
        {5, "ShowOrHide_M", {6, 7}, {}, {}, {"Bone033"}},
        {5, "ShowOrHidetmp", {}, {}, {"G_01"}, {}},
        {5, "ShowOrHidetmp2", {}, {}, {"Bone033"}, {"G_01"}},
        {6, "ShowOrHide_M", {5, 8}, {}, {}, {"Bone058"}},
        {6, "ShowOrHidetmp", {}, {}, {"G_01"}, {}},
        {6, "ShowOrHidetmp2", {}, {}, {"Bone058"}, {"G_01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.station) + " " + c.op);
        CarMove* car = HandTo(c.station);
        // Every part is first put into the opposite state, so a check can only pass if the
        // operation really changed it.
        for (int n : c.carShown) car->transform()->GetChild(n)->gameObject()->SetActive(false);
        for (int n : c.carHidden) car->transform()->GetChild(n)->gameObject()->SetActive(true);
        for (const auto& p : c.slotShown)
            Slot(c.station, 1)->transform()->Find(p)->gameObject()->SetActive(false);
        for (const auto& p : c.slotHidden)
            Slot(c.station, 1)->transform()->Find(p)->gameObject()->SetActive(true);
        // Calls the operation by its name, and exactly one receiver on the slot must take it. A
        // misspelt name stops the test here instead of leaving the part checks to fail.
        ASSERT_EQ(registry.SendMessage(*Slot(c.station, 1), c.op), 1);
        for (int n : c.carShown) EXPECT_TRUE(PartShown(car, n)) << n;
        for (int n : c.carHidden) EXPECT_FALSE(PartShown(car, n)) << n;
        for (const auto& p : c.slotShown) EXPECT_TRUE(SlotPartShown(c.station, p)) << p;
        for (const auto& p : c.slotHidden) EXPECT_FALSE(SlotPartShown(c.station, p)) << p;
    }
    // Whitened parts: colour white, emission half white.
    CarMove* car = HandTo(6);
    Script<Machine6_>(6)->ShowOrHide_M();
    gh::Material& m =
        car->transform()->GetChild(5)->gameObject()->GetComponent<gh::MeshRenderer>()->material();
    EXPECT_EQ(m.color, gh::Color::white());
    // All four channels are halved, the alpha included.
    EXPECT_EQ(m.GetColor("_EmissionColor"), gh::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(StationTest, StationOnePaintsEveryPartWithTheClipsMaterial) {
    CarMove* car = HandTo(1);
    auto paint = std::make_shared<gh::Material>();
    // The clip's parameter arrives as the general asset type, so the station has to get the
    // material out of it itself.
    ASSERT_TRUE(registry.Call(*Script<Machine1_>(1), "ShuaQi_M", std::shared_ptr<gh::Asset>(paint)));
    // Compares pointers, so each part must hold this very material and not an equal copy. Every
    // child of the car needs a mesh renderer for that.
    for (int n = 0; n < car->transform()->childCount(); ++n)
        EXPECT_EQ(
            car->transform()->GetChild(n)->gameObject()->GetComponent<gh::MeshRenderer>()->sharedMaterial(),
            paint)
            << n;
}

TEST_F(StationTest, MovesUseTheStationsDurations) {
    struct Case {
        int station;
        const char* op;
        float to;
        float seconds;
        bool world;
        int axis;  // 0 x, 1 y
    };
    // Station 1 moves the car in world space, the others in the space of its parent. A duration of
    // 0 means the car jumps to its target.
    const Case cases[] = {
        {1, "CarMove_M", -30.0f, 0.7f, true, 0},   {2, "CarMoveX_M", 2.0f, 0.3f, false, 0},
        {2, "CarMoveX_tmp", 3.0f, 0.0f, false, 0}, {3, "CarMoveX_M", 2.0f, 0.5f, false, 0},
        {9, "CarMoveY_M", 4.0f, 0.8f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.station) + " " + c.op);
        CarMove* car = HandTo(c.station);
        // Stopped, so that the car's own driving does not change the coordinate being measured.
        car->isRun = "停止";
        registry.Call(*Slot(c.station, 1)->GetComponent<MachineCallbackBase>(), c.op, c.to);
        auto coord = [&] {
            gh::Vec3 v = c.world ? car->transform()->position() : car->transform()->localPosition;
            return c.axis == 0 ? v.x : v.y;
        };
        // Half way through the car must not have arrived yet, which catches a duration that is far
        // too short. A jump has no half way, so it is left out.
        if (c.seconds > 0.05f) {
            StepSeconds(c.seconds * 0.5f);
            EXPECT_NE(coord(), c.to);
        }
        // This comes on top of the half already stepped: for 0.7 seconds that is 0.35 and then
        // 0.75, or 1.10 in all, so the move has surely ended.
        StepSeconds(c.seconds + 0.05f);
        EXPECT_NEAR(coord(), c.to, 1e-3f);
        // Gives the body back, so the next case does not start with this one still on the line.
        Oxbow::OxPool::Instance().Destory(car->gameObject());
    }
}

TEST_F(StationTest, TheCarGoesBackUnderTheListWhenTheStationFreesIt) {
    CarMove* car = HandTo(4);
    gh::SceneObject* bone = Slot(4, 1)->transform()->Find("Bone026/Bone020")->gameObject();
    Script<Machine4_>(4)->SetParents_M(bone);
    EXPECT_EQ(car->transform()->parent(), bone->transform());
    // Taken while the car hangs under the bone. The change of parent in End_M must keep this world
    // position, or the car would be seen to jump.
    const gh::Vec3 where = car->transform()->position();
    Script<Machine4_>(4)->End_M();
    EXPECT_EQ(car->transform()->parent()->gameObject()->name, "CarList");
    EXPECT_NEAR(gh::Vec3::Distance(car->transform()->position(), where), 0.0f, 1e-3f);
}

TEST_F(StationTest, ThePaintingStationSpraysAndPaintsWithARandomColour) {
    CarMove* car = HandTo(7);
    Machine7_* painter = Script<Machine7_>(7);

    gh::LogCapture log;
    // The slot has no RandomMaterial yet; the component is added only after this call.
    painter->RenderPart();  // no colours on the slot: nothing happens
    EXPECT_TRUE(log.Contains("no body colours"));

    auto colours = Slot(7, 1)->AddComponent<RandomMaterial>();
    for (float r : {0.1f, 0.2f, 0.3f}) {
        auto m = std::make_shared<gh::Material>();
        m->color = gh::Color(r, 0, 0, 1);
        colours->RenderMaterialList.push_back(m);
    }
    // Draws once to learn the pick, then seeds again so that RenderPart draws the same number.
    // This holds only while RenderPart's first draw is the same range over the three materials,
    // giving an index from 0 to 2.
    gh::Random::InitState(99);
    const int pick = gh::Random::Range(0, 3);
    gh::Random::InitState(99);
    painter->RenderPart();
    EXPECT_EQ(car->transform()->GetChild(3)->gameObject()->GetComponent<gh::MeshRenderer>()->sharedMaterial(),
              colours->RenderMaterialList[static_cast<std::size_t>(pick)]);

    gh::Random::InitState(5);
    // Declarators are evaluated from left to right, so r, g and b take the draws in that order. As
    // arguments of one constructor call their order would not be fixed.
    const float r = gh::Random::value(), g = gh::Random::value(), b = gh::Random::value();
    gh::Random::InitState(5);
    painter->ChangeParticleColor();
    const gh::Color spray(r, g, b, 1.0f);
    EXPECT_EQ(painter->tmpColor, spray);
    for (const char* nozzle : {"Bone088/penqi", "Bone089/penqi"}) {
        gh::ParticleSystem* ps =
            Slot(7, 1)->transform()->Find(nozzle)->gameObject()->GetComponent<gh::ParticleSystem>();
        EXPECT_TRUE(ps->isPlaying()) << nozzle;
        EXPECT_EQ(ps->startColor, spray) << nozzle;
    }
    StepSeconds(0.5f);
    EXPECT_NE(car->transform()->GetChild(5)->gameObject()->GetComponent<gh::MeshRenderer>()->material().color,
              spray);
    // 0.5 and 0.6 make 1.1 seconds, just past the delay; the check before this step shows that the
    // paint does not come with the spray.
    StepSeconds(0.6f);  // ChangeColor one second after the spray
    const gh::Color dark(0.6f * r, 0.6f * g, 0.6f * b, 1.0f);
    for (int n : {3, 5, 8}) {
        gh::Material& m =
            car->transform()->GetChild(n)->gameObject()->GetComponent<gh::MeshRenderer>()->material();
        // The part takes the sprayed colour itself and the emission takes 0.6 of it. The alpha
        // stays 1 and is not scaled.
        EXPECT_EQ(m.color, spray) << n;
        EXPECT_EQ(m.GetColor("_EmissionColor"), dark) << n;
    }
    // Painting again without a new spray uses the darkened colour and darkens it further.
    painter->ChangeColor();
    EXPECT_EQ(car->transform()->GetChild(3)->gameObject()->GetComponent<gh::MeshRenderer>()->material().color,
              dark);
    // Two rounds give 0.36 of the first spray, for example 0.5 becomes 0.3 and then 0.18. It is
    // written as 0.6f times the darkened value because the comparison is exact and must round in
    // the same steps.
    EXPECT_EQ(painter->tmpColor, gh::Color(0.6f * dark.r, 0.6f * dark.g, 0.6f * dark.b, 1.0f));
}

TEST_F(StationTest, MissingPartsAndCarsAreLoggedOnceAndSkipped) {
    gh::LogCapture log;
    Script<Machine2_>(2)->ShowOrHideTime1();  // no car handed over
    Script<Machine2_>(2)->ShowOrHideTime1();
    EXPECT_EQ(log.Count("ShowOrHideTime1 with no car body handed over"), 1);
    // With a car in hand the operation gets past its first guard, so the absent part is what stops
    // it now.
    HandTo(2);
    gh::Object::Destroy(Slot(2, 1)->transform()->Find("Bone008/Car_Prefab1")->gameObject());
    Script<Machine2_>(2)->ShowOrHideTime1();
    Script<Machine2_>(2)->ShowOrHideTime1();
    // The car and the part are reported separately, and each report appears once for two calls.
    EXPECT_EQ(log.Count("the station has no part \"Bone008/Car_Prefab1\""), 1);
}

}  // namespace
}  // namespace factory_test
