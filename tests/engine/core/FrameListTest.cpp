// The Update and LateUpdate passes visit only components whose type has its own body for the
// hook; what game code sees of the passes (order, changes made while one runs) stays the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Counts its Updates under a number; the pass over a long list must meet exactly the running ones.
class Numbered : public Component {
public:
    int number = 0;
    std::vector<int>* seen = nullptr;
    std::function<void(int)> act;
    void Update() override {
        seen->push_back(number);
        if (act) act(number);
    }
};

TEST_F(FrameLists, ALongListRunsExactlyItsRunningEntriesInOrderAcrossChangesAndPacking) {
    // 200 entries of one execution order: the run marks span several words, and changes made
    // during the pass, before and after the entry that makes them, land across word edges.
    std::vector<int> seen;
    std::vector<Numbered*> all;
    for (int i = 0; i < 200; ++i) {
        auto* c = SceneObject::Create("N" + std::to_string(i))->AddComponent<Numbered>();
        c->number = i;
        c->seen = &seen;
        all.push_back(c);
    }
    auto expectRunning = [&](const char* when) {
        std::vector<int> want;
        for (Numbered* c : all)
            if (c && c->isActiveAndEnabled()) want.push_back(c->number);
        EXPECT_EQ(seen, want) << when;
        seen.clear();
    };
    Step();
    expectRunning("all started");
    for (int i : {0, 1, 62, 63, 64, 65, 127, 128, 199}) all[static_cast<std::size_t>(i)]->SetEnabled(false);
    all[70]->gameObject()->SetActive(false);
    Step();
    expectRunning("some switched off");

    // During the pass: 10 turns off 130 (later: skipped) and back on 1 (earlier: next frame);
    // 140 destroys 150 and 63 is switched on from 150's side of the word edge.
    all[10]->act = [&](int) {
        all[130]->SetEnabled(false);
        all[1]->SetEnabled(true);
    };
    all[140]->act = [&](int) {
        Object::Destroy(all[150]->gameObject());
        all[63]->SetEnabled(true);
    };
    Step();
    std::vector<int> want;
    for (int i = 0; i < 200; ++i) {
        if (i == 130 || i == 150 || i == 70) continue;
        if (i == 0 || i == 1 || i == 62 || i == 63 || i == 64 || i == 65 || i == 127 || i == 128 || i == 199)
            continue;
        want.push_back(i);
    }
    EXPECT_EQ(seen, want) << "changes during the pass";
    seen.clear();
    all[150] = nullptr;
    all[10]->act = nullptr;
    all[140]->act = nullptr;

    // The lists were packed at the end of that frame: every mark moved with its entry.
    for (int i = 0; i < 200; i += 3)
        if (all[static_cast<std::size_t>(i)]) Object::Destroy(all[static_cast<std::size_t>(i)]->gameObject());
    for (int i = 0; i < 200; i += 3) all[static_cast<std::size_t>(i)] = nullptr;
    Step();
    expectRunning("after packing");
    all[70]->gameObject()->SetActive(true);
    all[130]->SetEnabled(true);
    all[199]->SetEnabled(true);
    Step();
    expectRunning("switched on again");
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
