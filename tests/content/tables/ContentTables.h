#pragma once
// Helpers of the content checks: the built table file of a map, and the words and names the game's
// code finds rows by (station names by number, building names, screen and arrow names).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/Table.h"

namespace content {

// The table file the build wrote for map 1 or 2, read with the game's reader; fails the test if it
// cannot be read.
std::shared_ptr<Table> LoadMap(int map);

// Loads the map into OxTable and ConfigManager (for the checks that use ConfigManager's look-ups).
void UseMap(int map);

// The station number a name stands for: "底盘" 1, "轮胎" 2, "车身"/"车架" 3, "引擎" 4, ... on map 1;
// on map 2 the body/frame station is 4 and the engine 3; -1 for none. The first word found wins.
int StationOfName(std::string_view name, int map);

// The short name of station n that the shop's match texts use, on both maps ("no" for none).
std::string ShortNameOfStation(int n);

// The words the task checker knows the stations by, in the order each kind of task tests them.
struct StationWord {
    std::string_view word;
    int station;  // on this map
};
std::vector<StationWord> BuildTaskWords(int map);  // no "底盘": station 1 is never built
std::vector<StationWord> LevelTaskWords(int map);
std::vector<StationWord> MakeTaskWords(int map);

// Buildings the screens and the economy look up by name on this map.
std::vector<std::string> BuildingNames(int map);
int LoungeCount(int map);
int GymCount(int map);
bool HasWardrobe(int map);

// Screen names a tutorial step may open, and the arrow places.
bool IsCanvasName(std::string_view name);
bool IsArrowName(std::string_view name);

// The text of a key in this map's texts (Chinese), or nullptr.
const LocalizationData* TextOf(const Table& t, LocalEnum key);

bool Contains(std::string_view text, std::string_view word);

// Maps the content checks run on.
class MapTables : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { t = LoadMap(GetParam()); }
    int map() const { return GetParam(); }
    std::shared_ptr<Table> t;
};

}  // namespace content
