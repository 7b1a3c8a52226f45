// Scene and template files, references, errors, and Resources.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/data/ObjectLoader.h"
#include "engine/data/Resources.h"
#include "tests/support/EngineFixture.h"

using namespace gh;
namespace fs = std::filesystem;

namespace {

enum class Kind { Car = 4, Passenger = 1, Vip = 9 };
std::span<const EnumEntry<Kind>> DescribeEnum(Kind*) {
    static constexpr EnumEntry<Kind> entries[] = {GH_ENUM_ENTRY(Kind, Car), GH_ENUM_ENTRY(Kind, Passenger),
                                                  GH_ENUM_ENTRY(Kind, Vip)};
    return entries;
}

struct Stop {
    std::string label;
    Vec3 at;
    std::vector<int> weights;
    static void Describe(TypeBuilder<Stop>& t) {
        t.Field("label", &Stop::label).Field("at", &Stop::at).Field("weights", &Stop::weights);
    }
};

std::vector<std::string> g_created;

class Spawner : public Component {
public:
    int count = 5;  // default from the constructor
    static void Describe(TypeBuilder<Spawner>& t) { t.Field("count", &Spawner::count); }
};

class GlobalData : public Component {
public:
    Ref<SceneObject> normalCreateCarObj;
    Ref<Spawner> spawner;
    bool isDebug = true;
    float speed = 1.0f;
    double big = 0;
    std::string title = "none";
    Kind kind = Kind::Car;
    Vec3 offset;
    Vec2 size{1, 1};
    Color tint = Color::white();
    Rect area;
    Quat turn;
    std::vector<Ref<SceneObject>> slots;
    std::vector<Stop> stops;
    Stop home;
    std::shared_ptr<TextAsset> notes;
    std::string seenInAwake;
    void Awake() override {
        seenInAwake = normalCreateCarObj ? normalCreateCarObj->name : "(empty)";
        g_created.push_back("GlobalData");
    }
    static void Describe(TypeBuilder<GlobalData>& t) {
        t.Order(-10)
            .Field("normalCreateCarObj", &GlobalData::normalCreateCarObj)
            .Field("spawner", &GlobalData::spawner)
            .Field("isDebug", &GlobalData::isDebug)
            .Field("speed", &GlobalData::speed)
            .Field("big", &GlobalData::big)
            .Field("title", &GlobalData::title)
            .Field("kind", &GlobalData::kind)
            .Field("offset", &GlobalData::offset)
            .Field("size", &GlobalData::size)
            .Field("tint", &GlobalData::tint)
            .Field("area", &GlobalData::area)
            .Field("turn", &GlobalData::turn)
            .Field("slots", &GlobalData::slots)
            .Field("stops", &GlobalData::stops)
            .Field("home", &GlobalData::home)
            .Field("notes", &GlobalData::notes);
    }
};

class Slot : public Component {
public:
    int id = 0;
    Ref<SceneObject> marker;  // points inside the template
    void Awake() override { g_created.push_back("Slot" + std::to_string(id)); }
    static void Describe(TypeBuilder<Slot>& t) { t.Field("id", &Slot::id).Field("marker", &Slot::marker); }
};

class Data : public gh::test::EngineFixture {
protected:
    void SetUp() override {
        g_created.clear();
        dir = fs::temp_directory_path() / ("gh_data_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        resources.AddRoot(dir);
        registry.Register<Spawner>("Spawner");
        registry.Register<GlobalData>("GlobalData");
        registry.Register<Slot>("Slot");
        Write("Templates/StationSlot.json", R"({ "objects": [
            { "name": "StationSlot", "components": [ { "type": "Slot", "fields": { "id": 1, "marker": { "ref": "StationSlot/Marker" } } } ] },
            { "name": "Marker", "parent": "StationSlot", "transform": { "pos": [0, 1, 0] } } ] })");
        Write("notes.txt", "hello");
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
};

constexpr const char* kScene = R"({ "objects": [
  { "id": "hub", "name": "GlobalData", "components": [
      { "type": "GlobalData", "fields": {
          "normalCreateCarObj": { "ref": "Spawners/NormalCars" }, "isDebug": false,
          "spawner": { "ref": "@cars" }, "speed": 2.5, "big": 1e12, "title": "Factory", "kind": "Vip",
          "offset": [1, 2, 3], "size": { "y": 4 }, "tint": "#FF000080", "area": [0, 0, 10, 20], "turn": [0, 90, 0],
          "slots": [ { "ref": "Factory/Station3/Slot3_2" }, null ],
          "stops": [ { "label": "a", "at": [1, 0, 0], "weights": [1, 2] }, { "label": "b" } ],
          "home": { "label": "h" },
          "notes": { "asset": "notes" } } } ] },
  { "name": "Spawners" },
  { "id": "cars", "name": "NormalCars", "parent": "Spawners", "components": [ { "type": "Spawner" } ] },
  { "template": "Templates/StationSlot", "name": "Slot3_2", "tag": "machine3", "parent": "Factory/Station3",
    "transform": { "pos": [40, 0, 12] }, "components": [ { "type": "Slot", "fields": { "id": 32 } } ] },
  { "name": "Factory", "children": [ { "name": "Station3", "transform": { "pos": [0, 0, 100] } } ] }
] })";

