// The task screen on its own canvas: rows of the open tasks, claims paid once and replaced.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/state/GlobalData.h"
#include "src/ui/screens/Canvas_taskUI.h"
#include "src/ui/screens/ItemTaskUI.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// The hub, save domain and scene exist after SetUp, but the screen stays closed. A test first adds
// its table rows and sets the hub's startID, then calls Open, which indexes and publishes the
// table before the screen builds its rows.
class TaskScreen : public UiTestFixture {
protected:
    void SetUp() override {
        auto* hubObject = gh::SceneObject::Create("GlobalData");
        hub = hubObject->AddComponent<GlobalData>();
        hub->SetEnabled(false);  // the tests mark tasks done themselves
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[1]));
        // A borrowed pointer into the save the hub was just given, so writes through it are what
        // the screen and the hub see.
        domain = hub->saveDomain.get();
        domain->currency.money = "0";
        domain->currency.diamond = 0;
        MakeScene();
    }
    // The table and the config manager are singletons that outlive the test. An empty table and a
    // second Init keep these rows from reaching the next test.
    void TearDown() override {
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }
    void AddTask(int id, int moneyType, float reward) {
        auto row = std::make_shared<TaskData>();
        row->ID = id;
        row->MoneyType = moneyType;
        row->Reward = reward;
        row->TaskName = "任务" + std::to_string(id);
        table->TaskData.push_back(row);
    }
    // ASSERT_TRUE here leaves only this helper, so a test runs on after a failed show.
    void Open(std::vector<int> ids) {
        table->BuildIndexes();
        OxTable::Instance().GameTable = table;
        ConfigManager::Instance().Init();
        // The subscript creates the saved task if it is new. An id without a table row is allowed,
        // and the skipping test relies on that with 99.
        for (int id : ids) domain->taskDict[id].dataCID = id;
        ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));
        StepSeconds(0.5f);
    }
    std::vector<ItemTaskUI*> Rows() {
        return Canvas_taskUI::Instance->gameObject()->GetComponentsInChildren<ItemTaskUI>();
    }
    // Null means no row shows this task, either because it was claimed or because it was never
    // built.
    ItemTaskUI* RowOf(int id) {
        for (ItemTaskUI* r : Rows())
            if (r->data1 && r->data1->ID == id) return r;
        return nullptr;
    }
    // Raising the event refreshes the buttons at once, so callers can check them without a Step.
    void MarkDone(int id) {
        domain->taskDict[id].isDone = true;
        domain->taskDict[id].sliderVal = 1.0f;
        hub->UpdateTaskStatusEvent.Raise();
    }
    // Goes through real input over two frames, so a greyed button ignores it. Calling
    // Btn_Get_Click directly bypasses that guard.
    void Claim(ItemTaskUI& row) { Tap(CentreOf(*row.btnGet->gameObject())); }

    std::shared_ptr<Table> table = std::make_shared<Table>();
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
};

TEST_F(TaskScreen, ClaimPaysTheTruncatedRewardOnceAndOpensTheNextTask) {
    AddTask(1, 1, 1000.7f);
    AddTask(2, 2, 2.9f);
    AddTask(3, 1, 50.0f);
    // Task 3 has a table row but is not opened below, so its row can only come from claiming
    // another task.
    hub->startID = 3;
    Open({1, 2});
    ASSERT_EQ(Rows().size(), 2u);

    ItemTaskUI* coins = RowOf(1);
    EXPECT_FALSE(coins->btnGet->interactable);
    Claim(*coins);  // not done: grey and deaf
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(0));

    MarkDone(1);
    EXPECT_TRUE(coins->btnGet->interactable);  // on the same event
    EXPECT_EQ(coins->btnGet->gameObject()->GetComponent<gh::Image>()->color, ui->red);
    coins->Btn_Get_Click();
    coins->Btn_Get_Click();  // a second click in the same frame, before the row is gone
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(1000));
    Step();
    EXPECT_EQ(RowOf(1), nullptr);
    ASSERT_NE(RowOf(3), nullptr);  // the next task's row
    EXPECT_TRUE(domain->taskDict.count(3));
    EXPECT_EQ(domain->taskDoneList, std::vector<std::int32_t>{1});

    MarkDone(2);
    Claim(*RowOf(2));
    EXPECT_EQ(hub->GetDiamond(), 2);
}

TEST_F(TaskScreen, LastTaskLeavesNoNewRowAndMissingRowsAreSkipped) {
    AddTask(1, 1, 10.0f);
    // An id above the highest task leaves nothing to follow the claim, so the list must end empty.
    hub->startID = ConfigManager::maxTaskID + 1;
    // The capture has to exist before Open, since the skip is logged while the rows are built.
    gh::LogCapture logs;
    Open({1, 99});
    EXPECT_TRUE(logs.Contains("task 99 has no table row; skipped"));
    ASSERT_EQ(Rows().size(), 1u);
    MarkDone(1);
    Claim(*RowOf(1));
    Step();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TaskScreen, CoinClaimWaitsWhileUnlimitedCoinsRun) {
    AddTask(1, 1, 500.0f);
    Open({1});
    domain->privilegeData.infinityCoin = true;
    MarkDone(1);
    EXPECT_FALSE(RowOf(1)->btnGet->interactable);
    // The direct call shows that the handler itself refuses, not just the grey button: the row
    // must survive it.
    RowOf(1)->Btn_Get_Click();
    EXPECT_NE(RowOf(1), nullptr);
    domain->privilegeData.infinityCoin = false;
    // Clearing the flag is a plain write that notifies nobody, so the event is raised by hand to
    // enable the button before the tap.
    hub->UpdateTaskStatusEvent.Raise();
    Claim(*RowOf(1));
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(500));
}

TEST_F(TaskScreen, UnpayableRewardPaysNothing) {
    AddTask(1, 1, -5.0f);
    Open({1});
    MarkDone(1);
    gh::LogCapture logs;
    Claim(*RowOf(1));
    EXPECT_EQ(hub->GetMoney(), gh::BigInt(0));
    EXPECT_TRUE(logs.Contains("no payable reward"));
}

}  // namespace
}  // namespace ui_test
