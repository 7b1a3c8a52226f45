// Clip players: events once each and in order (short frames, long frames, backwards),
// pauses that hold at their event, curves on children, play and stop, loops, arguments
// and receivers.
#include <cstring>

#include "tests/engine/anim/AnimTestSupport.h"

using namespace gh;
using namespace animtest;

namespace {

constexpr const char* kWork = R"({ "name": "work", "length": 2.0, "events": [
  { "t": 0.0, "fn": "Note", "string": "a" }, { "t": 0.5, "fn": "Note", "string": "b" },
  { "t": 1.0, "fn": "Note", "string": "c1" }, { "t": 1.0, "fn": "Note", "string": "c2" },
  { "t": 2.0, "fn": "Note", "string": "end" } ] })";

class ClipPlayerTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        obj = SceneObject::Create("Slot");
        probe = obj->AddComponent<Probe>();
        player = obj->AddComponent<ClipPlayer>();
    }
    SceneObject* obj = nullptr;
    Probe* probe = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, EventsFireOnceEachInOrderWhateverTheFrameLength) {
    player->clip = Clip(kWork);
    for (float dt : {1.0f / 60.0f, 0.3f, 10.0f}) {
        ASSERT_TRUE(player->Play("work"));
        StepSeconds(2.5f, dt);
        EXPECT_EQ(Take(), (Lines{"Note:a", "Note:b", "Note:c1", "Note:c2", "Note:end"})) << "frame " << dt;
        EXPECT_FALSE(player->IsPlaying());
    }
}

TEST_F(ClipPlayerTest, BackwardsFiresWhatItCrossesInReverseAndStopsAtTheStart) {
    player->clip = Clip(kWork);
    for (float dt : {0.25f, 5.0f}) {
        player->SetSpeed("work", 1.0f);
        player->Play();
        Step(0.25f, 5);  // 1.25 s
        EXPECT_EQ(Take(), (Lines{"Note:a", "Note:b", "Note:c1", "Note:c2"}));
        player->SetSpeed("work", -1.0f);
        StepSeconds(2.0f, dt);
        EXPECT_EQ(Take(), (Lines{"Note:c2", "Note:c1", "Note:b", "Note:a"})) << "frame " << dt;
        EXPECT_FALSE(player->IsPlaying());
    }
}

TEST_F(ClipPlayerTest, APauseEventHoldsTheClipExactlyThereUntilTheSpeedReturns) {
    SceneObject* arm = SceneObject::Create("Arm", obj->transform());
    player->clip = Clip(R"({ "name": "work", "length": 2.0,
      "curves": [ { "path": "Arm", "property": "localPosition", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 2, "v": [2, 0, 0] } ] } ],
      "events": [ { "t": 0.5, "fn": "Pause" }, { "t": 1.0, "fn": "Note", "string": "c" } ] })");
    player->Play("work");
    Step(5.0f);  // one long frame past both events
    EXPECT_EQ(Take(), (Lines{"Pause"}));
    EXPECT_FLOAT_EQ(player->GetTime("work"), 0.5f);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition.x, 0.5f);
    Step(1.0f, 3);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(arm->transform()->localPosition.x, 0.5f);

    player->SetSpeed("work", 1.0f);  // the worker leaves
    Step(0.6f);
    EXPECT_EQ(Take(), (Lines{"Note:c"}));  // the pause does not fire again
    EXPECT_NEAR(arm->transform()->localPosition.x, 1.1f, 1e-5f);
}

