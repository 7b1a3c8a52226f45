// The build-state registries of both maps and their scene set-ups: the fresh baseline, the kinds,
// levels, new production lines, the free-slot search, start-up guards and the replay of a save.
#include <gtest/gtest.h>

#include "src/framework/OxPool.h"
#include "tests/factory/FactoryFixture.h"

namespace factory_test {
namespace {

using Answers = std::vector<std::string>;

// Drives a loaded map through bus messages and reads back which scene objects are shown, which
// slots count as built and what the registry of that map reports. A map has to be loaded before
// Registry() or Kind() is used, because both dereference the result of Existing() without a test.
// plan.map then decides which registry, message keys and dictionary names the helpers use. Search
// answers arrive through listeners that append to answers_, so a test calls Listen before it sends
// a search and clears the list between searches. Occupied slots are faked by writing the state
// text straight into the slot's component, so no car has to drive there.
class RegistryTest : public FactoryFixture {
protected:
    LevelDataManager& Registry() { return *LevelDataManager::Existing(); }
    const BuildKind* Kind(std::string_view name) {
        return plan.map == 1 ? LevelDataManager::Existing()->Kind(name)
                             : BuildingDataManager::Existing()->Kind(name);
    }
    // Records the search answers (trigger and slot names, in order).
    Answers* Listen(int map) {
        // The listeners capture this pointer to the fixture's own list, so what they append is
        // what the caller reads through the returned pointer. A test may clear the list, and later
        // answers still land in it.
        auto* answers = &answers_;
        gh::SceneObject* ear = gh::SceneObject::Create("Ear");
        // The particle system serves only as the owner argument of the two registrations; nothing
        // is ever played on it.
        auto* owner = ear->AddComponent<gh::ParticleSystem>();
        auto& bus = Oxbow::OxMessageT::Instance();
        // This answer carries the trigger point, a child of the slot, so the parent's name is
        // recorded. A search that ends at slot 2_1 gives "T:Slot2_1".
        bus.RegisterEvent_M(map == 1 ? "GetTriggerPoint" : "IndiatGetTriggerPoint",
                            Oxbow::OxMessageT::MessageDelegateCar(
                                owner,
                                [answers](gh::SceneObject* o) {
                                    answers->push_back("T:" + o->transform()->parent()->gameObject()->name);
                                }),
                            Oxbow::DelegeteType::SINGULAR);
        // The second answer carries the slot itself, so its own name is recorded. The tests expect
        // this entry right after the "T:" one, which fixes the order of the two messages.
        bus.RegisterEvent_M(map == 1 ? "AppointMachine" : "IndiaAppointMachine",
                            Oxbow::OxMessageT::MessageDelegateCar(
                                owner, [answers](gh::SceneObject* o) { answers->push_back("S:" + o->name); }),
                            Oxbow::DelegeteType::SINGULAR);
        return answers;
    }
    Answers answers_;

