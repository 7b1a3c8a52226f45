// The engine's lifecycle promises to game code (object model part; delayed calls and
// routines are covered in tests/engine/sched, scene files in tests/engine/data).
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
using gh::test::Probe;
using gh::test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class Lifecycle : public gh::test::EngineFixture {
protected:
    void SetUp() override { TakeJournal(); }
    void TearDown() override { TakeJournal(); }
};

// Records what it sees of itself while its Awake runs.
class SeesItselfInAwake : public Component {
public:
    static inline bool foundByType = false;
    static inline bool wasActiveAndEnabled = true;
    void Awake() override {
        foundByType = gameObject()->GetComponent<SeesItselfInAwake>() == this;
        wasActiveAndEnabled = isActiveAndEnabled();
    }
};

Probe* AddProbe(SceneObject* o, std::string label) {
    // The label is set after Awake, so name it through the object for the creation hooks.
    auto* p = o->AddComponent<Probe>();
    p->label = std::move(label);
    return p;
}

TEST_F(Lifecycle, Rule1_AddRunsCreationInsideTheCallAndEnableOnlyWhenActive) {
    SceneObject* active = SceneObject::Create("A");
    active->AddComponent<SeesItselfInAwake>();
    EXPECT_TRUE(SeesItselfInAwake::foundByType);
    EXPECT_FALSE(SeesItselfInAwake::wasActiveAndEnabled);  // enable comes after creation

    active->AddComponent<Probe>();
    EXPECT_EQ(TakeJournal(), (Lines{"probe.Awake", "probe.OnEnable"}));

    SceneObject* inactive = SceneObject::Create("B");
    inactive->SetActive(false);
    inactive->AddComponent<Probe>();
    EXPECT_EQ(TakeJournal(), (Lines{"probe.Awake"}));
    inactive->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"probe.OnEnable"}));
}

TEST_F(Lifecycle, Rule2_CloneRunsCreationAndEnableAtCloneTimeAndStartBeforeFirstUpdate) {
    // A template that is not running: its hooks never run.
    Scene* templates = engine.sceneManager().templateScene();
    SceneObject* tmpl;
    {
        SceneManager::CreationScope scope(engine.sceneManager(), *templates);
        tmpl = SceneObject::Create("Car");
        SceneObject::Create("Wheel", tmpl->transform())->AddComponent<Probe>();
    }
    EXPECT_TRUE(TakeJournal().empty());

    SceneObject* copy = Object::Instantiate(*tmpl);
    EXPECT_EQ(copy->name, "Car(Clone)");
    EXPECT_EQ(copy->transform()->GetChild(0)->name(), "Wheel");
    EXPECT_EQ(TakeJournal(), (Lines{"probe.Awake", "probe.OnEnable"}));

    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"probe.Start", "probe.Update", "probe.LateUpdate"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"probe.Update", "probe.LateUpdate"}));
}

TEST_F(Lifecycle, Rule2_StartWaitsForTheFirstFrameInWhichTheComponentIsActiveAndEnabled) {
    SceneObject* o = SceneObject::Create("O");
    o->SetActive(false);
    Probe* p = AddProbe(o, "p");
    Step(gh::test::TestEngine::kFrame, 2);
    p->SetEnabled(false);
    o->SetActive(true);
    Step();
    TakeJournal();
    p->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (Lines{"p.OnEnable"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Adder : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            AddProbe(gameObject(), "late");
        }
    };
    SceneObject::Create("O")->AddComponent<Adder>();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"probe.Awake", "probe.OnEnable"}));
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, Rule3_DeactivatingRunsDisableHooksBelowAndActivatingRunsEnableAgain) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->transform());
    SceneObject* offChild = SceneObject::Create("Off", root->transform());
    AddProbe(root, "root");
    AddProbe(child, "child");
    Probe* off = AddProbe(offChild, "off");
    offChild->SetActive(false);
    Probe* disabled = AddProbe(child, "disabled");
    disabled->SetEnabled(false);
    Step();
    TakeJournal();

    root->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Lines{"root.OnDisable", "child.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Step();
    EXPECT_TRUE(TakeJournal().empty());

    root->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"root.OnEnable", "child.OnEnable"}));
    EXPECT_FALSE(off->isActiveAndEnabled());
    root->SetActive(true);  // no change, no hooks
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Lifecycle, Rule3_ReparentingUnderAnInactiveParentDisables) {
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    SceneObject* o = SceneObject::Create("O");
    AddProbe(o, "o");
    TakeJournal();
    o->transform()->SetParent(off->transform());
    EXPECT_EQ(TakeJournal(), (Lines{"o.OnDisable"}));
    o->transform()->SetParent(nullptr);
    EXPECT_EQ(TakeJournal(), (Lines{"o.OnEnable"}));
}

