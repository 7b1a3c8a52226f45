// Whether a task is done, for build, level-up and make tasks on both maps.
#include <functional>

#include "engine/core/Log.h"
#include "src/state/TaskManager.h"
#include "tests/state/HubFixture.h"

namespace {

using hubtest::HubTest;

constexpr float kUnchanged = -7.0f;  // the caller's progress, where a check cannot tell

TaskData Task(const char* type, const char* des, const char* obj, int num) {
    TaskData t;
    t.TaskType = type;
    t.TaskDes = des;
    t.TaskObj = obj;
    t.TaskNum = num;
    return t;
}

// Station n bought, with its record.
ItemUpgradeUIDomain& Built(GameDataDomain& r, int n, const char* name) {
    r.buildDict[n].isBuildDone = true;
    r.upgradeDict.insert_or_assign(n, ItemUpgradeUIDomain::NewStation(name, n));
    return r.upgradeDict.at(n);
}

void Furnish(GameDataDomain& r, int lounge, int units) {
    r.restRoomDict[lounge].idk = lounge;
    r.restRoomDict[lounge].shouHJNum = units;
}

class TaskManagerTest : public HubTest {
protected:
    void Use(int map) {
        scenes->sceneNum = map;
        record->sceneNum = map;
    }
};

struct Case {
    const char* name;
    int map;
    TaskData task;
    std::function<void(GameDataDomain&)> setup;
    bool done;
    float progress;
};

TEST_F(TaskManagerTest, Cases) {
    const Case cases[] = {
        // build
        {"body on map 1 needs station 3", 1, Task("建造", "车身", "", 1),
         [](GameDataDomain& r) { Built(r, 3, "车身"); }, true, 1.0f},
        {"body on map 2 needs station 4", 2, Task("建造", "车身", "", 1),
         [](GameDataDomain& r) { Built(r, 3, "引擎"); }, false, 0.0f},
        {"body on map 2 with station 4", 2, Task("建造", "车身", "", 1),
         [](GameDataDomain& r) { Built(r, 4, "车身"); }, true, 1.0f},
        {"engine on map 2 is station 3", 2, Task("建造", "引擎", "", 1),
         [](GameDataDomain& r) { Built(r, 3, "引擎"); }, true, 1.0f},
        {"two lounges, one furnished", 1, Task("建造", "休息室2", "", 1),
         [](GameDataDomain& r) { Furnish(r, 1, 2); }, false, 0.0f},
        {"two lounges furnished", 1, Task("建造", "休息室2", "", 1),
         [](GameDataDomain& r) {
             Furnish(r, 1, 2);
             Furnish(r, 3, 1);
         },
         true, 1.0f},
        {"lounges without a number", 1, Task("建造", "休息室", "", 1), nullptr, false, kUnchanged},
        {"three entrances with one bought", 1, Task("建造", "入口3", "", 1), nullptr, false, 1.0f / 3.0f},
        {"two entrances bought", 2, Task("建造", "入口2", "", 1),
         [](GameDataDomain& r) { r.rukouList[1].isSHowBtnBuy = false; }, true, 1.0f},
        {"build with no known word", 1, Task("建造", "花园", "", 1), nullptr, false, kUnchanged},
        // level up
        {"engine at 4 of 10", 1, Task("升级", "", "引擎", 10),
         [](GameDataDomain& r) { Built(r, 4, "引擎").lvPart = 4; }, false, 0.4f},
        {"engine on map 2 reads station 3", 2, Task("升级", "", "引擎", 10),
         [](GameDataDomain& r) { Built(r, 3, "引擎").lvPart = 10; }, true, 1.0f},
        {"station not bought", 1, Task("升级", "", "门窗", 10), nullptr, false, kUnchanged},
        {"chassis level", 2, Task("升级", "", "底盘", 2),
         [](GameDataDomain& r) { r.upgradeDict.at(1).lvPart = 3; }, true, 1.0f},
        {"car park level", 1, Task("升级", "", "停车场", 4),
         [](GameDataDomain& r) { r.parkLot.lvPark = 2; }, false, 0.5f},
        {"car park's car flow", 1, Task("升级", "", "停车场的车流量", 4),
         [](GameDataDomain& r) { r.parkLot.lvEnter = 3; }, false, 0.75f},
        {"car park's other figure falls through", 1, Task("升级", "", "停车场的人流量", 4), nullptr, false,
         kUnchanged},
        {"lounge 2 named next to its word, not the 1 of 10", 1, Task("升级", "休息室2升到10级", "休息室", 10),
         [](GameDataDomain& r) {
             r.restRoomDict[1].lv = 10;
             r.restRoomDict[2].lv = 5;
         },
         false, 0.5f},
        {"lounge's queue", 1, Task("升级", "休息室1", "休息室的最大队列", 10),
         [](GameDataDomain& r) { r.restRoomDict[1].lineNum = 8; }, false, 0.8f},
        {"lounge's other figure falls through to nothing", 1, Task("升级", "休息室1", "休息室的座位", 10), nullptr,
         false, kUnchanged},
        {"gym 1 level", 2, Task("升级", "健身房1", "健身房", 4),
         [](GameDataDomain& r) { r.gymRoomDict[1].lv = 4; }, true, 1.0f},
        {"wardrobe level", 1, Task("升级", "", "更衣室", 4),
         [](GameDataDomain& r) { r.gysRoomDict[1].lv = 3; }, false, 0.75f},
        {"entrance 2 named in the description", 1, Task("升级", "入口2", "入口", 4),
         [](GameDataDomain& r) { r.rukouList[1].lv = 2; }, false, 0.5f},
        {"entrance without a number is the first", 1, Task("升级", "", "入口", 4),
         [](GameDataDomain& r) { r.rukouList[0].lv = 4; }, true, 1.0f},
        // make
        {"make on a station not bought", 1, Task("生产", "轮胎", "", 50), nullptr, false, 0.0f},
        {"make 50 chassis with 20 made", 1, Task("生产", "底盘", "", 50),
         [](GameDataDomain& r) { r.upgradeDict.at(1).madeNum = 20; }, false, 0.4f},
        {"make: tyres are looked for first", 1, Task("生产", "底盘和轮胎", "", 5),
         [](GameDataDomain& r) {
             r.upgradeDict.at(1).madeNum = 9;
             Built(r, 2, "轮胎").madeNum = 5;
         },
         true, 1.0f},
        {"make bodies on map 2 at station 4", 2, Task("生产", "车身", "", 10),
         [](GameDataDomain& r) { Built(r, 4, "车身").madeNum = 3; }, false, 0.3f},
        {"make with no known word", 1, Task("生产", "花园", "", 10), nullptr, false, kUnchanged},
        {"target 0 is reached at once", 1, Task("生产", "底盘", "", 0), nullptr, true, 1.0f},
        // other
        {"another type", 1, Task("收集", "底盘", "底盘", 1), nullptr, false, kUnchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *record = GameDataDomain{};
        Use(c.map);
        if (c.setup) c.setup(*record);
        float progress = kUnchanged;
        EXPECT_EQ(TaskManager::IsDone(&c.task, progress), c.done);
        EXPECT_FLOAT_EQ(progress, c.progress);
    }
}

TEST_F(TaskManagerTest, MissingRoomsAreLogged) {
    struct Missing {
        TaskData task;
        const char* line;
    };
    const Missing cases[] = {
        {Task("升级", "休息室3", "休息室", 2), "任务-没有找见你要升级的休息室：3"},
        {Task("升级", "健身房2", "健身房", 2), "任务-没有找见你要升级的健身房：2"},
        {Task("升级", "休息室", "休息室", 2), "任务-没有找见你要升级的休息室：0"},
        {Task("升级", "入口4", "入口", 2), "任务-没有找见你要升级的入口：4"},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.line);
        gh::LogCapture log;
        float progress = kUnchanged;
        EXPECT_FALSE(TaskManager::IsDone(&c.task, progress));
        EXPECT_EQ(progress, kUnchanged);
        EXPECT_TRUE(log.Has(gh::LogLevel::Error, c.line));
    }
    gh::LogCapture log;
    record->gysRoomDict.clear();
    float progress = kUnchanged;
    const TaskData wardrobe = Task("升级", "", "更衣室", 2);
    EXPECT_FALSE(TaskManager::IsDone(&wardrobe, progress));
    EXPECT_TRUE(log.Has(gh::LogLevel::Error, "任务-没有找见你要升级的更衣室"));
}

TEST(TaskManagerWords, NumberNextToAWord) {
    EXPECT_EQ(TaskManager::NumberNextTo("休息室2升到10级", "休息室"), 2);
    EXPECT_EQ(TaskManager::NumberNextTo("把3号休息室升到10级", "休息室"), 0);
    EXPECT_EQ(TaskManager::NumberNextTo("升级3休息室", "休息室"), 3);
    EXPECT_EQ(TaskManager::NumberNextTo("休息室12", "休息室"), 12);
    EXPECT_EQ(TaskManager::NumberNextTo("健身房 休息室4", "休息室"), 4);
    EXPECT_EQ(TaskManager::NumberNextTo("入口", "入口"), 0);
    EXPECT_EQ(TaskManager::NumberNextTo("", "入口"), 0);
    EXPECT_EQ(TaskManager::NumberNextTo("入口99999999999", "入口"), 0);
}

TEST(TaskManagerNoTask, NothingIsDone) {
    float progress = 0.3f;
    EXPECT_FALSE(TaskManager::IsDone(nullptr, progress));
    EXPECT_EQ(progress, 0.3f);
}

}  // namespace
