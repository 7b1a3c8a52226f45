// The Update and LateUpdate passes visit only components whose type has its own body for the
// hook; what game code sees of the passes (order, changes made while one runs) stays the same.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
using gh::test::Journal;
using gh::test::TakeJournal;
using gh::test::Tagged;
using Lines = std::vector<std::string>;

namespace {

class FrameLists : public gh::test::EngineFixture {
protected:
    void SetUp() override { TakeJournal(); }
    void TearDown() override { TakeJournal(); }
};

// Has a LateUpdate of its own and no Update.
template <int N>
class LateOnly : public Component {
public:
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { Journal().push_back("L" + std::to_string(N) + "." + hook); }
};

// Runs `act(frame)` from its Update (frame 1 is its first Update).
class Director : public Component {
public:
    std::function<void(int)> act;
    int frame = 0;
    void Update() override {
        ++frame;
        if (act) act(frame);
    }
};

// Only the application notices.
class Listener : public Component {
public:
    void OnApplicationPause(bool paused) override { Journal().push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Journal().push_back("quit"); }
};

struct NoFrameHooks : Component {
    void Start() override {}
};
struct OnlyLate : Component {
    void LateUpdate() override {}
};
struct LateFromBase : OnlyLate {};
struct UpdateFromBase : Director {};
struct KeptOutOfReach : Component {
protected:
    void Update() override {}
};
struct Overloaded : Component {
    void Update() override {}
    void Update(int) {}
};
using detail::FrameHooksOf;
static_assert(FrameHooksOf<NoFrameHooks>() == 0);
static_assert(FrameHooksOf<Listener>() == 0);
static_assert(FrameHooksOf<OnlyLate>() == detail::kLateUpdateHook);
static_assert(FrameHooksOf<LateFromBase>() == detail::kLateUpdateHook);
static_assert(FrameHooksOf<UpdateFromBase>() == detail::kUpdateHook);
static_assert(FrameHooksOf<KeptOutOfReach>() == detail::kUpdateHook);
static_assert(FrameHooksOf<Overloaded>() == detail::kUpdateHook);
static_assert(FrameHooksOf<gh::test::Probe>() == detail::kEveryFrameHook);

TEST_F(FrameLists, ChangesMadeDuringThePassKeepOrderEnableAndDestroyAsBefore) {
    auto* director = SceneObject::Create("D")->AddComponent<Director>();
    auto* a = SceneObject::Create("A")->AddComponent<Tagged<1>>();
    auto* b = SceneObject::Create("B")->AddComponent<Tagged<2>>();
    auto* c = SceneObject::Create("C")->AddComponent<LateOnly<3>>();
    auto* e = SceneObject::Create("E")->AddComponent<Tagged<4>>();
    SceneObject::Create("Idle")->AddComponent<NoFrameHooks>();
    e->SetEnabled(false);
    Ref<LateOnly<5>> added;
    director->act = [&](int frame) {
        switch (frame) {
            case 2:
                a->SetEnabled(false);  // later in the pass: skipped this frame
                Object::Destroy(b);
                c->SetEnabled(false);  // off and on again before its turn: still runs
                c->SetEnabled(true);
                e->SetEnabled(true);  // never started: starts next frame
                added = director->gameObject()->AddComponent<LateOnly<5>>();
                break;
            case 3: a->SetEnabled(true); break;  // started before: runs later in this pass
            case 4: Object::Destroy(c); break;
            case 5: Object::Destroy(added.Get()); break;  // its place moved when the lists were packed
            default: break;
        }
    };
    TakeJournal();

    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"T1.Start", "T2.Start", "L3.Start", "T1.Update", "T2.Update", "T1.LateUpdate",
                                    "T2.LateUpdate", "L3.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"T1.OnDisable", "T2.OnDisable", "T2.OnDestroy", "L3.OnDisable", "L3.OnEnable",
                                    "T4.OnEnable", "L5.OnEnable", "L3.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"T4.Start", "L5.Start", "T1.OnEnable", "T1.Update", "T4.Update",
                                    "T1.LateUpdate", "L3.LateUpdate", "T4.LateUpdate", "L5.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"L3.OnDisable", "L3.OnDestroy", "T1.Update", "T4.Update", "T1.LateUpdate",
                                    "T4.LateUpdate", "L5.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"L5.OnDisable", "L5.OnDestroy", "T1.Update", "T4.Update", "T1.LateUpdate",
                                    "T4.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"T1.Update", "T4.Update", "T1.LateUpdate", "T4.LateUpdate"}));
}

TEST_F(FrameLists, LateUpdateOnlyTypeFollowsExecutionOrderAmongEveryOtherType) {
    struct First : LateOnly<1> {
        static void Describe(TypeBuilder<First>& t) { t.Order(-10); }
    };
    struct Last : LateOnly<9> {
        static void Describe(TypeBuilder<Last>& t) { t.Order(10); }
    };
    registry.Register<First>("First");
    registry.Register<Last>("Last");
    SceneObject::Create("1")->AddComponent<Last>();
    SceneObject::Create("2")->AddComponent<Tagged<5>>();
    SceneObject* copied = SceneObject::Create("3");
    copied->AddComponent<First>();
    Object::Instantiate(*copied);  // the copy keeps its type's hooks
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"L1.Start", "L1.Start", "T5.Start", "L9.Start", "T5.Update", "L1.LateUpdate",
                                    "L1.LateUpdate", "T5.LateUpdate", "L9.LateUpdate"}));
}

TEST_F(FrameLists, ApplicationNoticesStillReachComponentsWithoutFrameHooks) {
    SceneObject::Create("L")->AddComponent<Listener>();
    Step();
    engine.PostApplicationPause(true);
    engine.PostApplicationPause(false);
    engine.PostApplicationQuit();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"pause", "resume", "quit"}));
}

}  // namespace