TEST_F(ClipPlayerTest, CurvesMoveTurnScaleAndShowChildrenByPath) {
    SceneObject* arm = SceneObject::Create("Arm", obj->transform());
    SceneObject* hand = SceneObject::Create("Hand", arm->transform());
    SceneObject* lamp = SceneObject::Create("Lamp", obj->transform());
    player->clip = Clip(R"({ "name": "move", "length": 2.0, "curves": [
      { "path": "Arm/Hand", "property": "localPosition", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 2, "v": [4, 0, 0] } ] },
      { "path": "Arm/Hand", "property": "localRotation", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 2, "v": [0, 90, 0] } ] },
      { "path": "Arm", "property": "localScale", "interpolation": "step",
        "keys": [ { "t": 0, "v": [1, 1, 1] }, { "t": 1, "v": [2, 2, 2] } ] },
      { "path": "Lamp", "property": "active", "keys": [ { "t": 0, "v": true }, { "t": 1, "v": false } ] } ] })");
    player->Play();
    Step(0.5f);
    EXPECT_NEAR(hand->transform()->localPosition.x, 1.0f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(hand->transform()->localRotation, Quat::Euler(0, 22.5f, 0)), 0.0f, 0.05f);
    EXPECT_EQ(arm->transform()->localScale, Vec3::one());
    EXPECT_TRUE(lamp->activeSelf());
    Step(1.0f);
    EXPECT_EQ(arm->transform()->localScale, Vec3(2, 2, 2));
    EXPECT_FALSE(lamp->activeSelf());
    Step(1.0f);  // ended: the last pose stays
    EXPECT_NEAR(hand->transform()->localPosition.x, 4.0f, 1e-5f);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, AHeldPoseIsPutBackEveryFrameAfterOthersTurnIt) {
    // A clip at rest keeps the rotation it worked out once; it still writes it every frame, and
    // a new clip on the same player works its own out.
    SceneObject* arm = SceneObject::Create("Arm", obj->transform());
    player->clip = Clip(R"({ "name": "hold", "length": 1.0, "curves": [
      { "path": "Arm", "property": "localRotation", "keys": [ { "t": 0, "v": [0, 30, 0] }, { "t": 1, "v": [0, 30, 0] } ] } ] })");
    player->AddClip(Clip(R"({ "name": "other", "length": 1.0, "curves": [
      { "path": "Arm", "property": "localRotation", "keys": [ { "t": 0, "v": [-0.0, 30, 0] }, { "t": 1, "v": [-0.0, 30, 0] } ] } ] })"));
    player->Play("hold");
    Step(0.25f);
    EXPECT_EQ(arm->transform()->localRotation, Quat::Euler(0, 30, 0));
    arm->transform()->localRotation = Quat::Euler(0, 0, 45);
    Step(0.25f);
    EXPECT_EQ(arm->transform()->localRotation, Quat::Euler(0, 30, 0));
    player->Play("other");
    Step(0.25f);
    const Quat q = arm->transform()->localRotation, want = Quat::Euler(-0.0f, 30, 0);
    EXPECT_EQ(std::memcmp(&q, &want, sizeof q), 0);
}

TEST_F(ClipPlayerTest, PlayLetsARunningClipRunOnAndStopRewinds) {
    player->clip = Clip(kWork);
    player->AddClip(
        Clip(R"({ "name": "other", "length": 1.0, "events": [ { "t": 0, "fn": "Note", "string": "o" } ] })"));
    player->Play("work");
    Step(0.75f);
    Take();
    player->Play("work");  // already playing: no restart
    Step(0.5f);
    EXPECT_EQ(Take(), (Lines{"Note:c1", "Note:c2"}));
    EXPECT_FLOAT_EQ(player->GetTime("work"), 1.25f);

    player->Stop("work");
    EXPECT_FALSE(player->IsPlaying());
    player->Play("work");  // from the start again: the event at 0 fires again
    Step(0.1f);
    EXPECT_EQ(Take(), (Lines{"Note:a"}));

    player->Play("other");  // one clip at a time
    EXPECT_TRUE(player->IsPlaying("other"));
    EXPECT_FALSE(player->IsPlaying("work"));
    Step(0.1f);
    EXPECT_EQ(Take(), (Lines{"Note:o"}));
}

TEST_F(ClipPlayerTest, PlayingTheEmptyNameIsQuietlyNothing) {
    player->clip = Clip(kWork);
    gh::LogCapture log;
    EXPECT_FALSE(player->Play(""));
    EXPECT_FALSE(player->IsPlaying());
    player->Play("work");
    Step(0.75f);
    Take();
    EXPECT_FALSE(player->Play(""));  // the running clip runs on
    EXPECT_TRUE(player->IsPlaying("work"));
    EXPECT_FLOAT_EQ(player->GetTime("work"), 0.75f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClipPlayerTest, OtherSpeedsAndLoopingClips) {
    player->clip = Clip(kWork);
    player->SetSpeed("work", 4.0f);
    player->Play();
    Step(0.25f, 2);  // 2 s of clip in 0.5 s
    EXPECT_EQ(Take().size(), 5u);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->GetSpeed("work"), 4.0f);  // kept after the end

    player->AddClip(Clip(R"({ "name": "spin", "length": 1.0, "wrap": "Loop", "events": [
      { "t": 0.0, "fn": "Note", "string": "z" }, { "t": 0.5, "fn": "Note", "string": "h" } ] })"));
    player->Play("spin");
    Step(2.75f);  // one long frame over two and three quarter laps
    EXPECT_EQ(Take(), (Lines{"Note:z", "Note:h", "Note:z", "Note:h", "Note:z", "Note:h"}));
    EXPECT_TRUE(player->IsPlaying("spin"));
    EXPECT_NEAR(player->GetTime("spin"), 0.75f, 1e-5f);
}

