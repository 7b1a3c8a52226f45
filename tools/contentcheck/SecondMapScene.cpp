// Checks of the second map's scene ("india_new"), its tuk-tuk body template and its station clips:
// what the second map's registry, stations and line find by name, tag, path or list, and the
// limits of this map (a 22-point path, at most five boxes a lounge, no wardrobe and no gym).
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/world/World.h"
#include "src/agents/routes/TargetQueue.h"
#include "src/factory/IndiaEntranceManager.h"
#include "src/factory/stations/MachineRelation.h"
#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/MapSceneChecks.h"

namespace contentcheck {
namespace {

constexpr const char* kScene = "india_new";
constexpr const char* kBody = "Prefab2/India_Prefab";
constexpr int kStations = 9;
constexpr int kLines = 4;
constexpr int kPathPoints = 22;       // the body sells after index 21
// Counts the parts without the bare body, so the template is expected to have kBodyParts + 1
// children.
constexpr int kBodyParts = 9;         // a bare body and nine parts
constexpr int kMaxLoungeBoxes = 5;
constexpr int kLongestLoungeLine = 10;    // a lounge row opens with 5 places and sells 5 more
constexpr int kLongestEntranceLine = 20;  // the top entrance levels let 20 workers queue, as on the first map
constexpr int kCarParkSpaces = 10 * 6;     // ten car-park levels of six spaces, as on the first map
// The greatest distance a slot's trigger point may have from the nearest stretch of the path;
// exactly this distance still passes.
constexpr float kTriggerSlack = 0.6f;

// Indexed by station number less one, so the order must follow the stations. The spelling is
// irregular and has to match the clip names exactly.
const char* const kClipNames[kStations] = {
    "india_MachineFinal_1",       "India_MachineFinal2", "india_Machine3_Final_Change",
    "india_Machine4_Final_Change", "india_Machine5_Change_Final", "india_Machine6_Final",
    "india_Machine7_Final",       "india_Machine8_Final", "india_Machine9_Final"};

// Names looked up in the scene itself. CheckSetUp tests the references held by the set-up
// component separately, so a root can pass one check and fail the other.
const char* const kLoungeRoots[] = {"IndiaLoungeFirst",     "IndiaLoungeSecond",     "IndiaLoungeThird",
                                    "IndiaLoungeFourth",    "IndiaFirstLoungePlus",  "IndiaSecondLoungePlus",
                                    "IndiaThirdLoungePlus", "IndiaFourthLoungePlus"};

// Station parts the clip events show and hide, by path from the slot object.
const std::map<int, std::vector<std::string>> kSlotParts = {
    {2, {"G", "Bone008/India_Prefab", "Bone008/India_Prefab(1)"}},
    {3, {"G", "Bone026/Bone020"}},
    {4, {"Bone028/Car_Prefab1"}},
    {5, {"Bone033", "G_01", "G_02"}},
    {6, {"Bone058", "G_01", "G_02"}},
    {7, {"FX/penqi", "FX/penqi (1)"}},
};

// Components of the first map's rooms that have no place on this map.
const char* const kFirstMapOnly[] = {"WardrobeBase",      "WardrobeDoorAnim",      "ActionAnimWardrobe",
                                     "ActionWardrobeDoor", "FitnessRoomAnim",      "ActionAnimFitnessroom",
                                     "MachineProperties", "EntranceManager"};

// Projects p onto the line through a and b and limits the result to the segment. With a = (0,0,0),
// b = (10,0,0) and p = (4,0,0.5), t is 40 / 100 = 0.4 and the distance 0.5. For p = (12,0,0), t is
// 1.2, is cut to 1, and the distance is 2, measured from b.
float DistanceToSegment(gh::Vec3 p, gh::Vec3 a, gh::Vec3 b) {
    gh::Vec3 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    // Two path points at the same position give a length of zero; t = 0 then avoids the division
    // and measures the distance to that point.
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    gh::Vec3 d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

std::string Where(const gh::SceneObject& o) { return ScenePlace(kScene, o); }

// Tests one clip in two ways: against the slot's objects together with the two station types, and
// against the event rules for a station clip.
void CheckStationClip(Checker& c, const gh::SceneObject& slot, int station, const gh::AnimationClip& clip) {
    const std::string where = Where(slot) + " clip " + clip.name;
    const gh::TypeInfo* base = c.types().Find("IndiaMachineBase");
    // The type name is built from the station number: station 3 needs "IndiaMachine3_", with the
    // trailing underscore.
    const gh::TypeInfo* script = c.types().Find("IndiaMachine" + std::to_string(station) + "_");
    if (!base || !script) {
        c.Problem(where, "the second map's station types are not registered");
        return;
    }
    // The station types are handed over separately from the slot, so that the clip check takes
    // them into account alongside what the slot carries.
    const gh::TypeInfo* added[] = {base, script};
    for (const std::string& p : gh::CheckClipOn(clip, slot, c.types(), added)) c.Problem(where, p);
    CheckStationClipEvents(c, where, clip, "End", "PauseMachineAnim", "body");
}

// Walks the stations by tag and checks each slot on its own, then the set of ids as a whole. The
// path must be in order, since neighbouring points are taken as its segments.
void CheckSlots(Checker& c, const Document& doc, const std::vector<gh::Transform*>& path) {
    // Both sets live across all stations, so a name or id repeated in another station's slot is
    // caught as well.
    std::set<std::string> names;
    std::set<int> ids;
    for (int k = 1; k <= kStations; ++k) {
        const std::string tag = "machine" + std::to_string(k);
        std::vector<gh::SceneObject*> slots = doc.Tagged(tag);
        if (slots.size() != kLines)
            c.Problem(kScene, tag + ": " + std::to_string(slots.size()) + " slots, want " + std::to_string(kLines));
        for (gh::SceneObject* s : slots) {
            const std::string where = Where(*s);
            if (!names.insert(s->name).second) c.Problem(where, "slot name used twice");
            auto* r = s->GetComponent<MachineRelation>();
            // Slot ids start at 9 and run in fours: station 1 has 9 to 12, station 2 has 13 to 16
            // and station 9 has 41 to 44.
            const int first = 9 + 4 * (k - 1);
            if (!r) {
                c.Problem(where, "a slot needs its MachineRelation");
            } else {
                const int id = static_cast<int>(r->DetailOfIndiaMachine);
                if (id < first || id > first + 3) c.Problem(where, "slot id does not belong to station " + std::to_string(k));
                if (!ids.insert(id).second) c.Problem(where, "slot id used twice");
            }
            gh::Transform* t = s->transform();
            if (t->childCount() < 2) {
                c.Problem(where, "a slot needs its trigger point (child 0) and its effect (child 1)");
                // The later steps read child 0 and child 1, so a slot with fewer children is left
                // here and its parts and clip are not examined.
                continue;
            }
            for (int i = 0; i < 2; ++i)
                if (!t->GetChild(i)->gameObject()->GetComponent<gh::ParticleSystem>())
                    c.Problem(where, "child " + std::to_string(i) + " carries no particle system");
            const gh::Vec3 trig = t->GetChild(0)->position();
            // Starts far above any sensible distance. When the path has fewer than two points the
            // loop does not run and the slot is reported as off the path.
            float best = 1e9f;
            for (size_t i = 0; i + 1 < path.size(); ++i)
                best = std::fmin(best, DistanceToSegment(trig, path[i]->position(), path[i + 1]->position()));
            if (best > kTriggerSlack) c.Problem(where, "trigger point " + std::to_string(best) + " away from the path");
            // Stations 1, 8 and 9 have no entry in kSlotParts and get an empty list; the count
            // comes first because at() throws on a missing key.
            for (const std::string& part : kSlotParts.count(k) ? kSlotParts.at(k) : std::vector<std::string>{})
                if (!t->Find(part)) c.Problem(where, "missing station part \"" + part + "\"");
            auto* player = s->GetComponent<gh::ClipPlayer>();
            // The clip is fetched by its name, since the default clip must be empty; a missing
            // player and a missing clip give the same problem.
            const gh::AnimationClip* clip = player ? player->GetClip(kClipNames[k - 1]) : nullptr;
            if (!clip) {
                c.Problem(where, std::string("no clip player with the clip ") + kClipNames[k - 1]);
                continue;
            }
            if (player->clip) c.Problem(where, "a station clip must not play on its own (no default clip)");
            CheckStationClip(c, *s, k, *clip);
        }
    }
    // Counts distinct ids, so a slot without its relation or with a repeated id lowers the number
    // even when every station has four slots.
    if (ids.size() != kStations * kLines) c.Problem(kScene, std::to_string(ids.size()) + " slot ids, want 36");
}

// Checks the lists held by the map's set-up component against the scene. The path comes from
// CheckPath, and the levels' point lists, read one after another, must reproduce it exactly.
void CheckSetUp(Checker& c, const Document& doc, const std::vector<gh::Transform*>& path) {
    std::vector<IndiaEntranceManager*> found;
    doc.Walk([&](gh::SceneObject& o) {
        if (auto* m = o.GetComponent<IndiaEntranceManager>()) found.push_back(m);
    });
    // With none there is nothing to examine, and with several it is unclear which one to judge, so
    // both cases end the check.
    if (found.size() != 1) {
        c.Problem(kScene, "want one IndiaEntranceManager, found " + std::to_string(found.size()));
        return;
    }
    IndiaEntranceManager& m = *found[0];
    // Runs on across the levels without being reset: if level 1 opens points 0 to 2, level 2 must
    // begin with point 3.
    size_t next = 0;
    for (int k = 1; k <= kStations; ++k) {
        const TransformList* list = m.LevelPoints(k);
        if (!list || list->empty()) c.Problem(kScene, "Level" + std::to_string(k) + "Points is empty");
        if (!list) continue;
        for (const auto& t : *list) {
            if (next >= path.size() || t.Get() != path[next]) {
                c.Problem(kScene, "Level" + std::to_string(k) + "Points does not continue the path in order");
                // After one wrong point all later ones would be out of step too, so a single
                // problem is reported. This leaves the whole function, and the tests of the line
                // ends, slots and kind roots below do not run.
                return;
            }
            ++next;
        }
    }
    // Catches lists that follow the path correctly but stop early, leaving its last points in no
    // level.
    if (next != path.size()) c.Problem(kScene, "path points that no level opens");
    if (m.allIndiaLevelEndEffect.size() != kStations || m.allIndiaLevelEndSound.size() != kStations)
        c.Problem(kScene, "want a line end and a line-end sound point per level");
    if (m.allIndiaMachine.size() != kStations * kLines) c.Problem(kScene, "allIndiaMachine wants 36 slots");
    for (size_t i = 0; i < m.allIndiaMachine.size(); ++i) {
        gh::Transform* t = m.allIndiaMachine[i].Get();
        auto* r = t ? t->gameObject()->GetComponent<MachineRelation>() : nullptr;
        // The list must be in id order, index 0 holding id 9 and index 35 holding id 44. Index 5
        // must hold id 14, and its problem names slot 2_2 (5 / 4 + 1 and 5 % 4 + 1). An unset
        // reference fails the same way.
        if (!r || static_cast<int>(r->DetailOfIndiaMachine) != static_cast<int>(9 + i))
            c.Problem(kScene, "allIndiaMachine[" + std::to_string(i) + "] is not slot " + std::to_string(i / kLines + 1) +
                                  "_" + std::to_string(i % kLines + 1));
    }
    // The order matters: the first three are the park and entrance roots, and from index 3 on come
    // the lounges, which alone are held to kMaxLoungeBoxes. The position also gives the number in
    // the problem line, counted from 1.
    const gh::Ref<gh::Transform>* roots[] = {
        &m.ParkAreaTree,         &m.ParkAreaParking,      &m.EntranceProps,         &m.IndiaLoungeFirstList,
        &m.IndiaLoungeSecondList, &m.IndiaLoungeThirdList, &m.IndiaLoungeFourthList, &m.IndiaFirstLoungePlus,
        &m.IndiaSecondLoungePlus, &m.IndiaThirdLoungePlus, &m.IndiaFourthLoungePlus};
    for (size_t i = 0; i < std::size(roots); ++i) {
        gh::Transform* root = roots[i]->Get();
        if (!root) {
            c.Problem(kScene, "IndiaEntranceManager misses kind root " + std::to_string(i + 1) + " of 11");
            continue;
        }
        if (root->childCount() == 0) c.Problem(Where(*root->gameObject()), "a kind root without objects");
        if (i >= 3 && root->childCount() > kMaxLoungeBoxes)
            c.Problem(Where(*root->gameObject()), "more than five boxes in a lounge");
    }
}


}  // namespace

// Runs the shared scene checks, then the ones particular to this map, and last the body template.
// The path is read first because both the slots and the set-up are measured against it; a path of
// the wrong length is reported but still passed on.
void CheckSecondMapScene(Checker& c) {
    const Document* doc = c.Scene(kScene);
    if (!doc) return;

    CheckStages(c, *doc, kScene, kStations);
    std::vector<gh::Transform*> path = CheckPath(c, *doc, kScene, kPathPoints);
    if (doc->Tagged("IndiaCarList").size() != 1) c.Problem(kScene, "want one object tagged IndiaCarList");

    CheckSlots(c, *doc, path);
    CheckSetUp(c, *doc, path);
    CheckCreationOrder(c, *doc, kScene, "IndiaEntranceManager");

    for (const char* root : kLoungeRoots)
        if (!doc->Named(root)) c.Problem(kScene, std::string("missing kind root ") + root);
    // Set during the walk and judged after it, as the absence of a component is known only once
    // every object has been seen.
    bool truck = false, maker = false;
    doc->Walk([&](gh::SceneObject& o) {
        for (int i = 0; i < o.componentCount(); ++i) {
            const gh::Component* comp = o.GetComponentAt(i);
            // A component may be null or of a type the registry does not know; either is passed
            // over, since there is no name to compare.
            const gh::TypeInfo* t = comp ? c.types().TypeOf(*comp) : nullptr;
            if (!t) continue;
            truck = truck || t->name == "TruckAnim";
            maker = maker || t->name == "CarPartCreate";
            // Type names are compared exactly, so a type derived from a banned one is not caught
            // unless it is listed itself.
            for (const char* banned : kFirstMapOnly)
                if (t->name == banned) c.Problem(Where(o), std::string("a ") + banned + " has no place on the second map");
        }
        if (auto* q = o.GetComponent<TargetQueue>()) {
            // The limit may equal the number of places but not exceed it. This holds for every
            // queue, while the two tests below depend on the queue's ID.
            if (q->LimitCount > q->MaxQueuePosCount) c.Problem(Where(o), "queue limit beyond its places");
            if (q->ID >= 101 && q->ID <= 104 && q->MaxQueuePosCount < kLongestLoungeLine)
                c.Problem(Where(o), "a lounge line needs places for " + std::to_string(kLongestLoungeLine));
            // IDs 301 to 305 are the entrance lines, as 101 to 104 above are the lounge lines.
            // Only the places are compared with the longest line, not the current limit.
            if (q->ID >= 301 && q->ID <= 305 && q->MaxQueuePosCount < kLongestEntranceLine)
                c.Problem(Where(o), "an entrance line needs places for " + std::to_string(kLongestEntranceLine));
        }
    });
    // Room for every car-park space the tables sell.
    if (gh::SceneObject* park = doc->Named("ParkPD")) {
        int spaces = 0;
        // A document with the group as its only root confines the walk to it, so places elsewhere
        // in the scene are not counted.
        Document d;
        d.roots = {park};
        d.Walk([&](gh::SceneObject& o) {
            if (o.GetComponent<TargetBase>()) ++spaces;
        });
        // At least 10 * 6 = 60 places are wanted; more are accepted.
        if (spaces < kCarParkSpaces)
            c.Problem(kScene, "ParkPD holds " + std::to_string(spaces) + " places, want " + std::to_string(kCarParkSpaces));
    } else {
        c.Problem(kScene, "no route group ParkPD");
    }
    if (!truck) c.Problem(kScene, "no TruckAnim (the delivery truck)");
    if (!maker) c.Problem(kScene, "no CarPartCreate (the body maker)");

    if (gh::SceneObject* body = c.Template(kBody)) {
        gh::Transform* t = body->transform();
        // Found by registered type name among the components of the template's root, so an
        // AssemblyMove on a child does not count.
        bool mover = false;
        for (int i = 0; i < body->componentCount(); ++i)
            if (const gh::Component* comp = body->GetComponentAt(i))
                if (const gh::TypeInfo* ti = c.types().TypeOf(*comp)) mover = mover || ti->name == "AssemblyMove";
        if (!mover) c.Problem(kBody, "the body needs its AssemblyMove");
        if (t->childCount() != kBodyParts + 1) c.Problem(kBody, "want a bare body and nine parts (ten children)");
        // Runs over the children that are really there, so a template with the wrong number still
        // has each of its parts checked.
        for (int i = 0; i < t->childCount(); ++i) {
            gh::SceneObject* part = t->GetChild(i)->gameObject();
            if (!part->GetComponent<gh::MeshRenderer>())
                c.Problem(kBody, "part " + std::to_string(i) + " has no mesh renderer");
            // Child 0 is the bare body and must be switched on by its own flag, and every other
            // child off; a part left on in the template would show on a body before its station.
            if (part->activeSelf() != (i == 0))
                c.Problem(kBody, "a fresh body shows part 0 only (part " + std::to_string(i) + ")");
        }
    }
}

}  // namespace contentcheck
