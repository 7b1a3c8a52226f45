/*
 * Gives a factory test a complete playable map. A test calls LoadMap with a MapPlan; LoadMap
 * registers a scene whose builder runs BuildMap, which makes the hub through MakeHub and then the
 * camera, stages, path and slots. The transforms gathered on the way go to the entrance manager
 * last, so their list order is the order the game code sees. Tests then drive the scene with text
 * messages and read the recorded sales, the hub and the objects. The table, managers and sale hook
 * are shared by the whole process, so the destructor resets them for the next test.
 */
#pragma once
// Small factory scenes of both maps built in code, on a fresh engine with the game's component
// types: level stages under "All_L", a straight path under "AllMovePoint" with the points of each
// level, station slots with stub clips (a pause event, then an end event) on the path, a few
// objects under every kind root (a station's lines 1.25 apart down the path), level-end points, a main camera
// over the line, the car-body templates of tests/factory/fixtures, and a game-state hub whose station n sells
// for n coins. The sale's money texts are recorded instead of shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/World.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/CarPartController.h"
#include "src/factory/CarPartManager.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/FactoryTypes.h"
#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/line/SaleText.h"
#include "src/factory/stations/IndiaMachineBase.h"
#include "src/factory/stations/MachineBase.h"
#include "src/factory/stations/MachineProperties.h"
#include "src/factory/stations/MachineRelation.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "tests/support/EngineFixture.h"

namespace factory_test {

inline constexpr int kMap = 1;

// What a fixture map holds.
struct MapPlan {
    int map = 1;           // 1: "GameScene", 2: "india_new"
    // Four is the limit for distinct slot ids, because BuildMap reserves four ids per station.
    int lines = 4;         // slots per station
    int stations = 9;      // stations with slots
    int pathPoints = 33;   // points under "AllMovePoint"
    int stages = 9;        // children of "All_L"
    int kindChildren = 3;  // objects under each kind root
    // False makes BuildMap stop before the entrance manager, so hub, camera, stages, path and
    // slots exist but nothing receives their lists.
    bool withSetUp = true;
    // On the second map, false also means that no object carries the tag "IndiaCarList".
    bool carList = true;
    float pauseAt = 0.2f;  // stub clip: the pause event
    // Must lie after pauseAt. StubClip makes the clip 0.05 s longer than this, so the end event
    // falls inside the clip.
    float endAt = 0.4f;    // stub clip: the end event
};

// Resumes every paused slot after `wait` seconds, as a worker leaving its work point would.
class StubWorker : public gh::Component {
public:
    // Seconds a slot stays paused before it is resumed. With frames longer than this, a slot is
    // resumed by the first Update that sees it paused.
    float wait = 0.1f;
    int resumes = 0;
    void Update() override {
        for (MachineBase* m : gh::Object::FindObjectsOfType<MachineBase>()) {
            if (!m->EnableAIProcess) continue;
            // Paused time is kept per slot, starting at zero on first sight, so slots that paused
            // at different moments are resumed independently of each other.
            float& t = waited_[m->instanceId()];
            t += gh::Time::deltaTime();
            if (t < wait) continue;
            t = 0.0f;
            ++resumes;
            // The second map's slots are MachineBase objects too, so the derived type must be
            // tested first to reach its own resume call.
            if (auto* india = dynamic_cast<IndiaMachineBase*>(m))
                india->ContinueMachineAnim();
            else
                m->ContinuePlay_M();
        }
    }

private:
    std::map<std::uint64_t, float> waited_;
};

class FactoryFixture : public gh::test::EngineFixture {
protected:
    // Component types and asset kinds are registered before the fixtures folder is added as a root
    // and before a test can load a scene that uses them.
    FactoryFixture() {
        gh::RegisterWorldTypes(registry);
        gh::RegisterAnimTypes(registry);
        gh::RegisterTweenTypes(registry);
        RegisterFrameworkTypes(registry);
        RegisterFactoryTypes(registry);
        gh::RegisterWorldAssetKinds(resources);
        gh::RegisterAnimAssetKinds(resources);
        gh::AnimSystem::Of(engine);
        gh::TweenManager::Of(engine);
        resources.AddRoot(std::filesystem::path(GH_CONTENT_DIR) / ".." / "tests" / "factory" / "fixtures");
        Oxbow::OxAudio::ResetForNewRun();
        // The hook captures this fixture, so it must be removed before the fixture dies; the
        // destructor does that. A sale over a null transform is recorded with an empty name.
        SaleText::Install([this](gh::Transform* over, const std::string& text) {
            sales.push_back({over ? over->gameObject()->name : std::string(), text});
        });
    }
    // Undoes what outlives a test. The empty table goes in before ConfigManager's Init, the same
    // order as in MakeHub, so the next test does not start with this one's rows.
    ~FactoryFixture() override {
        SaleText::Install(nullptr);
        GlobalData::Instance = nullptr;
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
        Oxbow::OxAudio::ResetForNewRun();
    }

