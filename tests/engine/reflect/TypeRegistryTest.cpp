#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

std::vector<std::string> g_calls;

class Station : public Component {
public:
    int level = 3;
    std::string title = "base";
    virtual void Work() { g_calls.push_back("Station.Work"); }
    void SetLevel(int v) { level = v; }
    static void Describe(TypeBuilder<Station>& t) {
        t.Field("level", &Station::level)
            .Field("title", &Station::title)
            .Method("Work", &Station::Work)
            .Method("SetLevel", &Station::SetLevel);
    }
};

class Paint : public Station {
public:
    float speed = 1.5f;
    void Work() override { g_calls.push_back("Paint.Work"); }
    void Move(float x) { g_calls.push_back("Move " + std::to_string(x)); }
    void Say(const std::string& s) { g_calls.push_back("Say " + s); }
    void Target(SceneObject* o) { g_calls.push_back(std::string("Target ") + (o ? o->name : "none")); }
    void Clip(std::shared_ptr<Asset> a) { g_calls.push_back("Clip " + (a ? a->path : std::string("none"))); }
    int Twice(int v) const { return v * 2; }
    static void Describe(TypeBuilder<Paint>& t) {
        t.Base<Station>()
            .Order(20)
            .Field("speed", &Paint::speed)
            .Method("Move", &Paint::Move)
            .Method("Say", &Paint::Say)
            .Method("Target", &Paint::Target)
            .Method("Clip", &Paint::Clip)
            .Method("Twice", &Paint::Twice);
    }
};

class Abstract : public Component {
public:
    virtual void Must() = 0;
};

class Listener : public Component {
public:
    void Work() { g_calls.push_back("Listener.Work"); }
    static void Describe(TypeBuilder<Listener>& t) { t.Method("Work", &Listener::Work); }
};

class Registry : public gh::test::EngineFixture {
protected:
    void SetUp() override {
        g_calls.clear();
        registry.Register<Station>("Station");
        registry.Register<Paint>("Paint");
        registry.Register<Abstract>("Abstract");
        registry.Register<Listener>("Listener");
    }
};

TEST_F(Registry, TablesListFieldsWithBaseFirstAndDefaultsFromTheConstructor) {
    const TypeInfo* paint = registry.Find("Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->order, 20);
    EXPECT_TRUE(registry.IsA(*paint, *registry.Find("Station")));
    EXPECT_TRUE(registry.IsA(*paint, *registry.Find("Component")));
    EXPECT_FALSE(registry.IsA(*registry.Find("Station"), *paint));
    std::vector<std::string> names;
    for (auto& f : registry.AllFields(*paint)) names.push_back(f.field->name);
    EXPECT_EQ(names, (std::vector<std::string>{"level", "title", "speed"}));
    EXPECT_EQ(registry.FindField(*paint, "level").field->type->kind, FieldKind::Int);

    Component* c = registry.AddComponent(*SceneObject::Create("P"), "Paint");
    ASSERT_NE(dynamic_cast<Paint*>(c), nullptr);
    auto* level = static_cast<int*>(registry.FieldAddress(*c, registry.FindField(*paint, "level")));
    EXPECT_EQ(*level, 3);
    EXPECT_EQ(registry.ExecutionOrder(typeid(Paint)), 20);
    EXPECT_EQ(registry.TypeOf(*c), paint);
}

TEST_F(Registry, FactoriesRefuseUnknownAndAbstractTypes) {
    SceneObject* o = SceneObject::Create("O");
    LogCapture log;
    EXPECT_EQ(registry.AddComponent(*o, "Nope"), nullptr);
    EXPECT_EQ(registry.AddComponent(*o, "Abstract"), nullptr);
    EXPECT_EQ(registry.AddComponent(*o, "Transform"), nullptr);
    EXPECT_TRUE(log.Contains("unknown component type 'Nope'"));
    EXPECT_EQ(log.Count("cannot be added"), 2);
    EXPECT_EQ(o->componentCount(), 1);
}

TEST_F(Registry, MethodsByNameWithEveryArgumentKind) {
    auto* p = SceneObject::Create("P")->AddComponent<Paint>();
    auto text = std::make_shared<Asset>();
    text->path = "ui/x";
    struct Case {
        const char* method;
        MethodArg arg;
        bool ok;
        const char* call;
    };
    std::vector<Case> cases = {
        {"Work", {}, true, "Paint.Work"},  // virtual dispatch through the base table
        {"Move", -3.5f, true, "Move -3.500000"},
        {"Move", 2, true, "Move 2.000000"},  // int to float
        {"Say", std::string("hi"), true, "Say hi"},
        {"Say", {}, true, "Say "},
        {"Target", p->gameObject(), true, "Target P"},
        {"Clip", text, true, "Clip ui/x"},
        {"Move", std::string("x"), false, nullptr},
        {"Nope", {}, false, nullptr},
    };
    LogCapture log;
    for (const Case& c : cases) {
        g_calls.clear();
        EXPECT_EQ(registry.Call(*p, c.method, c.arg), c.ok) << c.method;
        if (c.call) {
            EXPECT_EQ(g_calls, (std::vector<std::string>{c.call})) << c.method;
        }
    }
    EXPECT_TRUE(log.Contains("wrong argument kind for 'Paint.Move'"));
    EXPECT_TRUE(log.Contains("'Paint' on 'P' has no method 'Nope'"));

    EXPECT_TRUE(registry.Call(*p, "SetLevel", 9));
    EXPECT_EQ(p->level, 9);
    MethodResult r;
    EXPECT_TRUE(registry.Call(*p, "Twice", 21, &r));
    ASSERT_NE(r.As<int>(), nullptr);
    EXPECT_EQ(*r.As<int>(), 42);
}

TEST_F(Registry, Rule8_NamedCallReachesEveryComponentOfTheObjectThatHasTheMethod) {
    SceneObject* o = SceneObject::Create("O");
    o->AddComponent<Listener>();
    o->AddComponent<Paint>();
    o->AddComponent<Station>();
    struct Unregistered : Component {};
    o->AddComponent<Unregistered>();
    SceneObject::Create("Child", o->transform())->AddComponent<Listener>();
    LogCapture log;
    EXPECT_EQ(registry.SendMessage(*o, "Work"), 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Listener.Work", "Paint.Work", "Station.Work"}));
    EXPECT_EQ(registry.SendMessage(*o, "Nobody"), 0);
    EXPECT_FALSE(log.Contains("error"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Registry, DuplicateNamesForAnotherTypeAreRefused) {
    LogCapture log;
    const TypeInfo& again = registry.Register<Listener>("Station");
    EXPECT_EQ(*again.type, typeid(Station));
    EXPECT_TRUE(log.Contains("already taken"));
}

}  // namespace

namespace {

class Badge : public Component {
public:
    Ref<SceneObject> icon;
    Ref<SceneObject> shine;
    static void Describe(TypeBuilder<Badge>& t) { t.Field("icon", &Badge::icon).Field("shine", &Badge::shine).Optional(); }
};

TEST(FieldTable, OptionalMarksOnlyTheFieldDescribedLast) {
    TypeRegistry types;
    const TypeInfo& info = types.Register<Badge>("Badge");
    ASSERT_EQ(info.fields.size(), 2u);
    EXPECT_FALSE(info.fields[0].optional);
    EXPECT_TRUE(info.fields[1].optional);
}

}  // namespace
