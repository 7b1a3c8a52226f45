// The hub's task list: the open tasks, their progress texts, and opening the next task.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/TaskManager.h"

namespace {

std::shared_ptr<TaskData> TaskRow(std::int32_t id) {
    const auto& config = ConfigManager::Instance().config;
    return config ? FindRow(config->TaskDataByID, id) : nullptr;
}

// Tasks about the wardrobe, the car park, entrances and traffic are never opened.
bool HasSkipWord(std::string_view name) {
    static constexpr std::string_view words[] = {"更衣室", "停车场", "入口", "车流量", "人流量"};
    return std::any_of(std::begin(words), std::end(words),
                       [name](std::string_view w) { return name.find(w) != std::string_view::npos; });
}

bool Holds(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::string GlobalData::FormatP0(float progress) {
    const double percent = std::round(static_cast<double>(progress) * 100.0);  // halves away from zero
    return std::to_string(EconomyMath::ToInt32(percent, "GlobalData.FormatP0")) + "%";
}

bool GlobalData::IsSameStatusTask(float progress, std::string_view oldText) {
    return FormatP0(progress) == oldText;
}

void GlobalData::InitTaskPanel() {
    if (!HasRecord("InitTaskPanel")) return;
    GameDataDomain& record = *saveDomain;
    std::vector<std::int32_t>& done = record.taskDoneList;
    if (record.taskCreateStartID == -1) record.taskCreateStartID = ConfigManager::maxItemCount + 1;

    startID = 1;
    std::int32_t i = 0;
    while (i < ConfigManager::maxItemCount) {
        if (Holds(done, startID)) {
            ++startID;
            continue;
        }
        auto row = TaskRow(startID);
        if (!row) {  // the table has run out: the remaining rounds open nothing
            ++i;
            continue;
        }
        if (HasSkipWord(row->TaskName)) {
            done.push_back(startID);
            ++startID;
            continue;
        }
        if (!record.taskDict.contains(startID)) {
            TaskDomain task;
            task.dataCID = startID;
            record.taskDict.emplace(startID, task);
        }
        ++i;
        ++startID;
    }

    taskStatusDict.emplace();
    for (const auto& [id, task] : record.taskDict) (*taskStatusDict)[task.dataCID] = FormatP0(task.sliderVal);
}

void GlobalData::CheckTaskStatus() {
    if (!taskStatusDict || !saveDomain) return;
    bool changed = false;
    for (auto& [id, task] : saveDomain->taskDict) {
        auto row = TaskRow(task.dataCID);
        float progress = task.sliderVal;
        task.isDone = TaskManager::IsDone(row.get(), progress);
        task.sliderVal = progress;
        auto status = taskStatusDict->find(task.dataCID);
        if (status == taskStatusDict->end() || !IsSameStatusTask(progress, status->second) || task.isDone) {
            (*taskStatusDict)[task.dataCID] = FormatP0(progress);
            changed = true;
        }
    }
    if (changed) UpdateTaskStatusEvent.Raise();
}

std::shared_ptr<TaskData> GlobalData::AddNewTask(std::int32_t doneID) {
    if (taskStatusDict) taskStatusDict->erase(doneID);
    if (!HasRecord("AddNewTask")) return nullptr;
    std::shared_ptr<TaskData> row;
    for (;;) {
        if (startID > ConfigManager::maxTaskID) return nullptr;
        row = TaskRow(startID);
        if (!row) {
            gh::Log::Error("GlobalData.AddNewTask: no task row " + std::to_string(startID) + ", no task opened");
            return nullptr;
        }
        if (!HasSkipWord(row->TaskName)) break;
        ++startID;
    }
    TaskDomain task;
    task.dataCID = startID;
    saveDomain->taskDict.try_emplace(startID, task);
    if (taskStatusDict) (*taskStatusDict)[startID] = FormatP0(0.0f);
    ++startID;
    return row;
}

void GlobalData::AddTaskDoneID(std::int32_t id) {
    if (!HasRecord("AddTaskDoneID")) return;
    if (!Holds(saveDomain->taskIDDoneNoGet, id)) saveDomain->taskIDDoneNoGet.push_back(id);
}

void GlobalData::RemoveTaskDoneID(std::int32_t id) {
    if (!HasRecord("RemoveTaskDoneID")) return;
    std::erase(saveDomain->taskIDDoneNoGet, id);
}