    struct Sale {
        std::string over;
        std::string text;
    };
    std::vector<Sale> sales;

    std::shared_ptr<SaveSceneDomain> scenes = std::make_shared<SaveSceneDomain>();
    // Null until MakeHub runs. It points into the dictionary of scenes and is not a separate copy.
    std::shared_ptr<GameDataDomain> record;
    std::shared_ptr<Table> table = std::make_shared<Table>();
    GlobalData* hub = nullptr;

    // Station n of map plan `p`: the path index of its trigger point.
    static int StationPoint(const MapPlan& p, int station) { return p.map == 1 ? 3 * station : 2 * station; }
    // The level that opens path point i.
    static int PointLevel(const MapPlan& p, int i) {
        // Integer division groups the points. On map 1 points 0 to 4 are level 1, 5 to 7 level 2,
        // and 26 onwards level 9: point 32 gives 11 and is clamped. On map 2 points 0 to 2 are
        // level 1, 3 and 4 level 2, and 17 onwards level 9. StationPoint's result for station k
        // falls in level k on both maps.
        int level = p.map == 1 ? (i <= 4 ? 1 : (i - 2) / 3 + 1) : (i <= 2 ? 1 : (i + 1) / 2);
        return std::clamp(level, 1, 9);
    }
    // The path runs towards -Z in steps of 3, and point 0 is already one step down: on map 2 it
    // lies at z 63.2, and point 21 at z 0.2.
    static gh::Vec3 PointPos(const MapPlan& p, int i) {
        return p.map == 1 ? gh::Vec3{-38.0f, 1.204f, 65.46f - 3.0f * static_cast<float>(i + 1)}
                          : gh::Vec3{-36.0f, 1.2f, 66.2f - 3.0f * static_cast<float>(i + 1)};
    }

    // The two event names differ by map because each map's slots answer to their own. With the
    // default times the events lie at 0.2 s and 0.4 s in a clip of 0.45 s.
    static std::shared_ptr<gh::AnimationClip> StubClip(const std::string& name, int map, float pauseAt,
                                                       float endAt) {
        auto clip = std::make_shared<gh::AnimationClip>();
        clip->name = name;
        clip->length = endAt + 0.05f;
        gh::ClipEvent pause;
        pause.t = pauseAt;
        pause.fn = map == 1 ? "PauseAnim_M" : "PauseMachineAnim";
        gh::ClipEvent end;
        end.t = endAt;
        end.fn = map == 1 ? "End_M" : "End";
        clip->events = {pause, end};
        return clip;
    }

    // The station must be 1 to 9, since it indexes the arrays without a check. The names follow no
    // single pattern, so they are listed and not composed.
    static std::string ClipName(int map, int station) {
        static const char* first[] = {"jiqi_01Change_1", "jiqi_02_1", "jiqi_03_1", "jiqi_04_1", "jiqi_05_1",
                                      "jiqi_06_1",       "jiqi_07_1", "jiqi_08_1", "jiqi_09_1"};
        static const char* second[] = {
            "india_MachineFinal_1",        "India_MachineFinal2",         "india_Machine3_Final_Change",
            "india_Machine4_Final_Change", "india_Machine5_Change_Final", "india_Machine6_Final",
            "india_Machine7_Final",        "india_Machine8_Final",        "india_Machine9_Final"};
        return map == 1 ? first[station - 1] : second[station - 1];
    }

