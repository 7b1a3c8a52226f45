/*
 * Checks that each tutorial step that shows the finger can find its marker. CheckGuideTargets runs
 * once per map: it gathers marker names from the scene and the home screen, reads the map's
 * TalkData rows, drops those that belong to the other map, and then adds the markers of each
 * screen the remaining steps open. GuideTargetProblems compares steps with markers purely from its
 * arguments, without touching files. Markers are kept by place, with the empty string for what is
 * always shown, and must be collected before the comparison.
 */
#include "tools/contentcheck/GuideCheck.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/reflect/EnumInfo.h"
#include "src/state/CanvasTypeK.h"
#include "src/ui/CanvasTable.h"
#include "src/ui/guide/FingerPointObj.h"

namespace contentcheck {

namespace {

// A file that cannot be opened yields an empty string, which CollectMarkers treats as nothing to
// collect.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The marker names in a content file and in the ui templates it places or names, once each.
void CollectMarkers(const std::string& resource, std::set<std::string>& names, std::set<std::string>& seen) {
    // Recording the resource before reading it ends the recursion when templates refer to each
    // other in a circle, and spares a second read of a shared one.
    if (!seen.insert(resource).second) return;
    const std::string text = ReadFile(std::string(GH_CONTENT_DIR) + "/" + resource + ".json");
    if (text.empty()) return;
    // The last argument turns exceptions off, so malformed JSON comes back as a discarded value
    // and the resource is left out.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return;
    // The stack holds pointers into `doc`, which stays valid because `doc` is not changed during
    // the walk. Nested values are visited this way; only another resource causes a recursive call.
    std::vector<const nlohmann::json*> stack{&doc};
    while (!stack.empty()) {
        const nlohmann::json& j = *stack.back();
        stack.pop_back();
        if (j.is_object()) {
            if (j.value("type", "") == "FingerPointObj" && j.contains("fields"))
                names.insert(FingerPointObj::Trimmed(j["fields"].value("fingerName", "")));
            for (const char* key : {"template", "asset"})
                if (auto it = j.find(key); it != j.end() && it->is_string()) {
                    const std::string path = it->get<std::string>();
                    if (path.rfind("ui/", 0) == 0) CollectMarkers(path, names, seen);
                }
            for (const auto& [k, v] : j.items()) stack.push_back(&v);
        } else if (j.is_array()) {
            for (const auto& v : j) stack.push_back(&v);
        }
    }
}

// Keeps only the rows whose isShowFinger cell is exactly "true". Columns are found by header name,
// so their order in the table is free.
std::vector<GuideStep> ReadSteps(int map) {
    std::vector<GuideStep> steps;
    std::ifstream in(std::string(GH_CONTENT_DIR) + "/tables/map" + std::to_string(map) + "/TalkData.tsv");
    std::string line;
    if (!std::getline(in, line)) return steps;
    std::vector<std::string> header;
    std::istringstream head(line);
    for (std::string cell; std::getline(head, cell, '\t');) header.push_back(cell);
    auto column = [&](const char* name) {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == name) return i;
        return header.size();
    };
    const std::size_t id = column("id"), finger = column("isShowFinger"), target = column("fingerPointName"),
                      screen = column("showUICanvas");
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        // Reading by getline yields no cell after a trailing tab, so a row ending in empty cells
        // comes out short. Padding to the header's width makes those cells empty strings.
        cells.resize(header.size());
        if (id >= cells.size() || cells[finger] != "true") continue;
        steps.push_back({std::atoi(cells[id].c_str()), cells[target], cells[screen]});
    }
    return steps;
}

}  // namespace

std::vector<std::string> GuideTargetProblems(int map, const std::vector<GuideStep>& steps, const MarkerPlaces& markers) {
    std::vector<std::string> problems;
    const std::string where = "tables/map" + std::to_string(map) + "/TalkData: step ";
    for (const GuideStep& s : steps) {
        // Both sides go through FingerPointObj::Trimmed, here and in CollectMarkers, so that they
        // are compared in the same form.
        const std::string wanted = FingerPointObj::Trimmed(s.fingerPointName);
        std::set<std::string> matches;
        // A step without a screen looks up the empty place twice, which does no harm because
        // `matches` is a set.
        for (const std::string& place : {std::string(), s.showUICanvas}) {
            auto it = markers.find(place);
            if (it == markers.end()) continue;
            // The step's name must contain the marker's, not the reverse. With markers "Buy" and
            // "BuyAll", the step name "BuyAll" matches both but one exactly, so it passes;
            // "BuyAll2" matches both and neither exactly, so it is reported. An empty marker name
            // would be found in any string and is ruled out.
            for (const std::string& name : it->second)
                if (!name.empty() && wanted.find(name) != std::string::npos) matches.insert(name);
        }
        const std::string shown = s.showUICanvas.empty() ? "the scene" : "the scene or the screen " + s.showUICanvas;
        if (matches.empty())
            problems.push_back(where + std::to_string(s.id) + ": no marker named \"" + wanted + "\" in " + shown);
        else if (matches.size() > 1 && !matches.count(wanted))
            problems.push_back(where + std::to_string(s.id) + ": \"" + wanted + "\" matches " +
                               std::to_string(matches.size()) + " markers in " + shown + " and none exactly");
    }
    return problems;
}

void CheckGuideTargets(Checker& c) {
    for (int map : {1, 2}) {
        MarkerPlaces markers;
        std::set<std::string> seen;
        CollectMarkers(map == 1 ? "scenes/GameScene" : "scenes/india_new", markers[""], seen);
        // The home screen goes into the same place as the scene and shares its `seen` set, so a
        // template used by both is read once.
        CollectMarkers(std::string(canvas_table::kCanvasFolder) +
                           std::string(canvas_table::CanvasName(CanvasTypeK::SHOUYE)),
                       markers[""], seen);
        // The second map plays only its own phase (from step 40); the first map every other one.
        std::vector<GuideStep> steps = ReadSteps(map);
        // The second map keeps ids 40 to 99. Id 40 is erased from the first map's steps and kept
        // on the second; id 100 is the other way round.
        std::erase_if(steps, [map](const GuideStep& s) { return (map == 2) != (s.id >= 40 && s.id < 100); });
        for (const GuideStep& s : steps) {
            // A screen already collected for an earlier step is not read again. An unknown screen
            // gets no entry, so each step that names it is reported.
            if (s.showUICanvas.empty() || markers.count(s.showUICanvas)) continue;
            const auto type = gh::EnumInfo<CanvasTypeK>::Parse(s.showUICanvas);
            // A fresh set per screen is needed: with the scene's set, a template already read
            // there would be skipped and its markers would be lacking from this screen.
            std::set<std::string> screenSeen;
            if (type)
                CollectMarkers(std::string(canvas_table::kCanvasFolder) + std::string(canvas_table::CanvasName(*type)),
                               markers[s.showUICanvas], screenSeen);
            else
                c.Problem("tables/map" + std::to_string(map) + "/TalkData",
                          "step " + std::to_string(s.id) + ": no screen named " + s.showUICanvas);
        }
        for (const std::string& p : GuideTargetProblems(map, steps, markers)) c.Problem("tutorial", p);
    }
}

}  // namespace contentcheck