TEST_F(Data, SceneFileBuildsObjectsAppliesFieldsThenRunsCreationInExecutionOrder) {
    Write("scenes/GameScene.json", kScene);
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    EXPECT_EQ(g_created, (std::vector<std::string>{"GlobalData", "Slot32"}));

    auto* gd = SceneObject::Find("GlobalData")->GetComponent<GlobalData>();
    ASSERT_NE(gd, nullptr);
    EXPECT_EQ(gd->seenInAwake, "NormalCars");  // references are set before creation hooks
    EXPECT_FALSE(gd->isDebug);
    EXPECT_EQ(gd->spawner.Get(), SceneObject::Find("NormalCars")->GetComponent<Spawner>());
    EXPECT_EQ(gd->spawner->count, 5);
    EXPECT_FLOAT_EQ(gd->speed, 2.5f);
    EXPECT_DOUBLE_EQ(gd->big, 1e12);
    EXPECT_EQ(gd->title, "Factory");
    EXPECT_EQ(gd->kind, Kind::Vip);
    EXPECT_EQ(gd->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(gd->size, (Vec2{1, 4}));
    EXPECT_NEAR(gd->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(gd->area, (Rect{0, 0, 10, 20}));
    EXPECT_NEAR(gd->turn.eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(gd->slots.size(), 2u);
    EXPECT_EQ(gd->slots[0].Get(), SceneObject::Find("Slot3_2"));
    EXPECT_FALSE(gd->slots[1]);
    ASSERT_EQ(gd->stops.size(), 2u);
    EXPECT_EQ(gd->stops[0].weights, (std::vector<int>{1, 2}));
    EXPECT_EQ(gd->stops[1].label, "b");
    EXPECT_EQ(gd->home.label, "h");
    ASSERT_TRUE(gd->notes);
    EXPECT_EQ(gd->notes->text(), "hello");

    SceneObject* slot = SceneObject::Find("Slot3_2");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->tag, "machine3");
    EXPECT_EQ(slot->transform()->parent()->name(), "Station3");
    EXPECT_EQ(slot->transform()->position(), (Vec3{40, 0, 112}));
    auto* s = slot->GetComponent<Slot>();
    EXPECT_EQ(s->id, 32);  // the instance overrides the template's field
    EXPECT_EQ(s->marker.Get(), slot->transform()->Find("Marker")->gameObject());  // remapped into the copy
    EXPECT_EQ(slot->GetComponents<Slot>().size(), 1u);
}

TEST_F(Data, ErrorsNameTheFileAndTheObjectAndTheRestStillLoads) {
    Write("scenes/Broken.json", R"({ "objects": [
      { "name": "A", "components": [ { "type": "Nope" }, { "type": "GlobalData", "fields": {
          "missing": 1, "kind": "Truck", "speed": "fast", "normalCreateCarObj": { "ref": "Ghost" },
          "spawner": { "ref": "A" } } } ] },
      { "name": "B", "parent": "Nowhere" },
      { "template": "Templates/Absent", "name": "C" },
      { "name": "D", "colour": 1 } ] })");
    LogCapture log;
    ASSERT_TRUE(engine.sceneManager().LoadScene("Broken"));
    std::string file = (dir / "scenes/Broken.json").string();
    for (const char* expected :
         {"object 'A': unknown component type 'Nope'", "object 'A': unknown field 'missing' of 'GlobalData'",
          "object 'A': field 'kind' of 'GlobalData': unknown value 'Truck'",
          "object 'A': field 'speed' of 'GlobalData': expected a number",
          "object 'A': field 'normalCreateCarObj' of 'GlobalData': no object at 'Ghost'",
          "object 'A': field 'spawner' of 'GlobalData': 'A' has no component",
          "object 'B': unknown parent 'Nowhere'", "object 'C': unknown template 'Templates/Absent'",
          "object 'D': unknown key 'colour'"})
        EXPECT_TRUE(log.Contains(file + ": " + expected)) << expected;
    EXPECT_NE(SceneObject::Find("A")->GetComponent<GlobalData>(), nullptr);
    EXPECT_NE(SceneObject::Find("B"), nullptr);
    EXPECT_NE(SceneObject::Find("D"), nullptr);
}

