// The developers' test scripts: the long-press button, the placing test, the rigid-body push
// and the money button, each inert without the developer switch where it reads keys or pays.

#include "engine/platform/DebugSetting.h"
#include "src/camera/devtools/TestScripts.h"
#include "tests/camera/CameraFixture.h"

namespace camtest {
namespace {

// Runs small developer scripts through pointer callbacks, mouse buttons or plain frames and
// compares counters, children, velocity and money. The push and money tests repeat the same action
// with the switch off and then on, so only the switch can explain the difference. The switch is
// cleared after each test because it outlives the fixture.
class TestScripts : public CameraFixture {
protected:
    void TearDown() override { gh::DebugSetting::Set(std::nullopt); }
};

TEST_F(TestScripts, LongPressButtonClicksDoubleClicksAndPresses) {
    auto* b = gh::SceneObject::Create("Btn")->AddComponent<TestButtonLong>();
    int clicks = 0, doubles = 0, presses = 0;
    b->onClick.AddListener([&] { ++clicks; });
    b->onDoubleClick.AddListener([&] { ++doubles; });
    b->onPress.AddListener([&] { ++presses; });
    gh::PointerEventData e;
    struct Case {
        int taps;
        int clicks, doubles;
    };
    // One tap is a click, two are a double click without a single one, and a third tap adds
    // nothing.
    for (const Case c : {Case{1, 1, 0}, Case{2, 0, 1}, Case{3, 0, 1}}) {
        clicks = doubles = 0;
        for (int i = 0; i < c.taps; ++i) {
            b->OnPointerDown(e);
            b->OnPointerUp(e);
            b->OnPointerClick(e);
            Step();
        }
        // A single click can only be reported once a second tap is ruled out, so the counts are
        // read after this wait.
        StepSeconds(0.6f);
        EXPECT_EQ(clicks, c.clicks) << c.taps;
        EXPECT_EQ(doubles, c.doubles) << c.taps;
    }
    clicks = doubles = 0;
    b->responseOnceByPress = true;
    b->OnPointerDown(e);
    StepSeconds(1.5f);
    // The button stays down for 1.5 seconds, yet the press is reported once.
    EXPECT_EQ(presses, 1);
    b->OnPointerUp(e);
    b->OnPointerClick(e);
    StepSeconds(1.0f);
    EXPECT_EQ(clicks + doubles, 0) << "the click that ends a long press counts for nothing";
}

TEST_F(TestScripts, PlacingSkipsMissingPlaces) {
    auto* t1 = gh::SceneObject::Create("Template1");
    auto* t2 = gh::SceneObject::Create("Template2");
    gh::SceneObject::Create("level1");  // no "add" child
    auto* level2 = gh::SceneObject::Create("level2");
    auto* add = gh::SceneObject::Create("add", level2->transform());
    auto* m = gh::SceneObject::Create("Manager")->AddComponent<TestClickMachineManager>();
    // Templates and levels pair up by position, so the gap at level1 must neither stop the loop
    // nor shift Template1 into level2.
    m->clickObj = {gh::Ref<gh::SceneObject>(t1), gh::Ref<gh::SceneObject>(t2)};
    m->canBorn = true;
    Step();
    EXPECT_EQ(add->transform()->childCount(), 1);
    EXPECT_EQ(add->transform()->GetChild(0)->gameObject()->name, "Template2(Clone)");
}

TEST_F(TestScripts, RightButtonPushesOnlyWithTheSwitch) {
    auto* o = gh::SceneObject::Create("Box");
    auto* body = o->AddComponent<gh::Rigidbody>();
    // Without gravity the body stays at rest unless it is pushed.
    body->useGravity = false;
    o->AddComponent<TestRigidbody>();
    Step();
    gh::DebugSetting::Set(false);
    input.PressMouseButton(1);
    Step(gh::test::TestEngine::kFrame, 3);
    EXPECT_EQ(body->velocity, Vec3::zero());
    // The button has to come up first, or the second half would not see a new press.
    input.ReleaseMouseButton(1);
    Step();
    gh::DebugSetting::Set(true);
    input.PressMouseButton(1);
    Step(gh::test::TestEngine::kFrame, 3);
    EXPECT_GT(body->velocity.y, 0.0f);
    EXPECT_GT(o->transform()->position().y, 0.0f);
}

TEST_F(TestScripts, MoneyButtonPaysOnlyWithTheSwitch) {
    MakeScene(0);
    auto* btn = gh::SceneObject::Create("Btn")->AddComponent<TestAddMoney>();
    btn->num = 2;
    const gh::BigInt before = hub->GetMoney();
    gh::DebugSetting::Set(false);
    btn->Btn_AddMoney_Click();
    EXPECT_EQ(hub->GetMoney(), before);
    gh::DebugSetting::Set(true);
    const std::int32_t diamonds = hub->GetDiamond();
    btn->Btn_AddMoney_Click();
    // With num at 2 the click pays 2 × 10000 coins, and 1000 diamonds come with it.
    EXPECT_EQ(hub->GetMoney(), before + gh::BigInt(20000));
    EXPECT_EQ(hub->GetDiamond(), diamonds + 1000);
}

}  // namespace
}  // namespace camtest