    // Walks the stages by number, so the result is in rising order and can be compared directly
    // with a literal list.
    std::vector<std::string> ActiveStages() {
        std::vector<std::string> out;
        for (int k = 1; k <= 9; ++k)
            if (Shown("Stage" + std::to_string(k))) out.push_back("Stage" + std::to_string(k));
        return out;
    }
    // Counts with activeInHierarchy, so a second child whose own flag is on but whose stage is
    // hidden does not count. Each stage found must have at least two children here; the test that
    // destroys such a child does not call this.
    int TopsShown() {
        int n = 0;
        for (int k = 1; k <= 9; ++k) {
            gh::SceneObject* s = FindAny("Stage" + std::to_string(k));
            if (s && s->transform()->GetChild(1)->gameObject()->activeInHierarchy()) ++n;
        }
        return n;
    }
    // Sums over the point lists of all levels by each point's own flag, so a point opened too
    // early for a later level would raise the total.
    int OpenPoints() {
        int n = 0;
        for (const auto& list : levelPoints)
            for (const auto& p : list)
                if (p->gameObject()->activeSelf()) ++n;
        return n;
    }
    std::vector<std::string> BuiltSlots() {
        // The two registries spell this dictionary name differently in the first letter, so the
        // name has to follow plan.map.
        return Built(Kind(plan.map == 1 ? "machineStateDic" : "MachineStateDic"));
    }
};

// ---- first map ----

TEST_F(RegistryTest, AFreshFirstMapShowsItsBaseline) {
    LoadMap({});
    EXPECT_EQ(ActiveStages(), std::vector<std::string>{"Stage1"});
    EXPECT_TRUE(FindAny("Stage1")->transform()->GetChild(1)->gameObject()->activeSelf());
    for (const auto& p : levelPoints[0]) EXPECT_TRUE(p->gameObject()->activeSelf());
    // With the loop above this is an exact match: the points of level 1 are all open, and an equal
    // total leaves none open for levels 2 to 9.
    EXPECT_EQ(OpenPoints(), static_cast<int>(levelPoints[0].size()));
    EXPECT_EQ(BuiltSlots(), std::vector<std::string>{"Slot1_1"});
    EXPECT_TRUE(Shown("Slot1_1"));
    EXPECT_FALSE(Shown("Slot1_2"));
    EXPECT_FALSE(Shown("Slot2_1"));
    // One built line on station 1 goes with one car; the count follows the lines of that station
    // in the tests below.
    EXPECT_EQ(CarPartController::Instance().count, 1);
    EXPECT_EQ(Registry().CurrentLevel(), 1);
    EXPECT_EQ(Registry().GetAreaMachineCount(AreaMachineCount::Area1_Count), 1);

    // With reveal true a kind starts with its first object shown and the others hidden. With false
    // the objects are blockers and the start is reversed: the first is already gone and the others
    // still stand.
    struct Case {
        const char* root;
        bool reveal;
    };
    for (const Case& c : {Case{"Wardrobe", true},
                          {"LoungeFirst", true},
                          {"LoungeSecond", true},
                          {"LoungeThird", true},
                          {"ParkOpen", true},
                          {"FitnessRoomFirst", true},
                          {"FitnessRoomSecond", true},
                          {"ParkArea", false},
                          {"EntranceBlock", false},
                          {"firstFPlus", false},
                          {"secondFPlus", false},
                          {"firstLoungePlus", false},
                          {"secondLoungePlus", false},
                          {"thirdLoungePlus", false}}) {
        SCOPED_TRACE(c.root);
        const std::string r = c.root;
        // For Wardrobe this expects 1 shown, 2 and 3 hidden; for ParkArea it expects 1 hidden, 2
        // and 3 shown.
        EXPECT_EQ(Shown(r + "1"), c.reveal);
        EXPECT_EQ(Shown(r + "2"), !c.reveal);
        EXPECT_EQ(Shown(r + "3"), !c.reveal);
    }
}

// The text of a message only has to be a valid value name of its kind; it does not choose the
// object. Each accepted message takes one step along the kind's list, so "Wardrobe30" reveals
// Wardrobe2 when only Wardrobe1 is shown.
TEST_F(RegistryTest, EachKindRevealsOrHidesTheNextObjectInListOrder) {
    LoadMap({});
    struct Case {
        const char* key;
        const char* root;
        const char* any;  // a value name of the kind (not the first)
        const char* bad;  // names no value
        bool reveal;
    };
    // The refused texts are near misses: one past the last number, a zero, another kind's prefix,
    // an empty text, or a different capital as in "ThirdLoungePlus". The match is exact, and a
    // root's name need not be a value: "secondPlus" is accepted where "secondFPlus" is not.
    const Case cases[] = {
        {"CreateNewWardrobe", "Wardrobe", "Wardrobe30", "Wardrobe31", true},
        {"CreateNewLoungeFirst", "LoungeFirst", "LFBox7", "LFBox0", true},
        {"CreateNewLoungeSecond", "LoungeSecond", "LSBox10", "LSBox11", true},
        {"CreateNewLoungeThird", "LoungeThird", "LTBox7", "LTBox", true},
        {"CreateNewParkOpen", "ParkOpen", "ParkOpen2", "ParkOpen3", true},
        {"CreateNewFFApparatus", "FitnessRoomFirst", "FFRoomApparatus4", "SFRoomApparatus4", true},
        {"CreateNewSFApparatus", "FitnessRoomSecond", "SFRoomApparatus10", "x", true},
        {"CreateNewParkArea", "ParkArea", "Parking4", "Parking5", false},
        {"CreateNewEntrance", "EntranceBlock", "Entrance", "Entrance1", false},
        {"UnlockFirstFPlus", "firstFPlus", "firstFPlus1", "firstFPlus2", false},
        {"UnlockSecondFPlus", "secondFPlus", "secondPlus", "secondFPlus", false},
        {"UnlockFirstLoungePlus", "firstLoungePlus", "firstLoungePlus1", "", false},
        {"UnlockSecondLoungePlus", "secondLoungePlus", "secondLoungePlus", "secondLoungePlus01", false},
        {"UnlockThirdLoungePlus", "thirdLoungePlus", "thirdLoungePlus1", "ThirdLoungePlus", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string r = c.root;
        // A new capture for each case makes sure that the "names no" line comes from this case's
        // own bad text and not from an earlier one.
        gh::LogCapture log;
        Send(c.key, c.bad);  // nothing changes
        EXPECT_EQ(Shown(r + "2"), !c.reveal);
        EXPECT_TRUE(log.Contains("names no"));
        Send(c.key, c.any);  // the second object, whatever the value names
        EXPECT_EQ(Shown(r + "2"), c.reveal);
        EXPECT_EQ(Shown(r + "3"), !c.reveal);
        Send(c.key, c.any);
        EXPECT_EQ(Shown(r + "3"), c.reveal);
        // The baseline used up object 1 and the two messages before this one objects 2 and 3, so
        // the list of three is at its end.
        Send(c.key, c.any);  // nothing left: the kind stays as it is
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Shown(r + std::to_string(i)), c.reveal) << i;
    }
    // The fourth lounge belongs to the second map.
    EXPECT_EQ(Oxbow::OxMessageT::Instance().ListenerCount("CreateNewLoungeFourth"), 0u);
    EXPECT_EQ(Oxbow::OxMessageT::Instance().ListenerCount("UnlockFourthLoungePlus"), 0u);
}

// Raises the level one step at a time and compares running totals after each step, so an object
// opened too early or left closed shows up at the level where it happens.
TEST_F(RegistryTest, LevelsOpenStagesAndPointsOnceEach) {
    LoadMap({});
    for (int n = 2; n <= 9; ++n) {
        SCOPED_TRACE(n);
        Send("switchLevel", std::to_string(n));
        EXPECT_EQ(static_cast<int>(ActiveStages().size()), n);
        EXPECT_EQ(TopsShown(), 1);  // the second child only on the top stage
        EXPECT_TRUE(
            FindAny("Stage" + std::to_string(n))->transform()->GetChild(1)->gameObject()->activeSelf());
        // Points of earlier levels stay open, so the expected number is cumulative: at level 3 it
        // is the sizes of lists 0, 1 and 2 added up.
        int open = 0;
        for (int k = 0; k < n; ++k) open += static_cast<int>(levelPoints[k].size());
        EXPECT_EQ(OpenPoints(), open);
        EXPECT_TRUE(Shown("Slot" + std::to_string(n) + "_1"));
        EXPECT_EQ(Registry().CurrentLevel(), n);
    }
    // Each level also built the first line of its station. Eight switches and the baseline's
    // Slot1_1 make nine.
    EXPECT_EQ(BuiltSlots().size(), 9u);

    struct Bad {
        const char* text;
        const char* log;
    };
    // A level at or below the current one, a number outside the range and a text that does not
    // parse are three separate refusals. None may change stages, slots or the current level.
    for (const Bad& b :
         {Bad{"9", "already open"}, Bad{"3", "already open"}, Bad{"0", "outside 1..9"},
          Bad{"10", "outside 1..9"}, Bad{"x", "level is not int"}, Bad{"", "level is not int"}}) {
        SCOPED_TRACE(b.text);
        gh::LogCapture log;
        Send("switchLevel", b.text);
        EXPECT_TRUE(log.Contains(b.log));
        EXPECT_EQ(ActiveStages().size(), 9u);
        EXPECT_EQ(BuiltSlots().size(), 9u);  // no free line the save does not hold
        EXPECT_EQ(Registry().CurrentLevel(), 9);
    }
}

TEST_F(RegistryTest, ALevelTextThatIsNotANumberIsAnError) {
    LoadMap({});
    gh::LogCapture log;
    Send("switchLevel", "two");
    // The severity is part of the expectation: the second map logs the same refusal as Info.
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "level is not int"));
}