    // A null parent makes a root object.
    static gh::SceneObject* Child(gh::SceneObject* parent, const std::string& name) {
        return gh::SceneObject::Create(name, parent ? parent->transform() : nullptr);
    }
    // Children are numbered from 1, so "Wardrobe" with three gives Wardrobe1 to Wardrobe3. A count
    // of zero gives a root without children.
    static gh::Ref<gh::Transform> Root(const std::string& name, int children) {
        gh::SceneObject* root = gh::SceneObject::Create(name);
        for (int i = 1; i <= children; ++i) Child(root, name + std::to_string(i));
        return root->transform();
    }

    // The hub with a fresh record of `map`, stations 1..9 built on paper (station n sells for n).
    void MakeHub(int map) {
        // emplace keeps an entry that already exists, so loading the same map twice in one test
        // gives a new record only if the dictionary was cleared in between.
        scenes->sceneDomainDict.emplace(map, GameDataDomain{});
        // The aliasing constructor shares ownership of scenes while pointing at one entry. It
        // keeps the whole domain alive, but the pointer is good only as long as that entry stays
        // in the dictionary.
        record = std::shared_ptr<GameDataDomain>(scenes, &scenes->sceneDomainDict.at(map));
        record->currency.money = "0";
        for (int n = 1; n <= 9; ++n) {
            const std::string name = "S" + std::to_string(n);
            auto row = std::make_shared<UpgradeCanavsConfigData>();
            row->nameDaLei = name;
            row->idDL = n;
            row->idXL = 1;
            row->minLV = 1;
            row->maxLV = 10;
            // The prices add up along the line: stations 1 and 2 together give 3, and all nine
            // give 45, the sums the sale tests expect.
            row->value2 = static_cast<float>(n);
            row->value8 = 6;
            table->UpgradeCanavsConfigData.push_back(row);
            record->buildDict[n].idK = n;
            record->buildDict[n].isBuildDone = true;
            record->upgradeDict.insert_or_assign(n, ItemUpgradeUIDomain::NewStation(name, n, 1));
        }
        auto c = std::make_shared<ConfigData>();
        c->idK = 2;
        c->val = 12;
        table->ConfigData.push_back(c);
        // All rows must be in before the indexes are built, and the table must be installed before
        // ConfigManager's Init.
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetDomainData(scenes, record);
    }

    // The named parts the stations' clip events show and hide (and the spray nozzles).
    static void AddStationParts(gh::SceneObject* slot) {
        // Every slot gets the full set whatever its station, so a clip event finds its parts by
        // path without a list per station.
        for (const char* path :
             {"G", "G_01", "G_02", "Bone033", "Bone058", "Bone008/Car_Prefab1", "Bone008/Car_Prefab1 (1)",
              "Bone028/Car_Prefab1", "Bone026/Bone020", "Bone008/India_Prefab", "Bone008/India_Prefab(1)",
              "Bone088/penqi", "Bone089/penqi", "FX/penqi", "FX/penqi (1)"}) {
            std::string rest = path;
            gh::SceneObject* at = slot;
            while (!rest.empty()) {
                // Walks one path segment at a time and reuses what exists: "Bone008/Car_Prefab1"
                // creates both objects, and "Bone008/India_Prefab" later adds only the second
                // under the same Bone008. The last segment has no slash, which empties rest and
                // ends the loop.
                const std::size_t cut = rest.find('/');
                const std::string part = rest.substr(0, cut);
                rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
                gh::Transform* found = at->transform()->Find(part);
                at = found ? found->gameObject() : Child(at, part);
            }
            if (std::string(path).find("penqi") != std::string::npos)
                at->AddComponent<gh::ParticleSystem>()->playOnAwake = false;
        }
    }

