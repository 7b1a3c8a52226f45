#include "src/state/TaskManager.h"

#include <string>

#include "engine/core/Log.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"

namespace {

struct StationWord {
    std::string_view word;
    std::int32_t map1;
    std::int32_t map2;
};

// The words tasks name stations by; the second map builds the engine before the body.
constexpr StationWord kChassis{"底盘", 1, 1};
constexpr StationWord kTyres{"轮胎", 2, 2};
constexpr StationWord kBody{"车身", 3, 4};
constexpr StationWord kEngine{"引擎", 4, 3};
constexpr StationWord kInterior{"内饰", 5, 5};
constexpr StationWord kDoors{"门窗", 6, 6};
constexpr StationWord kPaint{"涂装", 7, 7};
constexpr StationWord kQuality{"质量检查", 8, 8};
constexpr StationWord kTuning{"性能改造", 9, 9};

constexpr StationWord kBuildWords[] = {kTyres, kBody, kEngine, kInterior, kDoors, kPaint, kQuality, kTuning};
constexpr StationWord kLevelWords[] = {kChassis, kTyres,  kBody,    kEngine, kInterior,
                                       kDoors,   kPaint, kQuality, kTuning};
constexpr StationWord kMakeWords[] = {kTyres, kChassis, kBody,    kEngine, kInterior,
                                      kDoors, kPaint,   kQuality, kTuning};

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

GameDataDomain* Record() {
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveDomain) return hub->saveDomain.get();
    gh::Log::Error("TaskManager: no save record yet");
    return nullptr;
}

std::int32_t CurrentMap() {
    const GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveMultiDomain) return hub->saveMultiDomain->sceneNum;
    return hub && hub->saveDomain ? hub->saveDomain->sceneNum : 1;
}

// The station named by the first word of `words` that `text` contains; 0 when none.
template <std::size_t N>
std::int32_t StationIn(std::string_view text, const StationWord (&words)[N]) {
    const bool second = CurrentMap() == 2;
    for (const StationWord& w : words)
        if (Contains(text, w.word)) return second ? w.map2 : w.map1;
    return 0;
}

// The first of the digits `digits` that `text` contains, as a number; 0 when none.
std::int32_t FirstDigit(std::string_view text, std::string_view digits) {
    for (char d : digits)
        if (text.find(d) != std::string_view::npos) return d - '0';
    return 0;
}

// v against the target n: reached gives progress 1, else v / n.
bool Compare(float v, float n, float& sVal) {
    if (v >= n) {
        sVal = 1.0f;
        return true;
    }
    sVal = EconomyMath::Divide(v, n, 0.0f, "TaskManager: task target");
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::int32_t DigitsValue(std::string_view digits) {
    std::int64_t v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > 1000000) return 0;  // no room or entrance has such a number
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t TaskManager::NumberNextTo(std::string_view text, std::string_view word) {
    if (word.empty()) return 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        std::size_t end = at + word.size();
        std::size_t stop = end;
        while (stop < text.size() && IsDigit(text[stop])) ++stop;
        if (stop > end) return DigitsValue(text.substr(end, stop - end));
        std::size_t start = at;
        while (start > 0 && IsDigit(text[start - 1])) --start;
        if (start < at) return DigitsValue(text.substr(start, at - start));
    }
    return 0;
}

bool TaskManager::IsDone(const TaskData* task, float& sVal) {
    if (!task) return false;
    if (task->TaskType == "建造") return DealBuild(*task, sVal);
    if (task->TaskType == "升级") return DealLevelUp(*task, sVal);
    if (task->TaskType == "生产") return DealMake(*task, sVal);
    return false;
}

bool TaskManager::DealBuild(const TaskData& task, float& sVal) {
    const std::string_view des = task.TaskDes;
    if (std::int32_t station = StationIn(des, kBuildWords)) return BuildUpgradeItem(sVal, station);
    if (Contains(des, "休息室")) return BuildRest(des, sVal);
    if (Contains(des, "入口")) return BuildRuKou(des, sVal);
    return false;
}

bool TaskManager::BuildUpgradeItem(float& sVal, std::int32_t station) {
    const GameDataDomain* record = Record();
    if (!record) return false;
    const bool done = record->upgradeDict.contains(station);
    sVal = done ? 1.0f : 0.0f;
    return done;
}

