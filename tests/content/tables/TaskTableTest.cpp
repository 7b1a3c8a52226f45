// The task table: every id the task list opens, each worded so that the task checker recognises it
// and its goal can be reached with this map's stations, rooms and level limits.

#include <map>
#include <optional>

#include "src/data/ConfigManager.h"
#include "tests/content/tables/ContentTables.h"

using namespace content;

namespace {

constexpr int kTopLevel = 1000;
const char* const kSkipWords[] = {"更衣室", "停车场", "入口", "车流量", "人流量"};

// What the checker will compare for a task, read the way it reads the texts: the first word found
// in the documented order decides. Empty when it recognises nothing.
struct Goal {
    std::string
        what;  // "station", "lounges", "entrances", "lounge", "queue", "gym", "entrance", "wardrobe", "park"
    int number = 0;         // station or room number, or the count asked for
    std::int32_t most = 0;  // the highest value the goal can take on this map
};

int FirstDigit(std::string_view text, std::initializer_list<int> digits) {
    for (int d : digits)
        if (Contains(text, std::to_string(d))) return d;
    return 0;
}

std::optional<Goal> BuildGoal(const TaskData& task, int map) {
    for (const auto& w : BuildTaskWords(map))
        if (Contains(task.TaskDes, w.word)) return Goal{"station", w.station, 1};
    if (Contains(task.TaskDes, "休息室")) {
        const int n = FirstDigit(task.TaskDes, {1, 2, 3});
        if (n) return Goal{"lounges", n, LoungeCount(map)};
        return std::nullopt;
    }
    if (Contains(task.TaskDes, "入口")) {
        const int n = FirstDigit(task.TaskDes, {1, 2, 3, 4, 5});
        if (n) return Goal{"entrances", n, 5};
    }
    return std::nullopt;
}

std::int32_t MaxLevelOf(const Table& t, const std::string& building) {
    auto row = FindRow(t.JianZhuDataBybuildName, building);
    return row ? row->maxLV : 0;
}

std::optional<Goal> LevelGoal(const TaskData& task, int map, const Table& t) {
    const std::string& obj = task.TaskObj;
    const bool of = Contains(obj, "的");
    if (Contains(obj, "停车场")) {
        auto maxOf = [&](const char* name) {
            auto row = FindRow(t.ConfigMaxLvDataBynameK, name);
            return row ? row->MaxLv : 0;
        };
        if (!of) return Goal{"park", 0, maxOf("停车场")};
        if (Contains(obj, "车流量")) return Goal{"park", 0, maxOf("停车场车流量")};
    }
    if (Contains(obj, "休息室")) {
        const int n = FirstDigit(task.TaskDes, {1, 2, 3});
        if (n == 0 || n > LoungeCount(map)) return std::nullopt;  // the checker logs a missing lounge
        const std::string room = "休息室" + std::to_string(n);
        if (!of) return Goal{"lounge", n, MaxLevelOf(t, room)};
        if (Contains(obj, "最大队列")) {
            if (map != 2) return std::nullopt;  // only the second map sells queue places
            auto row = FindRow(t.JianZhuDataBybuildName, room);
            return Goal{"queue", n, row ? row->lineNum + static_cast<std::int32_t>(row->value8) - 1 : 0};
        }
    }
    if (Contains(obj, "健身房")) {
        const int n = FirstDigit(task.TaskDes, {1, 2, 3});
        if (n == 0 || n > GymCount(map)) return std::nullopt;
        if (!of) return Goal{"gym", n, MaxLevelOf(t, "健身房" + std::to_string(n))};
    }
    if (Contains(obj, "入口")) return Goal{"entrance", 0, MaxLevelOf(t, "入口1")};
    if (Contains(obj, "更衣室")) {
        if (!HasWardrobe(map)) return std::nullopt;
        return Goal{"wardrobe", 1, MaxLevelOf(t, "更衣室")};
    }
    for (const auto& w : LevelTaskWords(map))
        if (Contains(obj, w.word)) return Goal{"station", w.station, kTopLevel};
    return std::nullopt;
}

std::optional<Goal> MakeGoal(const TaskData& task, int map) {
    for (const auto& w : MakeTaskWords(map))
        if (Contains(task.TaskDes, w.word))
            return Goal{"station", w.station, std::numeric_limits<std::int32_t>::max()};
    return std::nullopt;
}

}  // namespace

class TaskTable : public MapTables {};

TEST_P(TaskTable, EveryOpenedIdIsATaskTheCheckerCanFinish) {
    const int maxId = ConfigManager::maxTaskID;
    ASSERT_EQ(t->TaskData.size(), static_cast<std::size_t>(maxId));
    std::map<int, int> stationBuiltAt = {{1, 0}};  // station -> id of its build task
    for (int id = 1; id <= maxId; ++id) {
        auto task = FindRow(t->TaskDataByID, id);
        ASSERT_NE(task, nullptr) << "task " << id;
        SCOPED_TRACE("task " + std::to_string(id) + " " + task->TaskName + " / " + task->TaskDes + " / " +
                     task->TaskObj);
        for (const char* w : kSkipWords)
            EXPECT_FALSE(Contains(task->TaskName, w)) << "the task list would skip it";
        EXPECT_TRUE(task->MoneyType == 1 || task->MoneyType == 2);
        EXPECT_GE(task->Reward, 1.0f);
        std::optional<Goal> goal;
        if (task->TaskType == "建造")
            goal = BuildGoal(*task, map());
        else if (task->TaskType == "升级")
            goal = LevelGoal(*task, map(), *t);
        else if (task->TaskType == "生产")
            goal = MakeGoal(*task, map());
        ASSERT_TRUE(goal.has_value()) << "the checker recognises no goal (type " << task->TaskType << ")";
        EXPECT_GE(task->TaskNum, 1);
        if (goal->what == "station" && task->TaskType == "建造") {
            EXPECT_EQ(task->TaskNum, 1);
            EXPECT_TRUE(stationBuiltAt.emplace(goal->number, id).second)
                << "station " << goal->number << " twice";
        } else if (goal->what == "lounges" || goal->what == "entrances") {
            EXPECT_LE(goal->number, goal->most);
        } else {
            EXPECT_LE(task->TaskNum, goal->most) << goal->what << " " << goal->number;
        }
        if (goal->what == "station" && task->TaskType != "建造") {
            // A level or parts goal of a station comes after the task that builds it.
            EXPECT_TRUE(stationBuiltAt.count(goal->number))
                << "station " << goal->number << " is not built yet";
        }
    }
    EXPECT_EQ(stationBuiltAt.size(), 9u) << "every station has its build task";
}

TEST_P(TaskTable, LevelGoalsOfAStationRiseInIdOrder) {
    // A goal below one already asked for would be done the moment it opens.
    std::map<std::string, std::int32_t> last;
    for (int id = 1; id <= ConfigManager::maxTaskID; ++id) {
        auto task = FindRow(t->TaskDataByID, id);
        ASSERT_NE(task, nullptr);
        if (task->TaskType != "升级" && task->TaskType != "生产") continue;
        const std::string key = task->TaskType + task->TaskObj + task->TaskDes;
        EXPECT_GT(task->TaskNum, last[key]) << "task " << id << " " << task->TaskDes;
        last[key] = task->TaskNum;
    }
}

INSTANTIATE_TEST_SUITE_P(BothMaps, TaskTable, ::testing::Values(1, 2));