    // Builds the map's objects into the scene being made.
    void BuildMap(const MapPlan& p) {
        // The lists may still hold transforms of an earlier load in the same test, and the code
        // below only appends.
        machines.clear();
        levelEnds.clear();
        for (auto& list : levelPoints) list.clear();
        MakeHub(p.map);
        gh::SceneObject* camera = gh::SceneObject::Create("Main Camera");
        camera->tag = "MainCamera";
        // Looks straight down from y 160 at a path near y 1.2, so the far plane must be well
        // beyond 159.
        camera->transform()->localPosition = {-37.0f, 160.0f, 16.0f};
        camera->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        camera->AddComponent<gh::Camera>()->farClipPlane = 400.0f;

        gh::SceneObject* levels = gh::SceneObject::Create("Levels");
        levelsRoot = levels;
        levels->tag = "All_L";
        for (int k = 1; k <= p.stages; ++k) {
            gh::SceneObject* stage = Child(levels, "Stage" + std::to_string(k));
            Child(stage, "Floor");
            Child(stage, "Top");
            gh::SceneObject* end = Child(stage, "LevelEnd" + std::to_string(k));
            end->AddComponent<gh::ParticleSystem>()->playOnAwake = false;
            levelEnds.emplace_back(end->transform());
        }
        gh::SceneObject* path = gh::SceneObject::Create("Path");
        path->tag = "AllMovePoint";
        for (int i = 0; i < p.pathPoints; ++i) {
            gh::SceneObject* point = Child(path, "P" + std::to_string(i));
            point->transform()->localPosition = PointPos(p, i);
            // Each list receives its points in path order. The 22-point plan of map 2 gives three
            // points to level 1, two to each of levels 2 to 8, and five to level 9.
            levelPoints[PointLevel(p, i) - 1].emplace_back(point->transform());
        }
        if (p.carList) {
            gh::SceneObject* list = gh::SceneObject::Create(p.map == 1 ? "CarList" : "IndiaCars");
            if (p.map == 2) list->tag = "IndiaCarList";
        }
        for (int k = 1; k <= p.stations; ++k)
            for (int j = 1; j <= p.lines; ++j) {
                gh::SceneObject* slot =
                    gh::SceneObject::Create("Slot" + std::to_string(k) + "_" + std::to_string(j));
                slot->tag = "machine" + std::to_string(k);
                // The lines of a station lie one after another down the path, 1.25 apart.
                slot->transform()->localPosition = PointPos(p, StationPoint(p, k)) +
                                                   gh::Vec3{0.0f, 0.0f, -1.25f * static_cast<float>(j - 1)};
                // Trigger must stay child 0 and Effect child 1, because tests fetch them by index;
                // the station parts are therefore added afterwards.
                Child(slot, "Trigger")->AddComponent<gh::ParticleSystem>()->playOnAwake = false;
                Child(slot, "Effect")->AddComponent<gh::ParticleSystem>()->playOnAwake = false;
                AddStationParts(slot);
                const int id = 9 + 4 * (k - 1) + (j - 1);
                if (p.map == 1)
                    slot->AddComponent<MachineProperties>()->DetailMachineType = static_cast<MachineType>(id);
                else
                    slot->AddComponent<MachineRelation>()->DetailOfIndiaMachine =
                        static_cast<TypeOfIndiaMachine>(id);
                slot->AddComponent<gh::ClipPlayer>()->AddClip(
                    StubClip(ClipName(p.map, k), p.map, p.pauseAt, p.endAt));
                machines.emplace_back(slot->transform());
            }
        if (!p.withSetUp) return;
        gh::SceneObject* setUp =
            gh::SceneObject::Create(p.map == 1 ? "EntranceManager" : "IndiaEntranceManager");
        if (p.map == 1) {
            EntranceManager* m = setUp->AddComponent<EntranceManager>();
            setUp1 = m;
            // The manager has nine separate fields; the array of their addresses lets one loop
            // copy levelPoints[k] into the field of level k + 1.
            TransformList* points[] = {&m->levelPoint1, &m->levelPoint2, &m->levelPoint3,
                                       &m->levelPoint4, &m->levelPoint5, &m->levelPoint6,
                                       &m->levelPoint7, &m->levelPoint8, &m->levelPoint9};
            for (int k = 0; k < 9; ++k) *points[k] = levelPoints[k];
            // The same end objects serve as both the effect list and the sound list.
            m->allLevelEnd = levelEnds;
            m->allLevelEndSound = levelEnds;
            m->allMachineList = machines;
            const int n = p.kindChildren;
            m->WardrobeRoot = Root("Wardrobe", n);
            m->Entrance = Root("EntranceBlock", n);
            m->LoungeFirst = Root("LoungeFirst", n);
            m->LoungeSecond = Root("LoungeSecond", n);
            m->LoungeThird = Root("LoungeThird", n);
            m->ParkArea = Root("ParkArea", n);
            m->ParkOpenArea = Root("ParkOpen", n);
            m->firstFPlus = Root("firstFPlus", n);
            m->secondFPlus = Root("secondFPlus", n);
            m->firstLoungePlus = Root("firstLoungePlus", n);
            m->secondLoungePlus = Root("secondLoungePlus", n);
            m->thirdLoungePlus = Root("thirdLoungePlus", n);
            m->FitnessRoomFirst = Root("FitnessRoomFirst", n);
            m->FitnessRoomSecond = Root("FitnessRoomSecond", n);
        } else {
            IndiaEntranceManager* m = setUp->AddComponent<IndiaEntranceManager>();
            TransformList* points[] = {&m->Level1Points, &m->Level2Points, &m->Level3Points,
                                       &m->Level4Points, &m->Level5Points, &m->Level6Points,
                                       &m->Level7Points, &m->Level8Points, &m->Level9Points};
            for (int k = 0; k < 9; ++k) *points[k] = levelPoints[k];
            m->allIndiaLevelEndEffect = levelEnds;
            m->allIndiaLevelEndSound = levelEnds;
            m->allIndiaMachine = machines;
            const int n = p.kindChildren;
            m->ParkAreaTree = Root("ParkAreaTree", n);
            m->ParkAreaParking = Root("ParkAreaParking", n);
            m->EntranceProps = Root("EntranceProps", n);
            m->IndiaLoungeFirstList = Root("IndiaLoungeFirst", n);
            m->IndiaLoungeSecondList = Root("IndiaLoungeSecond", n);
            m->IndiaLoungeThirdList = Root("IndiaLoungeThird", n);
            m->IndiaLoungeFourthList = Root("IndiaLoungeFourth", n);
            m->IndiaFirstLoungePlus = Root("IndiaFirstLoungePlus", n);
            m->IndiaSecondLoungePlus = Root("IndiaSecondLoungePlus", n);
            m->IndiaThirdLoungePlus = Root("IndiaThirdLoungePlus", n);
            m->IndiaFourthLoungePlus = Root("IndiaFourthLoungePlus", n);
        }
    }

