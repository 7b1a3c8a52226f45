#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public gh::test::EngineFixture {};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* p = SceneObject::Create("P")->transform();
    Transform* c = SceneObject::Create("C", p)->transform();
    p->localPosition = {10, 0, 0};
    p->localRotation = Quat::Euler(0, 90, 0);
    p->localScale = {2, 2, 2};
    c->localPosition = {0, 0, 1};
    // Parent's forward is world +X after a 90 degree yaw; scaled by 2.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(c->forward(), {1, 0, 0});
    ExpectNear(c->right(), {0, 0, -1});
    ExpectNear(c->lossyScale(), {2, 2, 2});
    ExpectNear(p->InverseTransformPoint(c->position()), c->localPosition);

    c->SetPosition({10, 4, 0});
    ExpectNear(c->localPosition, {0, 2, 0});
    c->SetRotation(Quat::identity());
    ExpectNear(c->eulerAngles(), {0, 0, 0});
    ExpectNear(c->localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    Transform* p = SceneObject::Create("P")->transform();
    p->localPosition = {5, 0, 0};
    p->localRotation = Quat::Euler(0, 0, 90);
    Transform* a = SceneObject::Create("A")->transform();
    Transform* b = SceneObject::Create("B")->transform();
    a->localPosition = b->localPosition = {1, 2, 3};

    a->SetParent(p, true);
    ExpectNear(a->position(), {1, 2, 3});
    ExpectNear(a->eulerAngles(), {0, 0, 0});
    b->SetParent(p, false);
    ExpectNear(b->localPosition, {1, 2, 3});
    ExpectNear(b->position(), {5 - 2, 1, 3});
    EXPECT_EQ(p->childCount(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    b->SetParent(nullptr);
    EXPECT_EQ(p->childCount(), 1);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform* a = SceneObject::Create("A")->transform();
    Transform* b = SceneObject::Create("B", a)->transform();
    LogCapture log;
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    a->SetParent(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(log.Count("cannot move"), 2);
}

TEST_F(TransformTest, FindChildrenByDirectNameOrSlashPathIncludingNamesWithSlashes) {
    Transform* root = SceneObject::Create("Root")->transform();
    Transform* bone = SceneObject::Create("Bone008", root)->transform();
    Transform* car = SceneObject::Create("Car_Prefab1", bone)->transform();
    Transform* slashed = SceneObject::Create("Prefabs/AI/Car3", root)->transform();
    Transform* under = SceneObject::Create("Wheel", slashed)->transform();
    SceneObject::Create("Hidden", bone)->SetActive(false);

    struct Case {
        const char* path;
        Transform* expected;
    };
    for (const Case& c : {Case{"Bone008", bone}, Case{"Bone008/Car_Prefab1", car},
                          Case{"Prefabs/AI/Car3", slashed}, Case{"Prefabs/AI/Car3/Wheel", under},
                          Case{"Car_Prefab1", nullptr}, Case{"Bone008/Nope", nullptr}, Case{"", nullptr}})
        EXPECT_EQ(root->Find(c.path), c.expected) << c.path;
    EXPECT_NE(root->Find("Bone008/Hidden"), nullptr);  // inactive children are found by path
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
    Transform* t = SceneObject::Create("T")->transform();
    t->SetRotation(Quat::Euler(0, 90, 0));
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {2, 0, 0});
    t->Translate({0, 0, 2}, Space::World);
    ExpectNear(t->position(), {2, 0, 2});
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {0, 0, -1});
    t->LookAt(Vec3{2, 0, 10});
    ExpectNear(t->forward(), {0, 0, 1});
    t->RotateAround(Vec3::zero(), Vec3::up(), 90);
    ExpectNear(t->position(), {2, 0, -2});
}

}  // namespace
