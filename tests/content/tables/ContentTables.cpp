#include "tests/content/tables/ContentTables.h"

#include <array>

#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/data/TableBytesSource.h"

namespace content {

std::shared_ptr<Table> LoadMap(int map) {
    const std::string name = "GameTableK" + std::to_string(map);
    auto bytes = ReadTableFileFromDir(GH_RES_DIR, name);
    EXPECT_TRUE(bytes.has_value()) << "the build writes " << name << " to " << GH_RES_DIR;
    if (!bytes) return std::make_shared<Table>();
    std::string error;
    auto table = OxTable::ReadTable(*bytes, &error);
    EXPECT_NE(table, nullptr) << name << ": " << error;
    return table ? table : std::make_shared<Table>();
}

void UseMap(int map) {
    ASSERT_TRUE(OxTable::Instance().Init("GameTableK" + std::to_string(map)));
    ConfigManager::Instance().Init();
}

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

int StationOfName(std::string_view name, int map) {
    if (Contains(name, "底盘")) return 1;
    if (Contains(name, "轮胎")) return 2;
    if (Contains(name, "车身") || Contains(name, "车架")) return map == 2 ? 4 : 3;
    if (Contains(name, "引擎")) return map == 2 ? 3 : 4;
    if (Contains(name, "内饰")) return 5;
    if (Contains(name, "门窗")) return 6;
    if (Contains(name, "涂装")) return 7;
    if (Contains(name, "质量")) return 8;
    if (Contains(name, "性能")) return 9;
    return -1;
}

std::string ShortNameOfStation(int n) {
    static const std::array<const char*, 9> names = {"底盘", "轮胎", "车身", "引擎", "内饰",
                                                     "门窗", "涂装", "质量", "性能"};
    return n >= 1 && n <= 9 ? names[static_cast<std::size_t>(n - 1)] : "no";
}

namespace {
int Body(int map) {
    return map == 2 ? 4 : 3;
}
int Engine(int map) {
    return map == 2 ? 3 : 4;
}
}  // namespace

std::vector<StationWord> BuildTaskWords(int map) {
    return {{"轮胎", 2}, {"车身", Body(map)}, {"引擎", Engine(map)}, {"内饰", 5},
            {"门窗", 6}, {"涂装", 7},         {"质量检查", 8},       {"性能改造", 9}};
}

std::vector<StationWord> LevelTaskWords(int map) {
    auto words = BuildTaskWords(map);
    words.insert(words.begin(), {"底盘", 1});
    return words;
}

std::vector<StationWord> MakeTaskWords(int map) {
    auto words = BuildTaskWords(map);
    words.insert(words.begin() + 1, {"底盘", 1});  // "轮胎" is tested first
    return words;
}

int LoungeCount(int map) {
    return map == 1 ? 3 : 4;
}
int GymCount(int map) {
    return map == 1 ? 2 : 0;
}
bool HasWardrobe(int map) {
    return map == 1;
}

std::vector<std::string> BuildingNames(int map) {
    std::vector<std::string> names = {"休息室", "停车场"};
    for (int i = 1; i <= LoungeCount(map); ++i) names.push_back("休息室" + std::to_string(i));
    if (GymCount(map) > 0) names.push_back("健身房");
    for (int i = 1; i <= GymCount(map); ++i) names.push_back("健身房" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back("入口" + std::to_string(i));
    if (HasWardrobe(map)) names.push_back("更衣室");
    return names;
}

bool IsCanvasName(std::string_view name) {
    static const std::array<std::string_view, 20> names = {"SHOUYE",
                                                           "BUILD",
                                                           "TASK",
                                                           "RUKOU",
                                                           "OFFLINE",
                                                           "SETTING",
                                                           "CHANGESCENE",
                                                           "DATAGET",
                                                           "REST",
                                                           "UPGRADE",
                                                           "PARK",
                                                           "POPUP",
                                                           "RECRUIT",
                                                           "SHOP",
                                                           "Canvas_GengYiShi",
                                                           "Canvas_gym",
                                                           "Canavs_AD",
                                                           "Canvas_restMap2",
                                                           "Canvas_Privilege",
                                                           "Canvas_popupSis"};
    for (auto n : names)
        if (n == name) return true;
    return false;
}

bool IsArrowName(std::string_view name) {
    return name == "JIQI" || name == "GENGYISHI" || name == "PARKLOT" || name == "ZHAKOU";
}

const LocalizationData* TextOf(const Table& t, LocalEnum key) {
    auto row = FindRow(t.LocalizationDataBybtnKey, key);
    return row.get();
}

}  // namespace content
