/*
 * Compares the number of units each room row sells with what the map can show. For each map
 * CheckRoomUnits reads the building table, finds the scene's set-up component, and pairs every
 * room's yinShuiJi with the child count of the matching root. RoomUnitProblems then judges those
 * pairs without touching files or scenes. Both numbers use -1 for missing, which keeps a missing
 * row or root apart from a real zero.
 */
#include "tools/contentcheck/RoomUnitsCheck.h"

#include <fstream>
#include <sstream>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/IndiaEntranceManager.h"

namespace contentcheck {

namespace {

// yinShuiJi of every row of a map's building table, by name.
std::map<std::string, int> ReadYinShuiJi(int map) {
    std::map<std::string, int> rows;
    std::ifstream in(std::string(GH_CONTENT_DIR) + "/tables/map" + std::to_string(map) + "/JianZhuData.tsv");
    std::string line;
    if (!std::getline(in, line)) return rows;
    std::vector<std::string> header;
    {
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');) header.push_back(cell);
    }
    // One past the last column stands for a column not found, so a row no wider than the header
    // then fails the index test below and adds nothing.
    std::size_t name = header.size(), units = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == "buildName") name = i;
        if (header[i] == "yinShuiJi") units = i;
    }
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // A row too short to reach both columns is dropped and later shows up as "no row". If a
        // name occurs twice, the later row wins.
        if (name < cells.size() && units < cells.size()) rows[cells[name]] = std::atoi(cells[units].c_str());
    }
    return rows;
}

// An unset reference gives -1, while a root that exists but is empty gives 0; RoomUnitProblems
// words the two cases differently.
int Children(const gh::Ref<gh::Transform>& root) {
    const gh::Transform* t = root.Get();
    return t ? t->childCount() : -1;
}

// Returns the first component of the type in walk order, or null when the scene has none; once one
// is found, the rest of the walk changes nothing.
template <class SetUp>
SetUp* FindSetUp(const Document& doc) {
    SetUp* found = nullptr;
    doc.Walk([&](gh::SceneObject& o) {
        if (!found) found = o.GetComponent<SetUp>();
    });
    return found;
}

}  // namespace

std::vector<std::string> RoomUnitProblems(int map, const std::vector<RoomUnits>& rooms) {
    const std::string where = "tables/map" + std::to_string(map) + "/JianZhuData: ";
    const int accepted = map == 1 ? 10 : 5;
    std::vector<std::string> problems;
    for (const RoomUnits& r : rooms) {
        // Missing data ends the work on this room, since comparing a -1 with the limits would mean
        // nothing.
        if (r.yinShuiJi < 0) {
            problems.push_back(where + r.row + ": no row");
            continue;
        }
        if (r.objects < 0) {
            problems.push_back(where + r.row + ": the scene has no objects for this room");
            continue;
        }
        // The first object is shown from the start and is not for sale: 6 objects leave 5 units.
        // An empty root is held at 0 instead of -1.
        const int room = std::max(r.objects - 1, 0);
        if (r.yinShuiJi > room)
            problems.push_back(where + r.row + ": yinShuiJi " + std::to_string(r.yinShuiJi) + " passes the " +
                               std::to_string(room) + " units the scene can still show");
        // Tested apart from the scene's limit, so one row can give two problems: on the second
        // map, 6 objects and a yinShuiJi of 7 pass both the 5 units left and the 5 accepted.
        if (r.yinShuiJi > accepted)
            problems.push_back(where + r.row + ": yinShuiJi " + std::to_string(r.yinShuiJi) + " passes the " +
                               std::to_string(accepted) + " units the map's registry accepts");
    }
    return problems;
}

void CheckRoomUnits(Checker& c) {
    // Turns a name absent from the table into the -1 that RoomUnitProblems reports as "no row".
    auto row = [](const std::map<std::string, int>& rows, const std::string& name) {
        auto it = rows.find(name);
        return it == rows.end() ? -1 : it->second;
    };
    if (const Document* doc = c.Scene("GameScene")) {
        const std::map<std::string, int> rows = ReadYinShuiJi(1);
        if (EntranceManager* m = FindSetUp<EntranceManager>(*doc)) {
            // Each entry ties a table row to its scene root by hand; a new room needs a line here
            // or it goes unchecked.
            const std::vector<RoomUnits> rooms = {
                {"休息室1", row(rows, "休息室1"), Children(m->LoungeFirst)},
                {"休息室2", row(rows, "休息室2"), Children(m->LoungeSecond)},
                {"休息室3", row(rows, "休息室3"), Children(m->LoungeThird)},
                {"健身房1", row(rows, "健身房1"), Children(m->FitnessRoomFirst)},
                {"健身房2", row(rows, "健身房2"), Children(m->FitnessRoomSecond)},
            };
            // Splits the line at its first ": ", so "tables/map1/JianZhuData: 休息室1: no row"
            // becomes the place "tables/map1/JianZhuData" and the text "休息室1: no row". The prefix
            // built in RoomUnitProblems must keep that separator.
            for (const std::string& p : RoomUnitProblems(1, rooms)) c.Problem(p.substr(0, p.find(": ")), p.substr(p.find(": ") + 2));
        }
    }
    if (const Document* doc = c.Scene("india_new")) {
        const std::map<std::string, int> rows = ReadYinShuiJi(2);
        if (IndiaEntranceManager* m = FindSetUp<IndiaEntranceManager>(*doc)) {
            const std::vector<RoomUnits> rooms = {
                {"休息室1", row(rows, "休息室1"), Children(m->IndiaLoungeFirstList)},
                {"休息室2", row(rows, "休息室2"), Children(m->IndiaLoungeSecondList)},
                {"休息室3", row(rows, "休息室3"), Children(m->IndiaLoungeThirdList)},
                {"休息室4", row(rows, "休息室4"), Children(m->IndiaLoungeFourthList)},
            };
            for (const std::string& p : RoomUnitProblems(2, rooms)) c.Problem(p.substr(0, p.find(": ")), p.substr(p.find(": ") + 2));
        }
    }
}

}  // namespace contentcheck