TEST_F(Lifecycle, Rule4_DestroyedObjectIsAbsentAtOnceAndHooksRunInOrder) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->transform());
    AddProbe(root, "root");
    Probe* cp = AddProbe(child, "child");
    Step();
    TakeJournal();
    Ref<Probe> ref = cp;

    Object::Destroy(root);
    EXPECT_EQ(TakeJournal(),
              (Lines{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneObject::Find("Root"), nullptr);
    EXPECT_EQ(SceneObject::Find("Child"), nullptr);
    EXPECT_EQ(Object::CountObjectsOfType<Probe>(), 0);
    EXPECT_FALSE(root->activeInHierarchy());
    Object::Destroy(root);  // a second destroy in the same frame is harmless
    EXPECT_TRUE(TakeJournal().empty());
    Step();
    EXPECT_TRUE(TakeJournal().empty());  // no more updates
}

TEST_F(Lifecycle, Rule4_DestroyFromInsideUpdateStopsLaterHooksThatFrame) {
    struct Killer : Component {
        Ref<SceneObject> victim;
        void Update() override { Object::Destroy(victim.Get()); }
    };
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    a->AddComponent<Killer>()->victim = b;
    AddProbe(b, "b");
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"b.Start", "b.OnDisable", "b.OnDestroy"}));
}

TEST_F(Lifecycle, Rule5_CreationAndUpdateFollowExecutionOrderThenFileOrder) {
    struct Early : Probe {
        Early() { label = "early"; }
        static void Describe(TypeBuilder<Early>& t) { t.Order(-100); }
    };
    struct Late : Probe {
        Late() { label = "late"; }
        static void Describe(TypeBuilder<Late>& t) { t.Order(50); }
    };
    struct Plain : Probe {
        Plain() { label = "plain"; }
    };
    registry.Register<Early>("Early");
    registry.Register<Late>("Late");
    registry.Register<Plain>("Plain");
    engine.sceneManager().AddScene("Ordered", [](Scene&) {
        SceneObject::Create("1")->AddComponent<Late>();
        SceneObject::Create("2")->AddComponent<Plain>();
        SceneObject::Create("3")->AddComponent<Early>();
        return true;
    });
    ASSERT_TRUE(engine.sceneManager().LoadScene("Ordered"));
    EXPECT_EQ(TakeJournal(), (Lines{"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable",
                                    "late.Awake", "late.OnEnable"}));
    Step();
    Lines j = TakeJournal();
    EXPECT_EQ(Lines(j.begin() + 3, j.begin() + 6), (Lines{"early.Update", "plain.Update", "late.Update"}));
}