TEST_F(RegistryTest, NewProductionLines) {
    LoadMap({});
    CarPartController& spawner = CarPartController::Instance();
    // Slot1_1 stands from the baseline, so three messages fill the remaining places of station 1's
    // four slots.
    for (int i = 0; i < 3; ++i) Send("CreateNew", "Machine1");
    EXPECT_EQ(BuiltSlots(), (std::vector<std::string>{"Slot1_1", "Slot1_2", "Slot1_3", "Slot1_4"}));
    EXPECT_EQ(spawner.count, 4);
    EXPECT_EQ(Registry().GetAreaMachineCount(AreaMachineCount::Area1_Count), 4);

    // A fifth line has no slot: no car either.
    Send("CreateNew", "Machine1");
    EXPECT_EQ(spawner.count, 4);
    EXPECT_EQ(BuiltSlots().size(), 4u);

    // A station's line may come before its level; line-slot names and other texts build nothing.
    Send("CreateNew", "Machine5");
    EXPECT_TRUE(Shown("Slot5_1"));
    EXPECT_FALSE(Shown("Stage5"));
    gh::LogCapture log;
    Send("CreateNew", "Machine3_2");
    Send("CreateNew", "Machine10");
    EXPECT_TRUE(log.Contains("\"Machine10\" names no MachineType value"));
    // Four lines of station 1 and one of station 5; the two refused names add none. The car count
    // below stays at 4 because a line on station 5 brings no car.
    EXPECT_EQ(BuiltSlots().size(), 5u);
    EXPECT_EQ(spawner.count, 4);
    EXPECT_EQ(Registry().GetAreaMachineCount(AreaMachineCount::Area5_Count), 1);
}

