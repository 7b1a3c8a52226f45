/*
 * Turns the saved open tasks into rows and swaps a claimed task for its successor. Start runs
 * Init, which reads taskDict from the shared GlobalData and has MakeRow clone the template and
 * bind it to its table row. A claimed row later calls AddNewTask through Instance, which updates
 * the save first and then makes a row for whatever task the hub opens next. The claimed row
 * destroys itself; this class does not remove rows.
 */
#include "src/ui/screens/Canvas_taskUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/data/ConfigManager.h"
#include "src/data/Table.h"
#include "src/state/GlobalData.h"
#include "src/ui/screens/ItemTaskUI.h"

namespace {

std::shared_ptr<TaskData> TaskRowOf(std::int32_t id) {
    const auto& config = ConfigManager::Instance().config;
    return config ? FindRow(config->TaskDataByID, id) : nullptr;
}

}  // namespace

void Canvas_taskUI::Awake() {
    Instance = this;
}

void Canvas_taskUI::OnDestroy() {
    // The check keeps a screen destroyed late from clearing the pointer of a newer one that has
    // already registered.
    if (Instance == this) Instance = nullptr;
}

void Canvas_taskUI::Start() {
    Init();
}

void Canvas_taskUI::Init() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) {
        gh::Log::Warning("Canvas_taskUI: no game state, no task rows");
        return;
    }
    // Ids are copied out first so that no row is created while taskDict is being iterated.
    std::vector<std::int32_t> ids;
    for (const auto& [id, task] : hub->saveDomain->taskDict) ids.push_back(task.dataCID);
    for (std::int32_t id : ids) MakeRow(id);
}

ItemTaskUI* Canvas_taskUI::MakeRow(std::int32_t id) {
    std::shared_ptr<TaskData> row = TaskRowOf(id);
    if (!row) {
        gh::Log::Warning("Canvas_taskUI: task " + std::to_string(id) + " has no table row; skipped");
        return nullptr;
    }
    gh::SceneObject* templ = gameObj.Get();
    if (!templ) {
        gh::Log::Warning("Canvas_taskUI: no row template");
        return nullptr;
    }
    // Without a parent set, rows go under this screen's own transform.
    gh::SceneObject* made = gh::Object::Instantiate(*templ, parent ? parent->transform() : transform());
    made->SetActive(true);
    ItemTaskUI* item = made->GetComponent<ItemTaskUI>();
    if (item) item->UpdateUI(row);
    return item;
}

void Canvas_taskUI::AddNewTask(std::int32_t doneID) {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return;
    auto& done = hub->saveDomain->taskDoneList;
    // A task id enters the done list once, even if it is reported twice.
    if (std::find(done.begin(), done.end(), doneID) == done.end()) done.push_back(doneID);
    hub->saveDomain->taskDict.erase(doneID);
    // When no task follows, the list simply ends up one row shorter.
    if (std::shared_ptr<TaskData> next = hub->AddNewTask(doneID)) MakeRow(next->ID);
}

void Canvas_taskUI::Describe(gh::TypeBuilder<Canvas_taskUI>& t) {
    t.Field("gameObj", &Canvas_taskUI::gameObj)
        .Field("parent", &Canvas_taskUI::parent)
        .Method("Init", &Canvas_taskUI::Init)
        .Method("AddNewTask", &Canvas_taskUI::AddNewTask);
}
