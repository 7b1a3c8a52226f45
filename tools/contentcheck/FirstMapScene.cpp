// Checks of the first map's scene ("GameScene"), its car body template and its station clips:
// what the registry, the stations and the car line find by name, tag, path or list.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/data/Resources.h"
#include "engine/world/World.h"
#include "src/factory/EntranceManager.h"
#include "src/factory/stations/MachineProperties.h"
#include "tools/contentcheck/ContentCheck.h"
#include "tools/contentcheck/MapSceneChecks.h"

namespace contentcheck {
namespace {

constexpr const char* kScene = "GameScene";
constexpr int kStations = 9;
constexpr int kLines = 4;
constexpr int kPathPoints = 33;       // the car body sells after index 32
constexpr float kArrival = 1.2f;      // a car body hands over within this distance of a trigger
constexpr float kTriggerSlack = 0.6f;  // a trigger lies this close to the path, so no car misses it

const char* const kClipNames[kStations] = {"jiqi_01Change_1", "jiqi_02_1", "jiqi_03_1", "jiqi_04_1", "jiqi_05_1",
                                           "jiqi_06_1",       "jiqi_07_1", "jiqi_08_1", "jiqi_09_1"};

// The kind roots of the scene set-up, each a direct child list the registry reveals or hides.
const char* const kKindRoots[] = {
    "WardrobeRoot",     "Entrance",         "LoungeFirst",      "LoungeSecond",      "LoungeThird",
    "ParkArea",         "ParkOpenArea",     "firstFPlus",       "secondFPlus",       "firstLoungePlus",
    "secondLoungePlus", "thirdLoungePlus",  "FitnessRoomFirst", "FitnessRoomSecond",
};

// Station parts the clip events show and hide, by path from the slot object.
const std::map<int, std::vector<std::string>> kSlotParts = {
    {2, {"G", "Bone008/Car_Prefab1", "Bone008/Car_Prefab1 (1)"}},
    {3, {"Bone028/Car_Prefab1"}},
    {4, {"G", "Bone026/Bone020"}},
    {5, {"Bone033", "G_01"}},
    {6, {"Bone058", "G_01"}},
    {7, {"Bone088/penqi", "Bone089/penqi"}},
};

// The operations a station's clip may call, with the argument each takes, for when the
// station components are not registered with the type registry.
using gh::ArgKind;
// Operations accepted at every station. CheckStationClip looks here first, then in the station's
// own table, then in kCommonOps.
const std::map<std::string, ArgKind> kBaseOps = {
    {"PauseAnim_M", ArgKind::None},     {"SoundFirstPush", ArgKind::None}, {"SoundFirstPress", ArgKind::None},
    {"SoundSeventhPaint", ArgKind::None}, {"SoundElse", ArgKind::None},    {"EffectController", ArgKind::None},
    {"End_M", ArgKind::None},
};
// Accepted from station 2 on: a CarMoveX_M event in a station 1 clip is reported as unknown, while
// in a station 2 clip it passes if its argument is a float.
const std::map<std::string, ArgKind> kCommonOps = {
    {"SetParents_M", ArgKind::Object}, {"CarMoveX_M", ArgKind::Float}, {"CarMoveY_M", ArgKind::Float}};
// Keyed by station number from 1. Stations 8 and 9 keep empty entries because the lookup uses
// at(), which throws on a missing key.
const std::map<int, std::map<std::string, ArgKind>> kStationOps = {
    {1, {{"CarMove_M", ArgKind::Float}, {"ShuaQi_M", ArgKind::Asset}, {"ShowOtherParts_M", ArgKind::None}}},
    {2, {{"CarMoveX_tmp", ArgKind::Float}, {"ShowOrHideTime1", ArgKind::None}, {"ShowOrHideTime2", ArgKind::None},
         {"ShowOrHideTime3", ArgKind::None}, {"ShowOrHideTime4", ArgKind::None}}},
    {3, {{"ShowOrHideTest1", ArgKind::None}, {"ShowOrHideTest2", ArgKind::None}, {"ShowOrHide_M", ArgKind::None},
         {"CheGaiZiMove_M", ArgKind::Float}}},
    {4, {{"ShowOrHideTmp", ArgKind::None}, {"ShowOrHide_M", ArgKind::None}}},
    {5, {{"ShowOrHide_M", ArgKind::None}, {"ShowOrHidetmp", ArgKind::None}, {"ShowOrHidetmp2", ArgKind::None}}},
    {6, {{"ShowOrHide_M", ArgKind::None}, {"ShowOrHidetmp", ArgKind::None}, {"ShowOrHidetmp2", ArgKind::None}}},
    {7, {{"RenderPart", ArgKind::None}, {"ChangeParticleColor", ArgKind::None}, {"ChangeColor", ArgKind::None}}},
    {8, {}},
    {9, {}},
};

// Projects p onto the line through a and b, clamps the result to the segment and measures from
// there. With a = (0,0,0) and b = (10,0,0), p = (4,0,3) gives t = 0.4 and distance 3, while p =
// (13,4,0) gives t = 1.3, clamped to 1, and distance 5 from b. When a and b coincide, t is 0,
// which avoids a division by zero and yields the distance to a.
float DistanceToSegment(gh::Vec3 p, gh::Vec3 a, gh::Vec3 b) {
    gh::Vec3 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    gh::Vec3 q = a + ab * t;
    gh::Vec3 d = p - q;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

std::string Where(const gh::SceneObject& o) { return ScenePlace(kScene, o); }

// Station clip events: names and argument kinds of the operations they call, the end event,
// object arguments and curve paths under the slot.
void CheckStationClip(Checker& c, const gh::SceneObject& slot, int station, const gh::AnimationClip& clip) {
    const std::string where = Where(slot) + " clip " + clip.name;
    const gh::TypeRegistry& types = c.types();
    const gh::TypeInfo* base = types.Find("Machine" + std::to_string(station));
    const gh::TypeInfo* script = types.Find("Machine" + std::to_string(station) + "_");
    // Both component types must be registered for the reflection check; if either is absent, the
    // hand-written tables decide instead. The asset check and the shared event check after this
    // branch run in both cases.
    if (base && script) {
        const gh::TypeInfo* added[] = {base, script};
        for (const std::string& p : gh::CheckClipOn(clip, slot, types, added)) c.Problem(where, p);
    } else {
        for (const gh::ClipEvent& e : clip.events) {
            auto find = [&](const std::map<std::string, ArgKind>& ops) -> const ArgKind* {
                auto it = ops.find(e.fn);
                return it == ops.end() ? nullptr : &it->second;
            };
            const ArgKind* kind = find(kBaseOps);
            if (!kind) kind = find(kStationOps.at(station));
            // The order matters only until a match is found: a name in an earlier table hides the
            // same name in a later one.
            if (!kind && station >= 2) kind = find(kCommonOps);
            if (!kind) {
                c.Problem(where, "event " + e.fn + " names no operation of station " + std::to_string(station));
                // The checks below read the expected kind, so an unknown operation ends the work
                // on this event.
                continue;
            }
            if (*kind != e.arg) c.Problem(where, "event " + e.fn + " passes the wrong kind of argument");
            // Object arguments are paths searched from the slot, not from the scene root, so the
            // same clip can serve each slot of a station.
            if (e.arg == ArgKind::Object && !slot.transform()->Find(e.text))
                c.Problem(where, "event " + e.fn + " names the missing object \"" + e.text + "\"");
        }
        // A curve with an empty path needs no lookup below the slot and is passed over.
        for (const gh::ClipCurve& curve : clip.curves)
            if (!curve.path.empty() && !slot.transform()->Find(curve.path))
                c.Problem(where, "curve on the missing object \"" + curve.path + "\"");
    }
    for (const gh::ClipEvent& e : clip.events)
        if (e.arg == gh::ArgKind::Asset && !gh::Resources::Of(c.engine()).Exists(e.text))
            c.Problem(where, "event " + e.fn + " names the missing asset \"" + e.text + "\"");
    CheckStationClipEvents(c, where, clip, "End_M", "PauseAnim_M", "car");
}

// Goes through the stations by tag and checks each slot's name, children, distance to the car
// path, parts and clip. A slot that lacks something a later step reads is reported and left, so
// one broken slot does not stop the others from being checked.
void CheckSlots(Checker& c, const Document& doc, const std::vector<gh::Transform*>& path) {
    // Shared by all stations, so a name must be unique across the whole scene and not just within
    // one tag.
    std::set<std::string> names;
    int total = 0;
    for (int k = 1; k <= kStations; ++k) {
        const std::string tag = "machine" + std::to_string(k);
        std::vector<gh::SceneObject*> slots = doc.Tagged(tag);
        total += static_cast<int>(slots.size());
        if (slots.size() != kLines)
            c.Problem(kScene, tag + ": " + std::to_string(slots.size()) + " slots, want " + std::to_string(kLines));
        for (gh::SceneObject* s : slots) {
            const std::string where = Where(*s);
            if (!names.insert(s->name).second) c.Problem(where, "slot name used twice");
            gh::Transform* t = s->transform();
            if (t->childCount() < 2) {
                c.Problem(where, "a slot needs its trigger point (child 0) and its effect (child 1)");
                // Child 0 is read below for its position, so a slot with too few children cannot
                // go further.
                continue;
            }
            for (int i = 0; i < 2; ++i)
                if (!t->GetChild(i)->gameObject()->GetComponent<gh::ParticleSystem>())
                    c.Problem(where, "child " + std::to_string(i) + " carries no particle system");
            // the trigger point must lie on the car path, so that a passing car comes within reach
            gh::Vec3 trig = t->GetChild(0)->position();
            // Starts far above any real distance. A path with fewer than two points has no
            // segment, so the value stays and each slot's trigger point is reported.
            float best = 1e9f;
            // Written as i + 1 < size, not i < size - 1, because the size is unsigned and an empty
            // path would wrap round to a huge bound.
            for (size_t i = 0; i + 1 < path.size(); ++i)
                best = std::fmin(best, DistanceToSegment(trig, path[i]->position(), path[i + 1]->position()));
            // The limit is the slack, which is tighter than the reach that the message prints: a
            // trigger point 0.8 from the path is reported although 0.8 is within 1.2.
            if (best > kTriggerSlack)
                c.Problem(where, "trigger point " + std::to_string(best) + " away from the car path (reach " +
                                     std::to_string(kArrival) + ")");
            // Stations without an entry, which are 1, 8 and 9, get an empty list and so have no
            // parts to look for.
            for (const std::string& part : kSlotParts.count(k) ? kSlotParts.at(k) : std::vector<std::string>{})
                if (!t->Find(part)) c.Problem(where, "missing station part \"" + part + "\"");
            // A nozzle that is missing altogether was already reported by the part check above, so
            // here only one that exists without a particle system counts.
            if (k == 7)
                for (const char* nozzle : {"Bone088/penqi", "Bone089/penqi"})
                    if (gh::Transform* n = t->Find(nozzle); n && !n->gameObject()->GetComponent<gh::ParticleSystem>())
                        c.Problem(where, std::string(nozzle) + " carries no particle system");
            auto* player = s->GetComponent<gh::ClipPlayer>();
            // The clip names are indexed from 0 and the stations from 1, so station 3 takes
            // kClipNames[2], "jiqi_03_1". A slot without a player and a player without that clip
            // lead to the same report.
            const gh::AnimationClip* clip = player ? player->GetClip(kClipNames[k - 1]) : nullptr;
            if (!clip) {
                c.Problem(where, std::string("no clip player with the clip ") + kClipNames[k - 1]);
                continue;
            }
            if (player->clip) c.Problem(where, "a station clip must not play on its own (no default clip)");
            CheckStationClip(c, *s, k, *clip);
        }
    }
    if (total != kStations * kLines) c.Problem(kScene, std::to_string(total) + " station slots, want 36");
}

// Slot ids against tags: station k's slots carry Machine{k}_1..4 once each.
void CheckSlotIds(Checker& c, const Document& doc) {
    // Kept across stations, so an id may occur once in the whole scene.
    std::set<int> seen;
    for (int k = 1; k <= kStations; ++k)
        for (gh::SceneObject* s : doc.Tagged("machine" + std::to_string(k))) {
            auto* p = s->GetComponent<MachineProperties>();
            if (!p) {
                c.Problem(Where(*s), "a slot needs its MachineProperties");
                continue;
            }
            const int id = static_cast<int>(p->DetailMachineType);
            // Ids run on from 9 in blocks of four, one block per station: station 1 has 9 to 12,
            // station 3 has 17 to 20 and station 9 has 41 to 44.
            const int first = 9 + 4 * (k - 1);
            if (id < first || id > first + 3)
                c.Problem(Where(*s), "slot id " + gh::EnumInfo<MachineType>::ToString(p->DetailMachineType) + " does not belong to station " +
                                         std::to_string(k));
            if (!seen.insert(id).second) c.Problem(Where(*s), "slot id used twice");
        }
}

// The scene set-up: every path point opened by exactly one level, in path order, levels in order;
// the line ends; the 36 slots in station order; every kind root.
void CheckEntranceManager(Checker& c, const Document& doc, const std::vector<gh::Transform*>& path) {
    // Gathers every manager instead of stopping at the first, because a second one is as much a
    // problem as none. Without exactly one, it is unclear whose lists to check and the function
    // ends.
    std::vector<EntranceManager*> found;
    doc.Walk([&](gh::SceneObject& o) {
        if (auto* m = o.GetComponent<EntranceManager>()) found.push_back(m);
    });
    if (found.size() != 1) {
        c.Problem(kScene, "want one EntranceManager, found " + std::to_string(found.size()));
        return;
    }
    EntranceManager& m = *found[0];
    const TransformList* levels[] = {&m.levelPoint1, &m.levelPoint2, &m.levelPoint3, &m.levelPoint4, &m.levelPoint5,
                                     &m.levelPoint6, &m.levelPoint7, &m.levelPoint8, &m.levelPoint9};
    // Index of the path point that the next list entry must be; it is not reset between levels. If
    // level 1 holds three points, they must be path[0] to path[2], and level 2 must begin with
    // path[3]. This one counter therefore catches gaps, repeats and wrong order alike.
    size_t next = 0;
    for (int k = 0; k < kStations; ++k) {
        if (levels[k]->empty()) c.Problem(kScene, "EntranceManager.levelPoint" + std::to_string(k + 1) + " is empty");
        for (const auto& t : *levels[k]) {
            // The bound is tested first, so a list that runs past the end of the path is reported
            // without reading beyond it.
            if (next >= path.size() || t.Get() != path[next]) {
                c.Problem(kScene, "EntranceManager.levelPoint" + std::to_string(k + 1) +
                                      " does not continue the path in order");
                // After one mismatch the following entries would be out of step too, so a single
                // report is made. This leaves the whole function, and the line ends, slots and
                // kind roots below are not checked in that run.
                return;
            }
            ++next;
        }
    }
    // Reached only if each entry matched, so a difference here means that the levels ran out
    // before the path did.
    if (next != path.size()) c.Problem(kScene, "path points that no level opens");
    if (m.allLevelEnd.size() != kStations || m.allLevelEndSound.size() != kStations)
        c.Problem(kScene, "want a line end and a line-end sound point per level");
    for (const auto& t : m.allLevelEnd)
        if (!t || !t->gameObject()->GetComponent<gh::ParticleSystem>())
            c.Problem(kScene, "a line end without its particle system");
    if (m.allMachineList.size() != kStations * kLines) c.Problem(kScene, "EntranceManager.allMachineList wants 36 slots");
    for (size_t i = 0; i < m.allMachineList.size(); ++i) {
        gh::Transform* t = m.allMachineList[i].Get();
        auto* p = t ? t->gameObject()->GetComponent<MachineProperties>() : nullptr;
        // The list must be in id order, with entry i holding id 9 + i. Entry 5 must hold id 14,
        // which the message calls slot 2_2: 5 / 4 + 1 = 2 and 5 % 4 + 1 = 2. An empty entry or one
        // without MachineProperties gives the same message.
        if (!p || static_cast<int>(p->DetailMachineType) != static_cast<int>(9 + i))
            c.Problem(kScene, "EntranceManager.allMachineList[" + std::to_string(i) + "] is not slot " +
                                  std::to_string(i / kLines + 1) + "_" + std::to_string(i % kLines + 1));
    }
    // Must keep the order of kKindRoots, since the report below takes the name from that array by
    // the same index.
    const gh::Ref<gh::Transform>* roots[] = {&m.WardrobeRoot,     &m.Entrance,          &m.LoungeFirst,
                                             &m.LoungeSecond,     &m.LoungeThird,       &m.ParkArea,
                                             &m.ParkOpenArea,     &m.firstFPlus,        &m.secondFPlus,
                                             &m.firstLoungePlus,  &m.secondLoungePlus,  &m.thirdLoungePlus,
                                             &m.FitnessRoomFirst, &m.FitnessRoomSecond};
    for (size_t i = 0; i < std::size(roots); ++i)
        if (!*roots[i]) c.Problem(kScene, std::string("EntranceManager has no root ") + kKindRoots[i]);
}


}  // namespace

// Runs the checks of the scene and then those of the car body template. Scene() reports an
// unreadable file itself, so a null document just ends the function, and the template is then not
// checked either.
void CheckFirstMapScene(Checker& c) {
    const Document* doc = c.Scene(kScene);
    if (!doc) return;

    CheckStages(c, *doc, kScene, kStations);
    // Fetched once and passed on, because the slot check measures distances to these points and
    // the manager check compares its level lists with them.
    std::vector<gh::Transform*> path = CheckPath(c, *doc, kScene, kPathPoints);

    CheckSlots(c, *doc, path);
    CheckSlotIds(c, *doc);
    CheckEntranceManager(c, *doc, path);
    CheckCreationOrder(c, *doc, kScene, "EntranceManager");

    if (!doc->Named("CarList")) c.Problem(kScene, "no object named CarList (parent of the car bodies)");
    // Looks for the objects by name in the scene, whereas CheckEntranceManager looks at the
    // manager's references; a root can pass one check and fail the other.
    for (const char* root : kKindRoots)
        if (!doc->Named(root)) c.Problem(kScene, std::string("missing kind root ") + root);

    // The car body: a bare body and eight parts, each drawn (station 1 repaints every child).
    if (gh::SceneObject* car = c.Template("Prefab2/Car_Prefab1")) {
        gh::Transform* t = car->transform();
        if (t->childCount() != 9) c.Problem("Prefab2/Car_Prefab1", "want a body and eight parts (nine children)");
        for (int i = 0; i < t->childCount(); ++i) {
            gh::SceneObject* part = t->GetChild(i)->gameObject();
            if (!part->GetComponent<gh::MeshRenderer>())
                c.Problem("Prefab2/Car_Prefab1", "part " + std::to_string(i) + " has no mesh renderer");
            // activeSelf is the part's own switch and does not depend on its parents. Part 0 must
            // have it on and each later part must have it off, so part 3 switched on is reported,
            // and so is part 0 switched off.
            if (part->activeSelf() != (i == 0))
                c.Problem("Prefab2/Car_Prefab1", "a fresh body shows part 0 only (part " + std::to_string(i) + ")");
        }
    }
}

}  // namespace contentcheck
