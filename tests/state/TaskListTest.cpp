// The hub's task list: opening, skipping, replacing, progress texts and the event.
#include "engine/core/Log.h"
#include "tests/state/HubFixture.h"

namespace {

using hubtest::HubTest;

class TaskListTest : public HubTest {
protected:
    int events = 0;

    void SetUp() override {
        HubTest::SetUp();
        hub->UpdateTaskStatusEvent.Subscribe([this] { ++events; });
    }

    // A make task on the chassis with target `num`; `name` decides skipping.
    void AddTask(int id, std::string name = "生产底盘", int num = 10) {
        auto t = std::make_shared<TaskData>();
        t->ID = id;
        t->TaskName = std::move(name);
        t->TaskType = "生产";
        t->TaskDes = "底盘";
        t->TaskNum = num;
        table->TaskData.push_back(t);
    }

    std::vector<int> OpenIds() const {
        std::vector<int> ids;
        for (const auto& [id, task] : record->taskDict) ids.push_back(id);
        return ids;
    }
};

TEST_F(TaskListTest, NewRecordOpensTheFirstTasksAndSkipsOthers) {
    AddTask(1);
    AddTask(2, "升级停车场");
    AddTask(3);
    AddTask(4);
    AddTask(5);
    UseTable();
    hub->InitTaskPanel();
    EXPECT_EQ(OpenIds(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(record->taskDoneList, (std::vector<int>{2}));
    EXPECT_EQ(hub->startID, 5);
    EXPECT_EQ(record->taskCreateStartID, 4);
    ASSERT_TRUE(hub->taskStatusDict);
    EXPECT_EQ(hub->taskStatusDict->at(3), "0%");
}

TEST_F(TaskListTest, CollectedAndOpenTasksStayAsTheyAre) {
    for (int id = 1; id <= 8; ++id) AddTask(id);
    UseTable();
    record->taskDoneList = {1, 2, 3};
    for (int id = 4; id <= 6; ++id) {
        TaskDomain task;
        task.dataCID = id;
        task.sliderVal = 0.25f;
        record->taskDict.emplace(id, task);
    }
    record->taskCreateStartID = 9;
    hub->InitTaskPanel();
    EXPECT_EQ(OpenIds(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(hub->startID, 7);
    EXPECT_EQ(record->taskCreateStartID, 9);
    EXPECT_EQ(hub->taskStatusDict->at(5), "25%");
}

TEST_F(TaskListTest, ATableThatRunsOutEndsTheOpening) {
    AddTask(1);
    UseTable();
    hub->InitTaskPanel();
    EXPECT_EQ(OpenIds(), (std::vector<int>{1}));
    EXPECT_EQ(hub->startID, 2);
}

TEST_F(TaskListTest, AddNewTaskOpensTheNextAndSkipsSkipWords) {
    for (int id = 1; id <= 4; ++id) AddTask(id);
    AddTask(5, "更衣室升级");
    AddTask(6, "入口");
    AddTask(7, "人流量");
    AddTask(8);
    UseTable();
    hub->InitTaskPanel();  // 1, 2, 3

    record->taskDict.erase(1);
    record->taskDoneList.push_back(1);
    auto row = hub->AddNewTask(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, 4);
    EXPECT_FALSE(hub->taskStatusDict->contains(1));
    EXPECT_EQ(hub->taskStatusDict->at(4), "0%");

    row = hub->AddNewTask(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ID, 8);
    EXPECT_EQ(hub->startID, 9);
    EXPECT_EQ(record->taskDoneList, (std::vector<int>{1}));  // skipped ids are not recorded here
}

TEST_F(TaskListTest, AddNewTaskStopsAtTheLastIdAndAtMissingRows) {
    AddTask(1);
    AddTask(376, "停车场");
    AddTask(377, "车流量");
    UseTable();
    hub->InitTaskPanel();

    hub->startID = 378;
    EXPECT_EQ(hub->AddNewTask(1), nullptr);
    EXPECT_FALSE(hub->taskStatusDict->contains(1));  // the text is forgotten all the same
    EXPECT_EQ(OpenIds(), (std::vector<int>{1}));

    hub->startID = 376;  // only skip-word tasks up to the last id
    EXPECT_EQ(hub->AddNewTask(1), nullptr);
    EXPECT_EQ(hub->startID, 378);

    gh::LogCapture log;
    hub->startID = 2;  // a hole in the table
    EXPECT_EQ(hub->AddNewTask(1), nullptr);
    EXPECT_TRUE(log.Contains("no task row 2"));
    EXPECT_EQ(OpenIds(), (std::vector<int>{1}));
}

TEST_F(TaskListTest, ProgressRaisesTheEventOnlyForAWholePercentOrADoneTask) {
    AddTask(1, "生产底盘", 1000);
    UseTable();
    hub->CheckTaskStatus();  // before set-up: nothing
    EXPECT_EQ(events, 0);
    hub->InitTaskPanel();
    auto& chassis = record->upgradeDict.at(1);

    chassis.madeNum = 496;  // 0.496 -> "50%"
    hub->CheckTaskStatus();
    EXPECT_EQ(events, 1);
    chassis.madeNum = 499;  // still "50%"
    hub->CheckTaskStatus();
    EXPECT_EQ(events, 1);
    EXPECT_FLOAT_EQ(record->taskDict.at(1).sliderVal, 0.499f);
    chassis.madeNum = 510;
    hub->CheckTaskStatus();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(hub->taskStatusDict->at(1), "51%");

    chassis.madeNum = 1000;  // done: raised every check until collected
    hub->CheckTaskStatus();
    hub->CheckTaskStatus();
    EXPECT_EQ(events, 4);
    EXPECT_TRUE(record->taskDict.at(1).isDone);
    EXPECT_EQ(hub->taskStatusDict->at(1), "100%");
}

TEST_F(TaskListTest, HubRaisesTheEventOnItsFirstFrameAndChecksEveryFrame) {
    AddTask(1, "生产底盘", 4);
    UseTable();
    hub->InitTaskPanel();
    Step();
    EXPECT_EQ(events, 1);
    record->upgradeDict.at(1).madeNum = 1;
    Step();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(hub->taskStatusDict->at(1), "25%");
}

TEST_F(TaskListTest, DoneButNotCollectedIds) {
    hub->AddTaskDoneID(7);
    hub->AddTaskDoneID(7);
    hub->AddTaskDoneID(9);
    EXPECT_EQ(record->taskIDDoneNoGet, (std::vector<int>{7, 9}));
    hub->RemoveTaskDoneID(7);
    hub->RemoveTaskDoneID(8);
    EXPECT_EQ(record->taskIDDoneNoGet, (std::vector<int>{9}));
}

TEST(TaskProgressText, WholePercentHalvesAwayFromZero) {
    struct Case {
        float p;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0%"},    {0.5f, "50%"},   {0.125f, "13%"}, {0.375f, "38%"}, {0.994f, "99%"},
        {0.996f, "100%"}, {1.0f, "100%"}, {0.004f, "0%"},  {-0.125f, "-13%"}, {-0.001f, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(GlobalData::FormatP0(c.p), c.text);
    }
    EXPECT_TRUE(GlobalData::IsSameStatusTask(0.496f, "50%"));
    EXPECT_FALSE(GlobalData::IsSameStatusTask(0.51f, "50%"));
}

}  // namespace
