// Room, door and barrier props: the clip each names, Play on a running clip, the pause and
// reverse operations, the second map's restarting Play, the barrier pole and the spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "src/factory/rooms/IndiaBuildingAnimBase.h"
#include "src/factory/rooms/PoleRotate.h"
#include "src/factory/rooms/RoomAnimBase.h"
#include "src/factory/rooms/Rotate.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::ClipPlayer;
using gh::SceneObject;
using gh::Vec3;

std::shared_ptr<gh::AnimationClip> Clip(const std::string& name, float length = 2.0f) {
    std::string error;
    auto c = gh::AnimationClip::FromText(
        R"({ "name": ")" + name + R"(", "length": )" + std::to_string(length) + " }", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

class RoomAnimTest : public EffectsFixture {
protected:
    // An object with a clip player holding the clip, then the prop T (named on its first frame).
    template <class T>
    T* Prop(const std::string& clip) {
        SceneObject* o = SceneObject::Create("Prop");
        player = o->AddComponent<ClipPlayer>();
        if (!clip.empty()) player->AddClip(Clip(clip));
        T* prop = o->AddComponent<T>();
        Step();
        return prop;
    }
    ClipPlayer* player = nullptr;
};

TEST_F(RoomAnimTest, EachPropNamesItsClipOnItsFirstFrame) {
    struct Case {
        const char* what;
        std::function<RoomAnimBase*()> make;
        std::string clip;
    };
    const Case cases[] = {
        {"FitnessRoomAnim First", [this] { return Prop<FitnessRoomAnim>("Fitness1"); }, "Fitness1"},
        {"FitnessRoomAnim Second",
         [this] {
             SceneObject* o = SceneObject::Create("Gym");
             player = o->AddComponent<ClipPlayer>();
             player->AddClip(Clip("Fitness2"));
             auto* p = o->AddComponent<FitnessRoomAnim>();
             p->FitnessAnimType = FitnessAnimEnum::Second;
             Step();
             return static_cast<RoomAnimBase*>(p);
         },
         "Fitness2"},
        {"SecondaryEntranceAnim", [this] { return Prop<SecondaryEntranceAnim>("zhamen"); }, "zhamen"},
        {"WardrobeBase", [this] { return Prop<WardrobeBase>("OAndCWardrobe"); }, "OAndCWardrobe"},
        {"WardrobeDoorAnim", [this] { return Prop<WardrobeDoorAnim>("OAndCDoorChangeType"); },
         "OAndCDoorChangeType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoomAnimBase* prop = c.make();
        EXPECT_EQ(prop->animName, c.clip);
        prop->Play();
        EXPECT_TRUE(player->IsPlaying(c.clip));
    }
}

TEST_F(RoomAnimTest, TheSecondGymRoomDrivesNothingAndSaysNothing) {
    auto* prop = Prop<SecondFitnessRoom>("");
    EXPECT_EQ(prop->animName, "");
    gh::LogCapture log;
    prop->Play();
    prop->Pause();
    prop->BackPlay();
    prop->Continue();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RoomAnimTest, PlayLetsARunningClipRunOnAndStartsAnEndedOneAgain) {
    auto* door = Prop<WardrobeDoorAnim>("OAndCDoorChangeType");
    door->Play();
    StepSeconds(1.0f);
    door->Play();  // a second agent arrives mid-clip
    EXPECT_NEAR(player->GetTime("OAndCDoorChangeType"), 1.0f, 0.02f);
    StepSeconds(1.1f);
    EXPECT_FALSE(player->IsPlaying()) << "the clip ended";
    door->Play();
    Step();
    EXPECT_LT(player->GetTime("OAndCDoorChangeType"), 0.05f) << "an ended clip starts from its beginning";
}

TEST_F(RoomAnimTest, PauseFirstActsOnceAndBackPlayRunsBackwardsFromWhereItStands) {
    auto* gym = Prop<FitnessRoomAnim>("Fitness1");
    gym->Play();
    StepSeconds(0.5f);
    gym->PauseFirst();
    EXPECT_FLOAT_EQ(player->GetSpeed("Fitness1"), 0.0f);
    EXPECT_FALSE(gym->isFirst);
    gym->Continue();
    gym->PauseFirst();  // the second call leaves it running
    EXPECT_FLOAT_EQ(player->GetSpeed("Fitness1"), 1.0f);
    StepSeconds(0.5f);
    const float at = player->GetTime("Fitness1");
    gym->BackPlay();
    EXPECT_FLOAT_EQ(player->GetSpeed("Fitness1"), -1.0f);
    StepSeconds(0.25f);
    EXPECT_NEAR(player->GetTime("Fitness1"), at - 0.25f, 0.03f);
    gym->Pause();
    EXPECT_FLOAT_EQ(player->GetSpeed("Fitness1"), 0.0f);
}

TEST_F(RoomAnimTest, TheSecondMapTwinRestartsItsClipOnEveryPlay) {
    SceneObject* o = SceneObject::Create("IndiaGym");
    player = o->AddComponent<ClipPlayer>();
    player->AddClip(Clip("gym"));
    auto* prop = o->AddComponent<IndiaBuildingAnimBase>();
    prop->Init("gym");
    prop->Play();
    StepSeconds(1.0f);
    prop->Play();
    Step();
    EXPECT_LT(player->GetTime("gym"), 0.05f);
}

class PoleTest : public EffectsFixture {
protected:
    PoleRotate* Pole(PoleType type, Vec3 authored = {0, 0, 0}) {
        SceneObject* o = SceneObject::Create("Pole");
        o->transform()->SetLocalEulerAngles(authored);
        auto* pole = o->AddComponent<PoleRotate>();
        pole->PoleRotateType_ = type;
        return pole;
    }
    static float Yaw(PoleRotate* p) {
        float y = p->transform()->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(PoleTest, TwoLeavesOneSecondApartOpenOnceAndCloseThreeSecondsAfterTheSecond) {
    PoleRotate* pole = Pole(PoleType::Left);
    pole->Open();
    StepSeconds(1.0f);
    EXPECT_NEAR(Yaw(pole), -70.0f, 0.05f);
    pole->Open();
    StepSeconds(0.5f);
    EXPECT_NEAR(Yaw(pole), -70.0f, 0.05f) << "the second Open leaves it open";
    StepSeconds(2.4f);  // 2.9 s after the second
    EXPECT_NEAR(Yaw(pole), -70.0f, 0.05f);
    StepSeconds(0.7f);
    EXPECT_NEAR(Yaw(pole), 0.0f, 0.05f);
    EXPECT_NEAR(pole->transform()->localEulerAngles().x, 0.0f, 0.05f);
}

TEST_F(PoleTest, ARightPoleOpensTheOtherWayAndAnOpenDuringACloseStillEndsWhereItWasPlaced) {
    PoleRotate* pole = Pole(PoleType::Right, {0, 15, 0});
    pole->Open();
    StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(pole), 70.0f, 0.05f);
    StepSeconds(2.6f);  // the close has begun
    const float midway = Yaw(pole);
    EXPECT_LT(midway, 69.0f);
    EXPECT_GT(midway, 15.0f);
    pole->Open();  // an agent leaves during the close
    StepSeconds(0.6f);
    EXPECT_NEAR(Yaw(pole), 70.0f, 0.05f);
    StepSeconds(3.0f);
    EXPECT_NEAR(Yaw(pole), 15.0f, 0.05f) << "back to its placed rotation";
}

class SpinnerTest : public EffectsFixture {};

TEST_F(SpinnerTest, TurnsAHundredDegreesASecondAndKeepsItsAngleWithinOneTurn) {
    SceneObject* o = SceneObject::Create("Fan");
    o->transform()->SetEulerAngles({0, 350, 0});
    auto* spin = o->AddComponent<Rotate>();
    Step();
    StepSeconds(1.0f);
    EXPECT_GE(spin->angle.y, 0.0f);
    EXPECT_LT(spin->angle.y, 360.0f);
    EXPECT_NEAR(spin->angle.y, 90.0f, 2.0f);
    StepSeconds(100.0f);
    EXPECT_GE(spin->angle.y, 0.0f);
    EXPECT_LT(spin->angle.y, 360.0f);
}

}  // namespace
}  // namespace effects_test
