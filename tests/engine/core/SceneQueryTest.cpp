#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

class Marker : public Component {
public:
    int value = 0;
};
class Special : public Marker {};

// Holds references to objects and components inside and outside its own hierarchy.
class Wiring : public Component {
public:
    Ref<SceneObject> child;
    Ref<Marker> childMarker;
    Ref<Transform> self;
    Ref<SceneObject> outside;
    std::vector<Ref<Marker>> list;
};

class SceneQueries : public gh::test::EngineFixture {};

TEST_F(SceneQueries, FindByExactNameTagAndTypeSkipsInactiveInStableOrder) {
    SceneObject* a = SceneObject::Create("Prefabs/AI/Car3");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* bc = SceneObject::Create("BC", b->transform());
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    a->tag = "machine1";
    bc->tag = "machine1";
    off->tag = "machine1";
    auto* m1 = a->AddComponent<Marker>();
    auto* s1 = bc->AddComponent<Special>();
    auto* m2 = b->AddComponent<Marker>();
    off->AddComponent<Marker>();

    EXPECT_EQ(SceneObject::Find("Prefabs/AI/Car3"), a);
    EXPECT_EQ(SceneObject::Find("Car3"), nullptr);
    EXPECT_EQ(SceneObject::Find("AI/Car3"), nullptr);
    EXPECT_EQ(SceneObject::Find("Off"), nullptr);
    EXPECT_EQ(SceneObject::Find("BC"), bc);
    EXPECT_EQ(SceneObject::FindWithTag("machine1"), a);
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("machine1"), (std::vector<SceneObject*>{a, bc}));
    // Scene order of roots, then depth first, then component order.
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m1, m2, s1}));
    EXPECT_EQ(Object::FindObjectOfType<Special>(), s1);
    EXPECT_EQ(Object::CountObjectsOfType<Marker>(), 3);
    EXPECT_EQ(Object::CountObjectsOfType<Marker>(true), 4);

    Object::DontDestroyOnLoad(b);
    EXPECT_EQ(b->scene(), engine.sceneManager().keptScene());
    EXPECT_EQ(bc->scene(), engine.sceneManager().keptScene());
    EXPECT_EQ(SceneObject::Find("BC"), bc);  // the kept scene is searched after the active one
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(), (std::vector<Marker*>{m1, m2, s1}));
}

TEST_F(SceneQueries, InstantiateNamesTheCopyAndRemapsInternalReferences) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* tmpl = SceneObject::Create("Car");
    tmpl->tag = "car";
    SceneObject* wheel = SceneObject::Create("Wheel", tmpl->transform());
    wheel->SetActive(false);
    wheel->transform()->localPosition = {1, 0, 0};
    auto* wm = wheel->AddComponent<Marker>();
    wm->value = 42;
    auto* w = tmpl->AddComponent<Wiring>();
    w->child = wheel;
    w->childMarker = wm;
    w->self = tmpl->transform();
    w->outside = outside;
    w->list = {wm, Ref<Marker>()};
    w->SetEnabled(false);

    Transform* parent = SceneObject::Create("Parent")->transform();
    parent->localPosition = {0, 5, 0};
    SceneObject* copy = Object::Instantiate(*tmpl, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Car(Clone)");
    EXPECT_EQ(copy->tag, "car");
    EXPECT_EQ(copy->transform()->parent(), parent);
    EXPECT_FLOAT_EQ(copy->transform()->position().y, 5.0f);

    auto* cw = copy->GetComponent<Wiring>();
    ASSERT_NE(cw, nullptr);
    EXPECT_FALSE(cw->enabled());
    SceneObject* copyWheel = copy->transform()->Find("Wheel")->gameObject();
    EXPECT_EQ(copyWheel->name, "Wheel");
    EXPECT_FALSE(copyWheel->activeSelf());
    EXPECT_EQ(cw->child.Get(), copyWheel);
    EXPECT_EQ(cw->childMarker.Get(), copyWheel->GetComponent<Marker>());
    EXPECT_EQ(cw->childMarker->value, 42);
    EXPECT_EQ(cw->self.Get(), copy->transform());
    EXPECT_EQ(cw->outside.Get(), outside);  // outside the copy: unchanged
    ASSERT_EQ(cw->list.size(), 2u);
    EXPECT_EQ(cw->list[0].Get(), copyWheel->GetComponent<Marker>());
    EXPECT_FALSE(cw->list[1]);
    // The original is untouched.
    EXPECT_EQ(w->child.Get(), wheel);

    Marker* copiedMarker = Object::Instantiate(*wm);
    ASSERT_NE(copiedMarker, nullptr);
    EXPECT_EQ(copiedMarker->gameObject()->name, "Wheel(Clone)");
    EXPECT_EQ(copiedMarker->value, 42);
    EXPECT_EQ(copiedMarker->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(copiedMarker->transform()->position().x, 1.0f);  // world pose kept without a parent
}

TEST_F(SceneQueries, ComponentsThatCannotBeCopiedAreLeftOutWithAnError) {
    struct MoveOnly : Component {
        MoveOnly() = default;
        MoveOnly(const MoveOnly&) = delete;
        std::unique_ptr<int> p;
    };
    SceneObject* o = SceneObject::Create("O");
    o->AddComponent<MoveOnly>();
    o->AddComponent<Marker>();
    LogCapture log;
    SceneObject* copy = Object::Instantiate(*o);
    EXPECT_EQ(copy->GetComponent<MoveOnly>(), nullptr);
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be copied"));
}

TEST_F(SceneQueries, DontDestroyOnLoadOfAChildKeepsItsRoot) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child", root->transform());
    LogCapture log;
    Object::DontDestroyOnLoad(child->AddComponent<Marker>());
    EXPECT_EQ(root->scene(), engine.sceneManager().keptScene());
    EXPECT_TRUE(log.Contains("not a root"));
    engine.sceneManager().AddScene("Empty", [](Scene&) { return true; });
    ASSERT_TRUE(engine.sceneManager().LoadScene("Empty"));
    EXPECT_TRUE(child->IsAlive());
    EXPECT_EQ(SceneObject::Find("Child"), child);
}

}  // namespace

