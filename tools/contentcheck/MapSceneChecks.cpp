/*
 * Holds the scene checks that do not depend on which map is loaded; the caller passes the
 * document, the scene's name for problem lines and the expected numbers or names. The functions
 * share no state and can be called in any order. They report through the Checker and go on where
 * they can, so one run shows several faults. CheckPath also hands back the path's points for the
 * caller's further checks.
 */
#include "tools/contentcheck/MapSceneChecks.h"

#include <iterator>
#include <map>
#include <utility>

namespace contentcheck {

std::string ScenePlace(std::string_view scene, const gh::SceneObject& o) {
    std::string path = o.name;
    // Each parent's name is put in front, so the walk from the object up to the root gives a path
    // that reads from the root down.
    for (gh::Transform* t = o.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return std::string(scene) + ": " + path;
}

void CheckStages(Checker& c, const Document& doc, std::string_view scene, int stations) {
    std::vector<gh::SceneObject*> levels = doc.Tagged("All_L");
    // With several tagged objects the problem is reported and the first one is still examined;
    // only an empty result ends the check.
    if (levels.size() != 1) c.Problem(scene, "want one object tagged All_L, found " + std::to_string(levels.size()));
    if (levels.empty()) return;
    gh::Transform* root = levels[0]->transform();
    if (root->childCount() < stations) c.Problem(ScenePlace(scene, *levels[0]), "fewer than nine stages");
    for (int i = 0; i < root->childCount(); ++i)
        if (root->GetChild(i)->childCount() < 2)
            c.Problem(ScenePlace(scene, *root->GetChild(i)->gameObject()), "a stage needs a second child (its line end)");
}

std::vector<gh::Transform*> CheckPath(Checker& c, const Document& doc, std::string_view scene, int wanted) {
    std::vector<gh::Transform*> path;
    std::vector<gh::SceneObject*> points = doc.Tagged("AllMovePoint");
    if (points.size() != 1)
        c.Problem(scene, "want one object tagged AllMovePoint, found " + std::to_string(points.size()));
    if (points.empty()) return path;
    gh::Transform* root = points[0]->transform();
    // Child order is path order: a point's index in the result is its place under the tagged root.
    // The list is returned even when its length is wrong.
    for (int i = 0; i < root->childCount(); ++i) path.push_back(root->GetChild(i));
    if (static_cast<int>(path.size()) != wanted)
        c.Problem(ScenePlace(scene, *points[0]),
                  std::to_string(path.size()) + " path points, want " + std::to_string(wanted));
    return path;
}

void CheckCreationOrder(Checker& c, const Document& doc, std::string_view scene, const char* setUp) {
    const char* const kOrder[] = {"GlobalData", setUp, "RecordManager"};
    // Maps each type name to its execution order and the position, counted from 1, of the first
    // object in the walk that carries it.
    std::map<std::string, std::pair<int, int>> found;
    int index = 0;
    doc.Walk([&](gh::SceneObject& o) {
        ++index;
        for (int i = 0; i < o.componentCount(); ++i)
            if (const gh::Component* comp = o.GetComponentAt(i))
                if (const gh::TypeInfo* t = c.types().TypeOf(*comp))
                    for (const char* name : kOrder)
                        if (t->name == name && !found.count(name)) found[name] = {t->order, index};
    });
    for (const char* name : kOrder)
        if (!found.count(name)) c.Problem(scene, std::string("no ") + name + " in the scene");
    // Pairs compare by execution order first and by walk position only on a tie: (-10, 50) comes
    // before (0, 3), while (0, 50) does not. Two types with equal order on one object give equal
    // pairs and are reported. A type not found was reported above and is left out here.
    for (size_t i = 0; i + 1 < std::size(kOrder); ++i)
        if (found.count(kOrder[i]) && found.count(kOrder[i + 1]) && !(found[kOrder[i]] < found[kOrder[i + 1]]))
            c.Problem(scene, std::string(kOrder[i]) + " must be created before " + kOrder[i + 1]);
}

void CheckStationClipEvents(Checker& c, const std::string& where, const gh::AnimationClip& clip, const std::string& end,
                            const std::string& pause, std::string_view body) {
    int ends = 0, pauses = 0;
    for (const gh::ClipEvent& e : clip.events) {
        if (e.fn == end) ++ends;
        if (e.fn == pause) ++pauses;
        // Both bounds are allowed: an event at 0 or exactly at the clip's length is inside.
        if (e.t < 0 || e.t > clip.length) c.Problem(where, "event " + e.fn + " lies outside the clip");
    }
    if (ends != 1) c.Problem(where, "needs exactly one " + end + " event");
    if (pauses != 1)
        c.Problem(where, "needs exactly one " + pause + " event (one worker visit per " + std::string(body) + ")");
    // Last means last in the event list, whatever the times say. A clip without events is already
    // reported by the two counts above.
    if (!clip.events.empty() && clip.events.back().fn != end) c.Problem(where, end + " is not the last event");
    if (clip.wrap != gh::WrapMode::Once) c.Problem(where, "a station clip plays once per " + std::string(body));
}

}  // namespace contentcheck
