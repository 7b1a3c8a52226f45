#pragma once
// The units a room screen may sell must exist in the map's scene: the registry shows the first
// object of a room kind from the start and each unit bought shows the next, so a room row's
// yinShuiJi (its maximum of units) may not pass the room's objects less one, nor the highest unit
// count the map's registry accepts (10 on the first map, 5 on the second).

#include <map>
#include <string>
#include <vector>

#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {

struct RoomUnits {
    std::string row;     // building row: "休息室1"
    int yinShuiJi = 0;   // from the map's table; -1 when the row is missing
    int objects = 0;     // children of the room's kind root in the scene; -1 when there is none
};

// Problems of one map's rooms ("tables/map1/JianZhuData: 休息室1: ...").
std::vector<std::string> RoomUnitProblems(int map, const std::vector<RoomUnits>& rooms);

// The family: both maps' tables against their scenes.
void CheckRoomUnits(Checker& c);

}  // namespace contentcheck