namespace {

struct IPing {
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};
// The interface is the second base, so it sits at an offset inside the object.
class Pinger : public Marker, public IPing {
public:
    int Ping() const override { return value; }
};

// What the type queries must return: a walk of the active and kept scenes, depth first, each
// object's components in the order added.
template <class T>
std::vector<T*> Walked(Engine& e, bool includeInactive) {
    std::vector<T*> out;
    struct W {
        static void Visit(SceneObject& o, bool all, std::vector<T*>& out) {
            if (!all && !o.activeInHierarchy()) return;
            for (int i = 0; i < o.componentCount(); ++i)
                if (auto* t = dynamic_cast<T*>(o.GetComponentAt(i))) out.push_back(t);
            for (int i = 0; i < o.transform()->childCount(); ++i)
                Visit(*o.transform()->GetChild(i)->gameObject(), all, out);
        }
    };
    for (Scene* s : {e.sceneManager().GetActiveScene(), e.sceneManager().keptScene()})
        for (SceneObject* r : s->GetRootGameObjects()) W::Visit(*r, includeInactive, out);
    return out;
}

class TypeIndex : public gh::test::EngineFixture {};

// The per-type index behind FindObjectsOfType stays in step with every change of hierarchy,
// activity, components and scenes, in the walk's order.
TEST_F(TypeIndex, TypeQueriesFollowEveryChangeInWalkOrder) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C", a->transform());
    SceneObject* d = SceneObject::Create("D", c->transform());
    for (SceneObject* o : {a, b, c, d}) o->AddComponent<Marker>();
    b->AddComponent<Pinger>();
    d->AddComponent<Pinger>();
    SceneObject* tmpl = nullptr;

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"reparent", [&] { b->transform()->SetParent(d->transform()); }},
        {"to root", [&] { c->transform()->SetParent(nullptr); }},
        {"sibling order", [&] { c->transform()->SetAsFirstSibling(); }},
        {"deactivate", [&] { a->SetActive(false); }},
        {"activate", [&] { a->SetActive(true); }},
        {"add component", [&] { a->AddComponent<Pinger>(); }},
        {"add before", [&] { c->AddComponent<Special>(); }},
        {"destroy component", [&] { Object::Destroy(a->GetComponent<Marker>()); }},
        {"copy", [&] { tmpl = Object::Instantiate(*c); }},
        {"destroy object", [&] { Object::Destroy(d); }},
        {"kept", [&] { Object::DontDestroyOnLoad(tmpl); }},
        {"new child", [&] { SceneObject::Create("E", c->transform())->AddComponent<Special>(); }},
        {"frame end", [&] { engine.Step(1.0f / 60.0f); }},
    };
    for (const auto& change : changes) {
        change.apply();
        for (bool all : {false, true}) {
            EXPECT_EQ(Object::FindObjectsOfType<Marker>(all), Walked<Marker>(engine, all)) << change.what;
            EXPECT_EQ(Object::FindObjectsOfType<IPing>(all), Walked<IPing>(engine, all)) << change.what;
            EXPECT_EQ(Object::CountObjectsOfType<Special>(all),
                      static_cast<int>(Walked<Special>(engine, all).size()))
                << change.what;
            auto walked = Walked<Transform>(engine, all);
            EXPECT_EQ(Object::FindObjectOfType<Transform>(all), walked.empty() ? nullptr : walked.front())
                << change.what;
        }
    }
    // An interface at an offset comes back as the right object.
    for (IPing* p : Object::FindObjectsOfType<IPing>()) EXPECT_EQ(p->Ping(), 0);
    SceneObject* p = SceneObject::Create("P");
    p->AddComponent<Pinger>()->value = 7;
    IPing* direct = p->GetComponent<IPing>();
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->Ping(), 7);
    EXPECT_EQ(direct, dynamic_cast<IPing*>(p->GetComponent<Pinger>()));
    EXPECT_EQ(p->GetComponent<Special>(), nullptr);
}

TEST_F(TypeIndex, ScenesLoadedAndLeftAreQueriedOnlyWhileActive) {
    engine.sceneManager().AddScene("Next", [](Scene&) {
        SceneObject::Create("InNext")->AddComponent<Special>();
        return true;
    });
    SceneObject::Create("Old")->AddComponent<Special>();
    SceneObject* kept = SceneObject::Create("Kept");
    kept->AddComponent<Special>();
    Object::DontDestroyOnLoad(kept);
    auto op = engine.sceneManager().LoadSceneAsync("Next");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Object::CountObjectsOfType<Special>(), 2) << "the scene being built is out of sight";
    for (int i = 0; i < 5 && !op->isDone(); ++i) engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(op->isDone());
    auto found = Object::FindObjectsOfType<Special>();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "InNext");
    EXPECT_EQ(found[1]->name(), "Kept");
}

}  // namespace