// Two messages build Slot2_1 and Slot2_2, while the other slots of station 2 stay hidden. Marking
// the built ones occupied one by one moves the answer from the first to the second and then to
// none.
TEST_F(RegistryTest, TheSearchAnswersTheFirstFreeBuiltSlotInListOrder) {
    LoadMap({});
    Answers* heard = Listen(1);
    Send("CreateNew", "Machine2");  // nothing of station 2 is built before its level
    Send("CreateNew", "Machine2");
    // The search takes the slot's lower-case tag "machine2", while CreateNew takes the value name
    // "Machine2". The two spellings are not interchangeable.
    Send("FindTriggerPoint", "machine2");
    EXPECT_EQ(*heard, (Answers{"T:Slot2_1", "S:Slot2_1"}));
    Send("FindTriggerPoint", "machine2");
    // Two searches with two answers each. Being answered does not reserve a slot; only its
    // occupied text takes it out of the search.
    EXPECT_EQ(heard->size(), 4u);  // the same one until it is occupied
    EXPECT_FALSE(Registry().IsAllOccupied("machine2"));

    Slot(2, 1)->GetComponent<MachineBase>()->machineIsOccupied = "已占用";
    heard->clear();
    Send("FindTriggerPoint", "machine2");
    EXPECT_EQ(*heard, (Answers{"T:Slot2_2", "S:Slot2_2"}));
    Slot(2, 2)->GetComponent<MachineBase>()->machineIsOccupied = "已占用";
    heard->clear();
    Send("FindTriggerPoint", "machine2");
    EXPECT_TRUE(heard->empty());  // a hidden slot of the station is never answered
    EXPECT_TRUE(Registry().IsAllOccupied("machine2"));
    EXPECT_TRUE(Registry().IsAllOccupied("machine7"));  // nothing built: all occupied
    EXPECT_FALSE(Registry().IsAllOccupied("machine1"));
}