TEST_F(Data, InvalidJsonNamesTheFileAndFailsTheLoad) {
    Write("scenes/Bad.json", "{ \"objects\": [ ");
    LogCapture log;
    EXPECT_FALSE(engine.sceneManager().LoadScene("Bad"));
    EXPECT_TRUE(log.Contains((dir / "scenes/Bad.json").string() + ": invalid JSON"));
}

TEST_F(Data, AsyncSceneLoadFromFileWakesTemplateInstancesAtActivation) {
    Write("scenes/Small.json", R"({ "objects": [ { "template": "Templates/StationSlot", "name": "S" } ] })");
    AsyncOperationPtr op = engine.sceneManager().LoadSceneAsync("Small");
    Step();
    EXPECT_TRUE(g_created.empty());
    while (!op->isDone()) Step();
    EXPECT_EQ(g_created, (std::vector<std::string>{"Slot1"}));
    EXPECT_NE(SceneObject::Find("S"), nullptr);
}

TEST_F(Data, ResourcesCacheTemplatesAndInstantiateCopiesThem) {
    SceneObject* t = Resources::Load<SceneObject>("Templates/StationSlot");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Resources::Load<SceneObject>("Templates/StationSlot"), t);
    EXPECT_EQ(SceneObject::Find("StationSlot"), nullptr);  // templates are not in the scene
    EXPECT_TRUE(g_created.empty());                        // and never run

    SceneObject* copy = Object::Instantiate(*t);
    EXPECT_EQ(copy->name, "StationSlot(Clone)");
    EXPECT_EQ(g_created, (std::vector<std::string>{"Slot1"}));
    EXPECT_EQ(copy->GetComponent<Slot>()->marker.Get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(SceneObject::Find("StationSlot(Clone)"), copy);

    auto text = Resources::Load<TextAsset>("notes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes(), "hello");
    EXPECT_EQ(text->path, "notes");
    EXPECT_EQ(Resources::Load<TextAsset>("notes"), text);
    EXPECT_FALSE(Resources::Load<TextAsset>("absent"));

    resources.Clear();
    EXPECT_NE(Resources::Load<SceneObject>("Templates/StationSlot"), t);
}

TEST_F(Data, ResourcePathsStayInsideTheRoots) {
    LogCapture log;
    for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", "a\\b", ""})
        EXPECT_FALSE(Resources::Load<TextAsset>(bad)) << bad;
    EXPECT_EQ(log.Count("invalid resource path"), 5);
}

TEST_F(Data, ATemplateNeedsExactlyOneRoot) {
    Write("Two.json", R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })");
    LogCapture log;
    EXPECT_EQ(Resources::Load<SceneObject>("Two"), nullptr);
    EXPECT_TRUE(log.Contains("exactly one root object (found 2)"));
}

TEST_F(Data, LaterRootsAreSearchedAfterEarlierOnesAndNewKindsCanBeAdded) {
    fs::path second = dir / "second";
    fs::create_directories(second);
    std::ofstream(second / "notes.txt") << "second";
    std::ofstream(second / "beep.wav") << "RIFF";
    resources.AddRoot(second);
    EXPECT_EQ(Resources::Load<TextAsset>("notes")->text(), "second");

    struct Sound : Asset {
        std::size_t size = 0;
    };
    resources.AddKind({"sound", {".wav"}, &typeid(Sound), [](const fs::path& f, std::string_view) {
                           auto s = std::make_shared<Sound>();
                           s->size = fs::file_size(f);
                           return std::shared_ptr<Asset>(s);
                       }});
    auto s = Resources::Load<Sound>("beep");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size, 4u);
    EXPECT_TRUE(resources.Exists("beep"));
}

}  // namespace
