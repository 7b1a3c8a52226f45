// A running scene's frame step makes no heap calls once it has settled: update hooks, delayed
// calls, a routine, a looping tween, short turns started every frame, a looping clip and a UI canvas with texts, a list layout,
// a slider and a toggle. Every heap allocation of this program is counted (a replaced global
// operator new), so the test has its own program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/data/Resources.h"
#include "engine/sched/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HeapCount.h"

using namespace gh;

namespace {

// Busy every frame: an update, a late update, a repeating delayed call and a routine.
class Busy : public Component {
public:
    int updates = 0, lateUpdates = 0, fired = 0, ticks = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void Fire() { ++fired; }
    Routine Ticks() {
        for (;;) {
            ++ticks;
            co_await Wait::Frame();
        }
    }
    static void Describe(TypeBuilder<Busy>& t) { t.Method("Fire", &Busy::Fire).Method("Ticks", &Busy::Ticks); }
};

// Starts a short turn towards a point every frame, as the line's car bodies do.
class Turner : public Component {
public:
    int turns = 0;
    void Update() override {
        const Vec3 point{(turns % 2) ? 5.0f : -5.0f, 0.0f, 5.0f};
        Tween::LookAtY(*transform(), point, 0.01f).SetTarget(transform());
        ++turns;
    }
};

// Switches its child off and on in turn, as pooled effects and agents are shown and hidden, and
// looks up an asset that no kind holds, as a clip event's asset argument is resolved each time.
class Blinker : public Component {
public:
    SceneObject* child = nullptr;
    void Update() override {
        child->SetActive(!child->activeSelf());
        (void)Resources::Of(*gameObject()->engine()).GetAsset("Effects/NotThere", typeid(Asset));
    }
};

// Switched on, it switches its partner the other way: a switch made while another is delivered.
class Follower : public Component {
public:
    SceneObject* partner = nullptr;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        if (partner) partner->SetActive(!partner->activeSelf());
    }
};

// Only looks on: no per-frame hooks of its own.
class Quiet : public Component {};

class SteadyStep : public test::EngineFixture {
protected:
    void SetUp() override {
        RegisterAnimTypes(registry);
        RegisterUiTypes(registry);
        registry.Register<Busy>("Busy");
        registry.Register<Quiet>("Quiet");
        registry.Register<Turner>("Turner");
        registry.Register<Blinker>("Blinker");
        registry.Register<Follower>("Follower");
    }
};

TEST_F(SteadyStep, ASettledSceneStepsWithoutHeapCalls) {
    std::vector<Busy*> busy;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = SceneObject::Create("Busy" + std::to_string(i));
        busy.push_back(o->AddComponent<Busy>());
        o->AddComponent<Quiet>();
        if (i % 10 == 0) {
            busy.back()->InvokeRepeating("Fire", 0.1f, 0.1f);
            busy.back()->StartRoutine(busy.back()->Ticks());
        }
    }
    Tween::LocalMoveX(*busy[1]->transform(), 5.0f, 0.5f).SetLoops(-1, LoopType::Restart);
    for (int i = 0; i < 5; ++i) SceneObject::Create("Turner" + std::to_string(i))->AddComponent<Turner>();
    std::vector<Follower*> followers;
    for (int i = 0; i < 3; ++i) {
        auto* blinker = SceneObject::Create("Blinker" + std::to_string(i))->AddComponent<Blinker>();
        blinker->child = SceneObject::Create("Shown", blinker->transform());
        SceneObject::Create("Below", blinker->child->transform())->AddComponent<Quiet>();
        followers.push_back(blinker->child->AddComponent<Follower>());
        followers.back()->partner = SceneObject::Create("Partner" + std::to_string(i));
        followers.back()->partner->AddComponent<Follower>();
    }
    SceneObject::Create("Arm", busy[2]->transform());
    auto* player = busy[2]->gameObject()->AddComponent<ClipPlayer>();
    std::string error;
    player->clip = AnimationClip::FromText(R"({ "name": "swing", "length": 1.0, "wrap": "Loop",
      "curves": [ { "path": "Arm", "property": "localPosition",
                    "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1, "v": [1, 0, 0] } ] } ] })",
                                           &error);
    ASSERT_TRUE(player->clip) << error;
    ASSERT_TRUE(player->Play("swing"));

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* list = SceneObject::Create("List", canvas->transform());
    list->AddComponent<RectTransform>()->sizeDelta = {600.0f, 1200.0f};
    list->AddComponent<ListLayout>();
    for (int i = 0; i < 20; ++i) {
        SceneObject* row = SceneObject::Create("Row" + std::to_string(i), list->transform());
        row->AddComponent<RectTransform>()->sizeDelta = {600.0f, 50.0f};
        row->AddComponent<Image>();
        SceneObject* label = SceneObject::Create("Label", row->transform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->SetText("<color=#FFD700>" + std::to_string(i * 1000) + "</color> coins");
    }
    SceneObject* slider = SceneObject::Create("Slider", canvas->transform());
    slider->AddComponent<RectTransform>();
    slider->AddComponent<Slider>()->SetValueWithoutNotify(0.5f);
    SceneObject* toggle = SceneObject::Create("Toggle", canvas->transform());
    toggle->AddComponent<RectTransform>();
    toggle->AddComponent<Toggle>();

    Step(test::TestEngine::kFrame, 120);  // starts, first layouts, first passes
    const long long before = gh::testing::HeapCalls();
    Step(test::TestEngine::kFrame, 300);
    EXPECT_EQ(gh::testing::HeapCalls() - before, 0) << "heap calls in 300 settled steps";

    // The scene really ran all that time.
    EXPECT_EQ(busy[0]->updates, 420);
    EXPECT_EQ(busy[0]->lateUpdates, 420);
    EXPECT_GE(busy[0]->ticks, 419);
    EXPECT_GE(busy[0]->fired, 60);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(followers[0]->enables, 1 + 210);  // made switched on, then on every second step
}

}  // namespace