// "Machine1" differs from the tag "machine1" only in its capital, which is enough to match no
// slot. Five searches leave one log line, so a caller that repeats its search does not flood the
// log.
TEST_F(RegistryTest, ASearchForATagNoSlotCarriesLogsOnce) {
    LoadMap({});
    Answers* heard = Listen(1);
    gh::LogCapture log;
    for (int i = 0; i < 5; ++i) Send("FindTriggerPoint", "Machine1");
    EXPECT_TRUE(heard->empty());
    EXPECT_EQ(log.Count("no station machine carries the tag \"Machine1\""), 1);
    EXPECT_TRUE(Registry().IsAllOccupied("Machine1"));
}

// The listener sends CreateNew while the search is still delivering its answer, so the slot states
// change underneath it. The search has to cope with that and must not go on to Slot1_2, which is
// free and built by then.
TEST_F(RegistryTest, AReceiverMayBuildInsideTheAnswer) {
    LoadMap({});
    int answers = 0;
    gh::SceneObject* ear = gh::SceneObject::Create("Builder");
    auto* owner = ear->AddComponent<gh::ParticleSystem>();
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        "AppointMachine",
        Oxbow::OxMessageT::MessageDelegateCar(owner,
                                              [&](gh::SceneObject*) {
                                                  // The counter is a local captured by reference, so
                                                  // this listener may only be called while the test
                                                  // body runs.
                                                  ++answers;
                                                  Send("CreateNew", "Machine1");
                                              }),
        Oxbow::DelegeteType::SINGULAR);
    Send("FindTriggerPoint", "machine1");
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(BuiltSlots().size(), 2u);
}

TEST_F(RegistryTest, ASecondStartUpOnTheSameBusRegistersNothingAgain) {
    LoadMap({});
    gh::LogCapture log;
    // Calls the start-up directly on a registry that has already run it. A second set of handlers
    // would double the listener counts, and one message would then move a kind by two steps.
    Registry().LevelDataManagerInit_M();
    for (const std::string& key : LevelDataManager::HandlerKeys())
        EXPECT_EQ(Oxbow::OxMessageT::Instance().ListenerCount(key), 1u) << key;
    EXPECT_TRUE(log.Contains("start-up ran again"));
    EXPECT_FALSE(Shown("Wardrobe2"));  // the baseline is not applied again
    Send("CreateNewWardrobe", "Wardrobe2");
    EXPECT_TRUE(Shown("Wardrobe2"));
    EXPECT_FALSE(Shown("Wardrobe3"));  // one message, one step
}

TEST_F(RegistryTest, ContentFaultsAreReportedAtLoad) {
    // Opened before the load, because the reports are written while the map starts up.
    gh::LogCapture log;
    MapPlan p;
    p.lines = 5;  // 45 slots
    // The callback clears the reference before the registry reads the set-up, so the start-up
    // meets a null list root.
    LoadMap(p, [this] { setUp1->LoungeThird = nullptr; });
    EXPECT_TRUE(log.Contains("holds 45 station machines; a map has at most 36"));
    EXPECT_TRUE(log.Contains("LoungeThird is not set in the scene"));
    // The kind still exists, with no objects in it, so looking it up gives a usable pointer and
    // the message below finds nothing to step to.
    EXPECT_EQ(Registry().Kind("LoungeThirdStateDic")->size(), 0u);
    Send("CreateNewLoungeThird", "LTBox2");  // an empty kind changes nothing
    EXPECT_EQ(Registry().Kind("LoungeFirstStateDic")->size(), 3u);
}