bool TaskManager::BuildRest(std::string_view description, float& sVal) {
    const GameDataDomain* record = Record();
    if (!record) return false;
    const std::int32_t wanted = FirstDigit(description, "123");
    if (wanted == 0) return false;
    std::int32_t furnished = 0;
    for (const auto& [n, lounge] : record->restRoomDict)
        if (lounge.shouHJNum > 0) ++furnished;
    const bool done = furnished >= wanted;
    sVal = done ? 1.0f : 0.0f;
    return done;
}

bool TaskManager::BuildRuKou(std::string_view description, float& sVal) {
    const std::int32_t wanted = FirstDigit(description, "12345");
    if (wanted == 0) return false;
    return RuKou(wanted, sVal);
}

bool TaskManager::RuKou(std::int32_t count, float& sVal) {
    const GameDataDomain* record = Record();
    if (!record) return false;
    std::int32_t bought = 0;
    for (const ItemRukouDomain& e : record->rukouList)
        if (!e.isSHowBtnBuy) ++bought;
    return Compare(static_cast<float>(bought), static_cast<float>(count), sVal);
}

bool TaskManager::DealLevelUp(const TaskData& task, float& sVal) {
    GameDataDomain* record = Record();
    if (!record) return false;
    const std::string_view obj = task.TaskObj;
    const float target = static_cast<float>(task.TaskNum);
    const bool of = Contains(obj, "的");

    if (Contains(obj, "停车场")) {
        if (!of) return Compare(static_cast<float>(record->parkLot.lvPark), target, sVal);
        if (Contains(obj, "车流量")) return Compare(static_cast<float>(record->parkLot.lvEnter), target, sVal);
    }
    struct RoomKind {
        std::string_view word;
        const std::map<std::int32_t, RestUIDomain>* rooms;
        std::string_view missing;
    };
    const RoomKind roomKinds[] = {
        {"休息室", &record->restRoomDict, "任务-没有找见你要升级的休息室："},
        {"健身房", &record->gymRoomDict, "任务-没有找见你要升级的健身房："},
    };
    for (const RoomKind& kind : roomKinds) {
        if (!Contains(obj, kind.word)) continue;
        const std::int32_t number = NumberNextTo(task.TaskDes, kind.word);
        auto room = kind.rooms->find(number);
        if (room == kind.rooms->end()) {
            gh::Log::Error(std::string(kind.missing) + std::to_string(number));
            return false;
        }
        if (!of) return Compare(static_cast<float>(room->second.lv), target, sVal);
        if (Contains(obj, "最大队列")) return Compare(static_cast<float>(room->second.lineNum), target, sVal);
    }
    if (Contains(obj, "入口")) {
        std::int32_t number = NumberNextTo(task.TaskDes, "入口");
        if (number == 0) number = 1;  // no number: the first entrance
        const std::int64_t index = std::int64_t{number} - 1;
        if (index < 0 || index >= static_cast<std::int64_t>(record->rukouList.size())) {
            gh::Log::Error("任务-没有找见你要升级的入口：" + std::to_string(number));
            return false;
        }
        return Compare(static_cast<float>(record->rukouList[static_cast<std::size_t>(index)].lv), target, sVal);
    }
    if (Contains(obj, "更衣室")) {
        auto wardrobe = record->gysRoomDict.find(1);
        if (wardrobe == record->gysRoomDict.end()) {
            gh::Log::Error("任务-没有找见你要升级的更衣室");
            return false;
        }
        return Compare(static_cast<float>(wardrobe->second.lv), target, sVal);
    }
    if (std::int32_t station = StationIn(obj, kLevelWords)) {
        auto it = record->upgradeDict.find(station);
        if (it == record->upgradeDict.end()) return false;
        return Compare(static_cast<float>(it->second.lvPart), target, sVal);
    }
    return false;
}

bool TaskManager::DealMake(const TaskData& task, float& sVal) {
    const std::int32_t station = StationIn(task.TaskDes, kMakeWords);
    if (station == 0) return false;
    return MakeUpgradeItem(task.TaskNum, sVal, station);
}

bool TaskManager::MakeUpgradeItem(std::int32_t count, float& sVal, std::int32_t station) {
    const GameDataDomain* record = Record();
    if (!record) return false;
    auto it = record->upgradeDict.find(station);
    if (it == record->upgradeDict.end()) {
        sVal = 0.0f;
        return false;
    }
    return Compare(static_cast<float>(it->second.madeNum), static_cast<float>(count), sVal);
}
