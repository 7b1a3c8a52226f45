// The content check of room units against the scene's objects, on made-up rooms and on the game's
// own tables and scenes.
#include <gtest/gtest.h>

#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/RoomUnitsCheck.h"

namespace ui_test {
namespace {

// Checks that the number of units a room may sell does not pass what the scene's objects or the
// map's registry can take, first on invented rooms with the exact problem text and then on the
// real tables.
TEST(RoomUnitsCheck, UnitsMustFitTheSceneAndTheRegistry) {
    struct Case {
        int map;
        // The fields are row name, yinShuiJi and object count. One object is already visible, so
        // 10 objects allow 9 units: 9 passes and 10 is reported. With 20 objects the registry's
        // limit of 10 stops 11 first. A -1 means that the row or the objects are absent.
        contentcheck::RoomUnits room;
        std::string problem;  // empty: none
    };
    const Case cases[] = {
        {1, {"休息室1", 9, 10}, ""},
        {1, {"休息室1", 10, 10}, "tables/map1/JianZhuData: 休息室1: yinShuiJi 10 passes the 9 units the scene can still show"},
        {1, {"健身房1", 11, 20}, "tables/map1/JianZhuData: 健身房1: yinShuiJi 11 passes the 10 units the map's registry accepts"},
        {2, {"休息室4", 4, 5}, ""},
        {2, {"休息室4", 6, 9}, "tables/map2/JianZhuData: 休息室4: yinShuiJi 6 passes the 5 units the map's registry accepts"},
        {2, {"休息室2", -1, 5}, "tables/map2/JianZhuData: 休息室2: no row"},
        {2, {"休息室3", 4, -1}, "tables/map2/JianZhuData: 休息室3: the scene has no objects for this room"},
    };
    for (const Case& c : cases) {
        // Each room is checked alone, so its result cannot be mixed with another room's problem.
        std::vector<std::string> problems = contentcheck::RoomUnitProblems(c.map, {c.room});
        if (c.problem.empty())
            EXPECT_TRUE(problems.empty()) << c.room.row;
        else
            EXPECT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

TEST(RoomUnitsCheck, TheGamesRoomsFitTheirScenes) {
    contentcheck::Checker checker;
    contentcheck::CheckRoomUnits(checker);
    // Adds one failure per problem, so a single run lists them all.
    for (const std::string& p : checker.problems()) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace ui_test
