#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
using gh::test::EngineFixture;

namespace {

struct IUsable {
    virtual ~IUsable() = default;
    virtual int Use() = 0;
};
class Base : public Component {};
class Derived : public Base, public IUsable {
public:
    int Use() override { return 7; }
};
class Other : public Component {};

class ObjectModel : public EngineFixture {};

TEST_F(ObjectModel, RefReadsEmptyFromTheMomentOfDestroyAndSlotReuseDoesNotRevive) {
    SceneObject* a = SceneObject::Create("A");
    auto* d = a->AddComponent<Derived>();
    Ref<SceneObject> ra = a;
    Ref<Derived> rd = d;
    Ref<IUsable> ri = static_cast<IUsable*>(d);
    Ref<Base> rb = rd;  // converting copy
    ASSERT_TRUE(ra && rd && ri && rb);
    EXPECT_EQ(ri->Use(), 7);

    Object::Destroy(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rd);
    EXPECT_FALSE(ri);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(rd == nullptr);
    EXPECT_FALSE(a->IsAlive());
    EXPECT_EQ(engine.pendingFreeCount(), 1u);  // memory stays until the frame ends

    Step();
    EXPECT_EQ(engine.pendingFreeCount(), 0u);
    // New objects may take the freed slots; old handles stay empty.
    for (int i = 0; i < 8; ++i) SceneObject::Create("N" + std::to_string(i))->AddComponent<Derived>();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rd);
}

TEST_F(ObjectModel, LookupsByExactTypeBaseClassAndInterface) {
    SceneObject* a = SceneObject::Create("A");
    auto* d = a->AddComponent<Derived>();
    auto* o = a->AddComponent<Other>();
    auto* d2 = a->AddComponent<Derived>();
    EXPECT_EQ(a->GetComponent<Derived>(), d);
    EXPECT_EQ(a->GetComponent<Base>(), d);
    EXPECT_EQ(a->GetComponent<IUsable>(), d);
    EXPECT_EQ(a->GetComponent<Other>(), o);
    EXPECT_EQ(a->GetComponent<Transform>(), a->transform());
    EXPECT_EQ(a->GetComponents<IUsable>(), (std::vector<IUsable*>{d, d2}));
    EXPECT_EQ(o->GetComponent<Base>(), d);  // through a sibling component
    EXPECT_EQ(a->componentCount(), 4);
}

TEST_F(ObjectModel, LookupsInParentsAndChildrenRespectInactive) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = SceneObject::Create("Mid", root->transform());
    SceneObject* leaf = SceneObject::Create("Leaf", mid->transform());
    auto* rootD = root->AddComponent<Derived>();
    auto* midD = mid->AddComponent<Derived>();
    auto* leafO = leaf->AddComponent<Other>();

    EXPECT_EQ(leaf->GetComponentInParent<Base>(), midD);
    EXPECT_EQ(leaf->GetComponentInParent<Other>(), leafO);  // itself first
    EXPECT_EQ(root->GetComponentInChildren<Other>(), leafO);
    EXPECT_EQ(root->GetComponentsInChildren<Derived>(), (std::vector<Derived*>{rootD, midD}));

    mid->SetActive(false);
    EXPECT_EQ(leaf->GetComponentInParent<Derived>(), rootD);
    EXPECT_EQ(leaf->GetComponentInParent<Derived>(true), midD);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), leafO);
    EXPECT_EQ(root->GetComponentsInChildren<Base>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
}

TEST_F(ObjectModel, DestroyingAComponentLeavesTheObjectAndTransformCannotBeDestroyed) {
    SceneObject* a = SceneObject::Create("A");
    auto* d = a->AddComponent<Derived>();
    auto* o = a->AddComponent<Other>();
    Object::Destroy(d);
    EXPECT_TRUE(a->IsAlive());
    EXPECT_EQ(a->GetComponent<Base>(), nullptr);
    EXPECT_EQ(a->GetComponent<Other>(), o);

    LogCapture log;
    Object::Destroy(a->transform());
    EXPECT_TRUE(a->transform()->IsAlive());
    EXPECT_TRUE(log.Contains("cannot be destroyed"));
}

TEST_F(ObjectModel, DestroyTakesChildrenAlongAndDetachesFromParent) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* mid = SceneObject::Create("Mid", root->transform());
    SceneObject* leaf = SceneObject::Create("Leaf", mid->transform());
    Ref<SceneObject> rl = leaf;
    Object::Destroy(mid);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_FALSE(rl);
    EXPECT_EQ(root->transform()->Find("Mid/Leaf"), nullptr);
    Step();
    EXPECT_EQ(engine.liveObjectCount(), 1u);
}

TEST_F(ObjectModel, AddComponentOnADestroyedObjectIsRefused) {
    SceneObject* a = SceneObject::Create("A");
    Object::Destroy(a);
    LogCapture log;
    EXPECT_EQ(a->AddComponent<Other>(), nullptr);
    EXPECT_TRUE(log.Contains("destroyed"));
}

}  // namespace
