// Renderer materials: each renderer changes its own copy, never the shared asset.
#include <gtest/gtest.h>

#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

class MaterialTest : public test::EngineFixture {};

TEST_F(MaterialTest, RendererChangesItsOwnCopyOfASharedMaterial) {
    auto body = std::make_shared<Material>();
    body->color = Color(0.2f, 0.4f, 0.6f);
    auto* a = SceneObject::Create("Car child 3")->AddComponent<MeshRenderer>();
    auto* b = SceneObject::Create("Other car child 3")->AddComponent<MeshRenderer>();
    a->SetMaterial(body);
    b->SetMaterial(body);
    EXPECT_EQ(a->sharedMaterial(), body);

    a->material().color = Color::white();
    a->material().SetColor("_EmissionColor", Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(body->color, Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(body->emissionColor, Color::black());
    EXPECT_EQ(b->material().color, Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(a->sharedMaterial()->GetColor("_Color"), Color::white());
    EXPECT_EQ(a->sharedMaterial()->GetColor("_EmissionColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(a->ownsMaterial());

    // A material handed over later replaces the copy; the next change copies again.
    a->SetMaterial(body);
    EXPECT_FALSE(a->ownsMaterial());
    a->material().color = Color::red();
    EXPECT_EQ(body->color, Color(0.2f, 0.4f, 0.6f));

    // A clone looks the same but changes apart from its original.
    SceneObject* clone = Object::Instantiate(*a->gameObject());
    auto* c = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial()->color, Color::red());
    c->material().color = Color::green();
    EXPECT_EQ(a->material().color, Color::red());

    // Without any material a renderer gets a default one.
    auto* plain = SceneObject::Create("Plain")->AddComponent<MeshRenderer>();
    EXPECT_EQ(plain->sharedMaterial(), nullptr);
    EXPECT_EQ(plain->material().color, Color::white());

    LogCapture log;
    plain->material().SetColor("_Glossiness", Color::red());
    EXPECT_TRUE(log.Contains("no colour property '_Glossiness'"));
    EXPECT_EQ(plain->material().color, Color::white());
}

TEST_F(MaterialTest, WorldTypesAreRegisteredWithTheirFields) {
    RegisterWorldTypes(registry);
    struct Case {
        const char* type;
        const char* field;
    };
    for (Case c :
         {Case{"Camera", "orthographicSize"}, Case{"MeshRenderer", "material"}, Case{"BoxCollider", "size"},
          Case{"SphereCollider", "radius"}, Case{"ParticleSystem", "startColor"},
          Case{"SkeletonGraphic", "animations"}, Case{"AudioSource", "clip"}}) {
        const TypeInfo* t = registry.Find(c.type);
        ASSERT_TRUE(t) << c.type;
        EXPECT_TRUE(registry.FindField(*t, c.field)) << c.type << "." << c.field;
        SceneObject* o = SceneObject::Create(c.type);
        EXPECT_TRUE(registry.AddComponent(*o, c.type)) << c.type;
    }
    const TypeInfo* box = registry.Find("BoxCollider");
    const TypeInfo* collider = registry.Find("Collider");
    ASSERT_TRUE(box && collider);
    EXPECT_TRUE(registry.IsA(*box, *collider));
    LogCapture log;
    EXPECT_EQ(registry.AddComponent(*SceneObject::Create("X"), "Collider"), nullptr);  // abstract
    EXPECT_EQ(RecordInfo<Material>().fields.size(), 2u);
}

}  // namespace