TEST_F(RegistryTest, AStageWithoutASecondChildIsSkipped) {
    LoadMap({}, [this] {
        // Children are counted from 0, so index 2 is Stage3.
        gh::Transform* stage3 = levelsRoot->transform()->GetChild(2);
        // The higher index goes first, so that GetChild(1) on the next line still means the second
        // child even if removal shifts the list.
        gh::Object::Destroy(stage3->GetChild(2)->gameObject());
        gh::Object::Destroy(stage3->GetChild(1)->gameObject());
    });
    gh::LogCapture log;
    // Level 2 is never sent, yet four stages are shown at the end: a jump from 1 to 3 opens the
    // stage in between as well.
    Send("switchLevel", "3");
    Send("switchLevel", "4");
    EXPECT_EQ(ActiveStages().size(), 4u);
    EXPECT_EQ(log.Count("has no second child"), 1);
    EXPECT_TRUE(FindAny("Stage4")->transform()->GetChild(1)->gameObject()->activeInHierarchy());
}

// A component that replays like the save manager: default execution order, placed before the
// set-up in the scene.
class ReplayProbe : public gh::Component {
public:
    // Sends as soon as the component wakes. If the registry had no handlers on the bus by then,
    // the message would reach nobody and the level would stay at 1.
    void Awake() override { Oxbow::OxMessageT::Instance().SendMessage_M("switchLevel", "2"); }
};

TEST_F(RegistryTest, TheSetUpIsCreatedBeforeComponentsOfDefaultOrder) {
    registry.Register<ReplayProbe>("ReplayProbe");
    // A lower order wakes earlier and the default is 0, so both set-ups need a negative value to
    // come before ordinary components.
    EXPECT_LT(registry.ExecutionOrder(typeid(EntranceManager)), 0);
    EXPECT_LT(registry.ExecutionOrder(typeid(IndiaEntranceManager)), 0);
    engine.sceneManager().AddScene("GameScene", [this](gh::Scene&) {
        // The probe is created ahead of the set-up on purpose. Creation order alone would wake it
        // first, so only the execution order can make the level check below pass.
        gh::SceneObject::Create("RecordManager")->AddComponent<ReplayProbe>();
        BuildMap({});
        return true;
    });
    ASSERT_TRUE(engine.sceneManager().LoadScene("GameScene"));
    EXPECT_EQ(Registry().CurrentLevel(), 2);
    EXPECT_TRUE(Shown("Slot2_1"));
}

TEST_F(RegistryTest, TheSetUpRegistersTheCarPoolAfterTheRegistry) {
    LoadMap({});
    Oxbow::OxPool& pools = Oxbow::OxPool::Instance();
    // Stops the test here if the pool is absent, since at() on the next line throws for an unknown
    // key.
    ASSERT_TRUE(pools.PooledObjects.count("Car_Pool"));
    EXPECT_EQ(pools.PooledObjects.at("Car_Pool").size(), 5u);
}

TEST_F(RegistryTest, TheWardrobesStartTheirClipsOnTheFirstFrame) {
    LoadMap({}, [this] {
        // The first wardrobe is the one the baseline shows, so its door is active when the first
        // frame runs.
        gh::SceneObject* wardrobe = setUp1->WardrobeRoot->GetChild(0)->gameObject();
        gh::SceneObject* door = gh::SceneObject::Create("Door", wardrobe->transform());
        auto clip = std::make_shared<gh::AnimationClip>();
        clip->name = "open";
        clip->length = 5.0f;
        door->AddComponent<gh::ClipPlayer>()->clip = clip;
    });
    gh::ClipPlayer* door = FindAny("Door")->GetComponent<gh::ClipPlayer>();
    // Loading alone must not start the clip; the start belongs to the first frame, which the next
    // Step runs.
    EXPECT_FALSE(door->IsPlaying());
    Step();
    EXPECT_TRUE(door->IsPlaying());
    // Station clips never start by themselves.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_FALSE(Slot(1, 1)->GetComponent<gh::ClipPlayer>()->IsPlaying());
}

// A save with five stations, three lines on station 2, two lounge-1 boxes, three entrances, a
// wardrobe at level 2 and a car park at level 3, replayed by the hub.
void SampleSave(GameDataDomain& record) {
    // Dropping stations 6 to 9 leaves 1 to 5 in the save; the next line gives station 2 three
    // lines and each of the others one.
    for (int n = 6; n <= 9; ++n) record.upgradeDict.erase(n);
    for (auto& [n, station] : record.upgradeDict) station.liuShuiNum = n == 2 ? 3 : 1;
    record.rukouList.resize(3);
    for (ItemRukouDomain& e : record.rukouList) e.isSHowBtnBuy = false;
    record.gysRoomDict[1].lv = 2;
    record.restRoomDict[1].idk = 1;
    record.restRoomDict[1].shouHJNum = 2;
    record.parkLot.lvPark = 3;
}