TEST_F(Lifecycle, Rule6_AsyncLoadHoldsAt09UntilActivationThenReplacesTheSceneKeepingKeptObjects) {
    SceneObject* keeper = SceneObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    AddProbe(keeper, "keeper");
    AddProbe(SceneObject::Create("Old"), "old");
    engine.sceneManager().AddScene("Next", [](Scene&) {
        AddProbe(SceneObject::Create("New"), "new");
        return true;
    });
    Step();
    TakeJournal();

    AsyncOperationPtr op = engine.sceneManager().LoadSceneAsync("Next");
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(SceneObject::Find("Old"), nullptr);
    EXPECT_EQ(SceneObject::Find("New"), nullptr);  // built but not yet running
    for (const auto& line : TakeJournal()) EXPECT_EQ(line.find("new."), std::string::npos) << line;

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    Lines j = TakeJournal();
    auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    ASSERT_LT(at("old.OnDestroy"), static_cast<long>(j.size()));
    EXPECT_LT(at("old.OnDestroy"), at("new.Awake"));
    EXPECT_EQ(at("keeper.OnDestroy"), static_cast<long>(j.size()));
    EXPECT_EQ(SceneObject::Find("Old"), nullptr);
    EXPECT_NE(SceneObject::Find("New"), nullptr);
    EXPECT_NE(SceneObject::Find("Keeper"), nullptr);
    EXPECT_EQ(engine.sceneManager().GetActiveScene()->name(), "Next");
}

TEST_F(Lifecycle, Rule6_UnknownSceneFailsAtOnce) {
    LogCapture log;
    AsyncOperationPtr op = engine.sceneManager().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->error().empty());
    EXPECT_TRUE(log.Contains("unknown scene 'Nowhere'"));
    EXPECT_FALSE(engine.sceneManager().LoadScene("Nowhere"));
}

TEST_F(Lifecycle, ApplicationNoticesReachActiveObjectsAtTheStartOfTheNextFrame) {
    AddProbe(SceneObject::Create("A"), "a");
    SceneObject* off = SceneObject::Create("Off");
    AddProbe(off, "off");
    off->SetActive(false);
    Step();
    TakeJournal();
    engine.PostApplicationPause(true);
    EXPECT_TRUE(TakeJournal().empty());
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a.Pause", "a.Update", "a.LateUpdate"}));
    engine.PostApplicationPause(false);
    engine.PostApplicationQuit();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"a.Resume", "a.Quit", "a.Update", "a.LateUpdate"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Lifecycle, FrameRunsStagesInOrderAroundTheHooks) {
    AddProbe(SceneObject::Create("A"), "a");
    Lines& j = gh::test::Journal();
    for (auto [stage, name] :
         std::vector<std::pair<FrameStage, std::string>>{{FrameStage::LateUpdate, "late-hook"},
                                                         {FrameStage::Input, "input"},
                                                         {FrameStage::Deliveries, "deliveries"},
                                                         {FrameStage::Start, "start-hook"},
                                                         {FrameStage::Update, "update-hook"},
                                                         {FrameStage::Invokes, "invokes"},
                                                         {FrameStage::Routines, "routines"},
                                                         {FrameStage::Tweens, "tweens"},
                                                         {FrameStage::Animation, "animation"},
                                                         {FrameStage::SceneLoad, "sceneload"},
                                                         {FrameStage::UI, "ui"},
                                                         {FrameStage::EndOfFrame, "end"}})
        engine.AddStageHook(stage, [&j, name] { j.push_back(name); });
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), (Lines{"input", "deliveries", "a.Start", "start-hook", "a.Update", "update-hook",
                                    "invokes", "routines", "tweens", "animation", "sceneload", "a.LateUpdate",
                                    "late-hook", "ui", "end"}));
}

TEST_F(Lifecycle, StageHooksCanBeRemovedEvenWhileRunning) {
    int calls = 0;
    StageHookId self = 0;
    self = engine.AddStageHook(FrameStage::Tweens, [&] {
        ++calls;
        engine.RemoveStageHook(self);
    });
    Step(gh::test::TestEngine::kFrame, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine.RemoveStageHook(self));
}

TEST_F(Lifecycle, ShutdownRunsDestroyHooksOfEveryRunningObject) {
    {
        gh::test::TestEngine local;
        AddProbe(SceneObject::Create("A"), "a");
        SceneObject* k = SceneObject::Create("K");
        AddProbe(k, "k");
        Object::DontDestroyOnLoad(k);
        TakeJournal();
    }
    EXPECT_EQ(TakeJournal(), (Lines{"a.OnDisable", "a.OnDestroy", "k.OnDisable", "k.OnDestroy"}));
}

}  // namespace