    // Loads the plan as the map's scene (creation hooks run in their execution order).
    void LoadMap(const MapPlan& p, std::function<void()> extra = {}) {
        // Kept so that a test can later compute positions from the plan that was really loaded.
        plan = p;
        const std::string name = p.map == 1 ? "GameScene" : "india_new";
        // Plan and extra are captured by value, because the scene manager keeps the builder beyond
        // this call. extra runs after BuildMap, so it can find and change the finished objects.
        engine.sceneManager().AddScene(name, [this, p, extra](gh::Scene&) {
            BuildMap(p);
            if (extra) extra();
            return true;
        });
        // A failed ASSERT returns from LoadMap only; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(engine.sceneManager().LoadScene(name));
    }

    gh::SceneObject* Slot(int station, int line) {
        return gh::SceneObject::Find("Slot" + std::to_string(station) + "_" + std::to_string(line));
    }
    // Reads the object's own flag, not its parents'. A missing object also gives false, so false
    // alone does not prove that the object exists and is hidden.
    bool Shown(const std::string& name) {
        gh::SceneObject* o = FindAny(name);
        return o && o->activeSelf();
    }
    // A scene object by name, shown or not.
    gh::SceneObject* FindAny(const std::string& name) {
        // The first match wins, so use names that occur once; "Trigger" or "G" exists under each
        // slot.
        for (gh::Transform* t : gh::Object::FindObjectsOfType<gh::Transform>(true))
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    // Names of the objects of a kind that stand Build, in list order.
    static std::vector<std::string> Built(const BuildKind* kind) {
        std::vector<std::string> out;
        if (!kind) return out;
        for (std::size_t i = 0; i < kind->size(); ++i)
            if (kind->StateAt(i) == BuildState::Build && kind->ObjectAt(i))
                out.push_back(kind->ObjectAt(i)->name);
        return out;
    }
    void Send(const std::string& key, const std::string& text) {
        Oxbow::OxMessageT::Instance().SendMessage_M(key, text);
    }

    MapPlan plan;
    gh::SceneObject* levelsRoot = nullptr;  // while the scene is being made
    EntranceManager* setUp1 = nullptr;
    // Index k holds the points of level k + 1.
    TransformList levelPoints[9];
    TransformList levelEnds;
    TransformList machines;
};

}  // namespace factory_test