TEST_F(RegistryTest, TheReplayOfASaveShowsExactlyItsBuildings) {
    LoadMap({});
    // The record is changed after the load and before InitScene, because the replay reads it when
    // it is called.
    SampleSave(*record);
    hub->InitScene();
    EXPECT_EQ(ActiveStages().size(), 5u);
    // One line each on stations 1, 3, 4 and 5 and three on station 2 make seven slots. Slot1_1 was
    // already there from the baseline and is not doubled.
    EXPECT_EQ(BuiltSlots(), (std::vector<std::string>{"Slot1_1", "Slot2_1", "Slot2_2", "Slot2_3", "Slot3_1",
                                                      "Slot4_1", "Slot5_1"}));
    // The baseline's object plus the two saved boxes. Each box also clears a blocker, so the
    // matching plus kind below ends empty.
    EXPECT_EQ(Built(Kind("LoungeFirstStateDic")),
              (std::vector<std::string>{"LoungeFirst1", "LoungeFirst2", "LoungeFirst3"}));
    EXPECT_EQ(Built(Kind("FirstLoungePlusStateDic")).size(), 0u);
    // For a blocker kind an empty list is the finished state: the baseline removed the first
    // block, and the other two saved entrances removed the rest.
    EXPECT_EQ(Built(Kind("EntranceStateDic")), std::vector<std::string>{});
    EXPECT_EQ(Built(Kind("WardrobeStateDic")), (std::vector<std::string>{"Wardrobe1", "Wardrobe2"}));
    EXPECT_EQ(Built(Kind("ParkAreaStateDic")), std::vector<std::string>{});
    EXPECT_EQ(Built(Kind("LoungeSecondStateDic")), std::vector<std::string>{"LoungeSecond1"});
    // The save holds one line on station 1, and the baseline has already counted it, so the replay
    // must not add a second car.
    EXPECT_EQ(CarPartController::Instance().count, 1);
}

// ---- second map ----

TEST_F(RegistryTest, AFreshSecondMapShowsItsBaseline) {
    MapPlan p;
    p.map = 2;
    p.pathPoints = 22;
    LoadMap(p);
    EXPECT_EQ(ActiveStages(), std::vector<std::string>{"Stage1"});
    EXPECT_EQ(BuiltSlots(), std::vector<std::string>{"Slot1_1"});
    EXPECT_EQ(CarPartManager::Instance().partCount, 1);
    ASSERT_TRUE(Oxbow::OxPool::Instance().PooledObjects.count("carCreate_Pool"));
    for (const char* reveal : {"ParkAreaParking", "IndiaLoungeFirst", "IndiaLoungeSecond", "IndiaLoungeThird",
                               "IndiaLoungeFourth"}) {
        EXPECT_TRUE(Shown(std::string(reveal) + "1")) << reveal;
        EXPECT_FALSE(Shown(std::string(reveal) + "2")) << reveal;
    }
    for (const char* blocker : {"ParkAreaTree", "EntranceProps", "IndiaFirstLoungePlus",
                                "IndiaSecondLoungePlus", "IndiaThirdLoungePlus", "IndiaFourthLoungePlus"}) {
        EXPECT_FALSE(Shown(std::string(blocker) + "1")) << blocker;
        EXPECT_TRUE(Shown(std::string(blocker) + "2")) << blocker;
    }
    auto& bus = Oxbow::OxMessageT::Instance();
    // Every key the second registry names has exactly one listener, while the first map's own keys
    // below have none. The two registries share one bus, so a leftover handler would react on the
    // wrong map.
    for (const std::string& key : BuildingDataManager::HandlerKeys())
        EXPECT_EQ(bus.ListenerCount(key), 1u) << key;
    for (const char* key : {"CreateNewWardrobe", "CreateNewFFApparatus", "CreateNewSFApparatus",
                            "UnlockFirstFPlus", "UnlockSecondFPlus", "FindTriggerPoint"})
        EXPECT_EQ(bus.ListenerCount(key), 0u) << key;
}