TEST_F(ClipPlayerTest, EventArgumentsReachEveryComponentWithTheMethod) {
    auto* second = obj->AddComponent<Probe>();
    probe->tagText = "1:";
    second->tagText = "2:";
    SceneObject::Create("Arm", obj->transform());
    AnimSystem::Of(engine).SetAssetResolver([](std::string_view path) -> std::shared_ptr<Asset> {
        if (path != "Materials/Red") return nullptr;
        auto m = std::make_shared<Marker>();
        m->path = std::string(path);
        return m;
    });
    player->clip = Clip(R"({ "name": "args", "length": 1.0, "events": [
      { "t": 0.1, "fn": "Float", "float": -3.5 }, { "t": 0.2, "fn": "Int", "int": 7 },
      { "t": 0.3, "fn": "Obj", "object": "Arm" }, { "t": 0.4, "fn": "Obj", "object": "" },
      { "t": 0.5, "fn": "Mat", "asset": "Materials/Red" }, { "t": 0.6, "fn": "Mark" } ] })");
    player->Play();
    Step(1.0f);
    EXPECT_EQ(Take(), (Lines{"1:Float:-3.500000", "2:Float:-3.500000", "1:Int:7", "2:Int:7", "1:Obj:Arm",
                             "2:Obj:Arm", "1:Obj:Slot", "2:Obj:Slot", "1:Mat:Materials/Red",
                             "2:Mat:Materials/Red", "1:Mark", "2:Mark"}));
}

TEST_F(ClipPlayerTest, BrokenEventsAreLoggedAndSkipped) {
    player->clip = Clip(R"({ "name": "bad", "length": 1.0, "events": [
      { "t": 0.1, "fn": "Nope" }, { "t": 0.2, "fn": "Obj", "object": "Missing" },
      { "t": 0.3, "fn": "Mat", "asset": "Materials/None" }, { "t": 0.4, "fn": "Mark" } ] })");
    LogCapture log;
    EXPECT_FALSE(player->Play("nothing"));
    EXPECT_TRUE(log.Contains("no clip 'nothing'"));
    player->Play();
    Step(1.0f);
    EXPECT_EQ(Take(), (Lines{"Mark"}));
    EXPECT_TRUE(log.Contains("Clip 'bad' on 'Slot', event 'Nope': no component has this method"));
    EXPECT_TRUE(log.Contains("no object 'Missing'"));
    EXPECT_TRUE(log.Contains("no asset at 'Materials/None'"));
}

TEST_F(ClipPlayerTest, OnlyEnabledPlayersOnActiveObjectsRun) {
    player->clip = Clip(kWork);
    player->Play();
    Step(0.25f);
    Take();
    player->SetEnabled(false);
    Step(1.0f);
    obj->SetActive(false);
    player->SetEnabled(true);
    Step(1.0f);
    EXPECT_TRUE(Take().empty());
    obj->SetActive(true);
    Step(0.3f);
    EXPECT_EQ(Take(), (Lines{"Note:b"}));  // it goes on from where it stood
}

TEST_F(ClipPlayerTest, DestroyingTheObjectFromAnEventEndsTheStep) {
    player->clip = Clip(R"({ "name": "k", "length": 1.0, "events": [
      { "t": 0.5, "fn": "Kill" }, { "t": 0.6, "fn": "Mark" } ] })");
    player->Play();
    Step(1.0f);
    EXPECT_EQ(Take(), (Lines{"Kill"}));
    Step(1.0f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(ClipPlayerTest, AClonedPlayerKeepsItsClipsAndSpeeds) {
    player->clip = Clip(kWork);
    player->SetSpeed("work", 2.0f);
    player->Play();
    SceneObject* copy = Object::Instantiate(*obj);
    auto* cp = copy->GetComponent<ClipPlayer>();
    ASSERT_TRUE(cp);
    EXPECT_FALSE(cp->IsPlaying());
    EXPECT_FLOAT_EQ(cp->GetSpeed("work"), 2.0f);
    EXPECT_EQ(cp->defaultClipName(), "work");
    EXPECT_TRUE(cp->Play());
}

}  // namespace
