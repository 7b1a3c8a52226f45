// Checks of the first map's route network: the ids the registry takes in, the groups that routes
// and choices name, the areas' angry targets, the queues' places, and the places the tables let a
// player buy.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/agents/links/LinkGroupMustPass.h"
#include "src/agents/routes/TargetArea.h"
#include "src/agents/routes/TargetBase.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "src/agents/routes/TargetQueue.h"
#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {
namespace {

constexpr const char* kScene = "GameScene";
constexpr int kLongestEntranceLine = 20;  // the top entrance levels let 20 workers queue
constexpr int kCarParkSpaces = 10 * 6;    // ten car-park levels of six spaces
constexpr int kLockers = 240;             // thirty wardrobe levels of eight lockers
constexpr int kRoomUnits = 10;            // lounge and gym units per room

std::string Path(const gh::SceneObject& o) {
    std::string path = o.name;
    for (gh::Transform* t = o.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

bool Has(const Checker& c, const gh::SceneObject& o, std::string_view type) {
    const gh::TypeInfo* t = c.types().Find(type);
    if (!t) return false;
    for (int i = 0; i < o.componentCount(); ++i)
        if (const gh::Component* comp = o.GetComponentAt(i))
            if (const gh::TypeInfo* ti = c.types().TypeOf(*comp); ti && c.types().IsA(*ti, *t)) return true;
    return false;
}

// The groups the registry takes in: depth first, the first group on every branch.
void Registered(gh::SceneObject& o, std::vector<TargetGroupBase*>& out) {
    for (int i = 0; i < o.transform()->childCount(); ++i) {
        gh::SceneObject* child = o.transform()->GetChild(i)->gameObject();
        if (auto* g = child->GetComponent<TargetGroupBase>())
            out.push_back(g);
        else
            Registered(*child, out);
    }
}

int CountPoints(const gh::SceneObject& root) {
    int n = 0;
    Document d;
    d.roots = {const_cast<gh::SceneObject*>(&root)};
    d.Walk([&](gh::SceneObject& o) {
        if (o.GetComponent<TargetBase>()) ++n;
    });
    return n;
}

}  // namespace

void CheckFirstMapRoutes(Checker& c) {
    const Document* doc = c.Scene(kScene);
    if (!doc) return;
    gh::SceneObject* routes = doc->Named("Routes");
    if (!routes) {
        c.Problem(kScene, "no \"Routes\" root with the route registry");
        return;
    }
    // Every registered id once, named by a route id the game knows.
    std::vector<TargetGroupBase*> registered;
    Registered(*routes, registered);
    std::map<TargetEnum, std::string> ids;
    for (TargetGroupBase* g : registered) {
        const std::string where = std::string(kScene) + ": " + Path(*g->gameObject());
        auto parsed = gh::EnumInfo<TargetEnum>::Parse(g->TargetName);
        if (!parsed || *parsed != g->TargetType) c.Problem(where, "TargetName and TargetType disagree");
        if (g->TargetType == TargetEnum::None) c.Problem(where, "a registered group needs a route id");
        if (!ids.emplace(g->TargetType, where).second) c.Problem(where, "route id registered twice");
    }
    auto reachable = [&](const gh::Ref<TargetGroupBase>& g) { return g && ids.count(g->TargetType) > 0; };

    // Groups and areas: angry targets, next groups, queue places.
    Document net;
    net.roots = {routes};
    net.Walk([&](gh::SceneObject& o) {
        const std::string where = std::string(kScene) + ": " + Path(o);
        if (auto* area = o.GetComponent<TargetAreaBase>()) {
            if (!area->AngryTarget) c.Problem(where, "an area needs an angry target");
            bool anyGroup = false;
            for (int i = 0; i < o.transform()->childCount(); ++i)
                anyGroup |= o.transform()->GetChild(i)->gameObject()->GetComponent<TargetGroupBase>() != nullptr;
            if (!anyGroup) c.Problem(where, "an area without groups");
        }
        if (auto* g = o.GetComponent<TargetGroupBase>()) {
            if (g->AngryTarget && !reachable(g->AngryTarget))
                c.Problem(where, "its angry target is not a registered group");
            auto* must = o.GetComponent<LinkGroupMustPass>();
            for (const auto& next : must ? must->NextTargetGroupList : std::vector<gh::Ref<TargetGroupBase>>{})
                if (!reachable(next)) c.Problem(where, "a next group that is not registered");
        }
        if (auto* q = o.GetComponent<TargetQueue>()) {
            if (q->LimitCount > q->MaxQueuePosCount) c.Problem(where, "queue limit beyond its places");
            if (q->ID >= 301 && q->ID <= 305 && q->MaxQueuePosCount < kLongestEntranceLine)
                c.Problem(where, "an entrance line needs places for " + std::to_string(kLongestEntranceLine));
        }
        // A point that chooses where an agent goes next needs a group to choose from.
        if (o.GetComponent<TargetBase>() && Has(c, o, "LinkGroupSelector")) {
            gh::Transform* parent = o.transform()->parent();
            auto* must = parent ? parent->gameObject()->GetComponent<LinkGroupMustPass>() : nullptr;
            if (!must || must->NextTargetGroupList.empty())
                c.Problem(where, "a selector whose group names no next group");
        }
    });

    // Room for everything the tables sell.
    struct Capacity {
        const char* group;
        int want;
    };
    for (const Capacity& cap : {Capacity{"ParkPD", kCarParkSpaces}, Capacity{"Wardrobe", kLockers},
                                Capacity{"Lounge1", kRoomUnits}, Capacity{"Lounge2", kRoomUnits},
                                Capacity{"Lounge3", kRoomUnits}, Capacity{"Fitnessroom1", kRoomUnits},
                                Capacity{"Fitnessroom2", kRoomUnits}}) {
        gh::SceneObject* g = nullptr;
        for (TargetGroupBase* r : registered)
            if (r->TargetName == cap.group) g = r->gameObject();
        if (!g) {
            c.Problem(kScene, std::string("no route group ") + cap.group);
            continue;
        }
        if (CountPoints(*g) < cap.want)
            c.Problem(kScene, std::string(cap.group) + " holds " + std::to_string(CountPoints(*g)) + " places, want " +
                                  std::to_string(cap.want));
    }
    for (const char* id : {"EntrMP", "Factory", "ExitMP", "CarExit", "PassengerVipEntr", "PassengerVipExit"}) {
        bool found = false;
        for (TargetGroupBase* r : registered) found |= r->TargetName == id;
        if (!found) c.Problem(kScene, std::string("no route group ") + id);
    }
}

}  // namespace contentcheck
