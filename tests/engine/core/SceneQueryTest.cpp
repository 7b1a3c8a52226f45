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