TEST_F(RegistryTest, TheSecondMapsOwnKindsAndKeys) {
    MapPlan p;
    p.map = 2;
    LoadMap(p);
    Send("CreateNewParkArea", "Parking3");
    EXPECT_FALSE(Shown("ParkAreaTree2"));
    Send("CreateNewParkOpen", "ParkOpen2");
    EXPECT_TRUE(Shown("ParkAreaParking2"));
    // This key and CreateNewParkOpen step through the same list: the first message showed object
    // 2, so this one shows object 3 although its text says ParkOpen1.
    Send("ParkAreaOpenParking", "ParkOpen1");
    EXPECT_TRUE(Shown("ParkAreaParking3"));
    Send("CreateNewLoungeFourth", "ILFBox5");
    EXPECT_TRUE(Shown("IndiaLoungeFourth2"));
    Send("UnlockFourthLoungePlus", "fourthLoungePlus1");
    EXPECT_FALSE(Shown("IndiaFourthLoungePlus2"));

    gh::LogCapture log;
    // The first map accepts names up to LFBox7 under the same key; here the values end earlier, so
    // the text is refused and the list does not move.
    Send("CreateNewLoungeFirst", "LFBox6");  // past the fifth box
    EXPECT_FALSE(Shown("IndiaLoungeFirst2"));
    EXPECT_TRUE(log.Contains("\"LFBox6\" names no IndiaLoungeFirstType value"));
    Send("CreateNewWardrobe", "Wardrobe2");  // no handler on this map
    Send("switchLevel", "x");
    EXPECT_TRUE(log.Has(gh::LogLevel::Info, "------------>>>level is not int"));
    EXPECT_EQ(BuildingDataManager::Existing()->CurrentLevel(), 1);
}

TEST_F(RegistryTest, TheSecondMapsSearchUsesItsOwnKeys) {
    MapPlan p;
    p.map = 2;
    LoadMap(p);
    Answers* heard = Listen(2);
    Send("IndiaFindTriggerPoint", "machine1");
    EXPECT_EQ(*heard, (Answers{"T:Slot1_1", "S:Slot1_1"}));
    // The second map's slots keep the occupied text in a differently named field of their own
    // component type.
    Slot(1, 1)->GetComponent<IndiaMachineBase>()->machineIsOccupiedState = "已占用";
    heard->clear();
    // Slot1_1 is the only built slot of station 1 in the baseline, so once it is occupied the
    // search has nothing to answer.
    Send("IndiaFindTriggerPoint", "machine1");
    EXPECT_TRUE(heard->empty());
    EXPECT_TRUE(BuildingDataManager::Existing()->IsAllOccupiedState("machine1"));
    Send("FindTriggerPoint", "machine1");  // the first map's key: nobody listens
    EXPECT_TRUE(heard->empty());
}

TEST_F(RegistryTest, TheReplayOfASaveOnTheSecondMap) {
    MapPlan p;
    p.map = 2;
    LoadMap(p);
    SampleSave(*record);
    hub->InitScene();
    EXPECT_EQ(ActiveStages().size(), 5u);
    // Same sum as on the first map: 1 + 3 + 1 + 1 + 1. The same save drives both maps, but the
    // kinds have this registry's names.
    EXPECT_EQ(BuiltSlots().size(), 7u);
    EXPECT_EQ(Built(Kind("IndiaLoungeFirstStateDic")).size(), 3u);
    EXPECT_EQ(Built(Kind("IndiaFirstLoungePlusBuildStateDic")).size(), 0u);
    EXPECT_EQ(Built(Kind("EntrancePropStateDic")).size(), 0u);
    EXPECT_EQ(Built(Kind("ParkAreaCloseTreeDic")).size(), 0u);
    EXPECT_EQ(CarPartManager::Instance().partCount, 1);
}

}  // namespace
}  // namespace factory_test
