// Checks of the first map's agent templates, animators and prop clips: every skin a spawner
// loads, the animator states the agents play, the parameters and states the props drive, and
// every clip of a clip player or animator against its object.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/world/World.h"
#include "tools/contentcheck/ContentCheck.h"

namespace contentcheck {
namespace {

// Skins per agent kind that the first map's spawners use (template "Prefabs/AI/<kind><n>").
const std::map<std::string, int> kSkins = {{"Passenger", 5}, {"Car", 9}, {"LSG", 5},
                                           {"Passenger2", 1}, {"CarGuid", 1}, {"PassengerVip", 1}};
// A kind listed here gets the person tests in CheckFirstMapTemplates; a kind of kSkins that is
// absent, such as Car or CarGuid, gets the car tests instead. A new kind of person therefore has
// to be entered in both tables.
const std::set<std::string> kPeople = {"Passenger", "LSG", "Passenger2", "PassengerVip"};
// Demanded of every skin of every kind in kPeople, so a name added here is required of twelve
// templates at once (5 + 5 + 1 + 1).
const char* const kPersonStates[] = {"zou",      "daiji_01", "daiji_02", "caozuo", "zuodaiji",
                                     "PAO_01",   "daiji_03", "daiji_04", "daiji_05"};

bool HasState(const gh::AnimatorController& c, std::string_view name) {
    for (const auto& s : c.states)
        if (s.name == name) return true;
    return false;
}

// The type counts as much as the name: a parameter with the right name that is not a Bool is
// reported as lacking.
bool HasParam(const gh::AnimatorController& c, std::string_view name) {
    for (const auto& p : c.parameters)
        if (p.name == name && p.type == gh::AnimatorController::ParamType::Bool) return true;
    return false;
}

// Every clip player and state animator under `root` (clip events and curve paths).
void CheckClipsUnder(Checker& c, std::string_view where, gh::SceneObject& root,
                     const std::function<bool(gh::SceneObject&)>& skip) {
    // A temporary document with `root` as its only root lets one walk serve both a loaded template
    // and a root of the scene.
    Document doc;
    doc.roots = {&root};
    doc.Walk([&](gh::SceneObject& o) {
        // This leaves the callback for one object only and tells the walk nothing, so `skip` is
        // asked about each visited object by itself.
        if (skip(o)) return;
        if (auto* p = o.GetComponent<gh::ClipPlayer>())
            for (const std::string& e : gh::CheckClipPlayer(*p, c.types())) c.Problem(where, e);
        if (auto* a = o.GetComponent<gh::StateAnimator>())
            for (const std::string& e : gh::CheckStateAnimator(*a, c.types())) c.Problem(where, e);
    });
}

// Looks the object up by name in the scene and tests its controller against both lists; an empty
// list asks for nothing, so a caller can check states alone or parameters alone.
void CheckAnimator(Checker& c, const Document& doc, std::string_view object, std::vector<std::string> params,
                   std::vector<std::string> states) {
    const std::string where = std::string(doc.file) + ": " + std::string(object);
    gh::SceneObject* o = doc.Named(object);
    auto* a = o ? o->GetComponent<gh::StateAnimator>() : nullptr;
    // A missing object, a missing animator and a missing controller all end in the same problem
    // line. The return is needed because both loops below dereference the controller.
    if (!a || !a->controller) {
        c.Problem(where, "needs a state animator with a controller");
        return;
    }
    for (const std::string& p : params)
        if (!HasParam(*a->controller, p)) c.Problem(where, "animator lacks the bool parameter \"" + p + "\"");
    for (const std::string& s : states)
        if (!HasState(*a->controller, s)) c.Problem(where, "animator lacks the state \"" + s + "\"");
}

}  // namespace

void CheckFirstMapTemplates(Checker& c) {
    for (const auto& [kind, skins] : kSkins)
        for (int n = 1; n <= skins; ++n) {
            // Skins are numbered from 1 without padding: {"LSG", 5} gives Prefabs/AI/LSG1 to
            // Prefabs/AI/LSG5. The whole table makes 22 templates.
            const std::string path = "Prefabs/AI/" + kind + std::to_string(n);
            gh::SceneObject* t = c.Template(path);
            // Nothing below can run without the object, so a template that did not load is passed
            // over and the next skin is tried.
            if (!t) continue;
            if (kPeople.count(kind)) {
                auto* a = t->GetComponent<gh::StateAnimator>();
                if (!a || !a->controller) {
                    c.Problem(path, "a person needs a state animator with a controller");
                } else {
                    for (const char* s : kPersonStates)
                        if (!HasState(*a->controller, s)) c.Problem(path, std::string("animator lacks the state ") + s);
                }
                gh::Transform* rrr = t->transform()->Find("Body/rrr");
                // The body may sit under "Body" or directly under the template's root; the nested
                // place is tried first, and either one must carry a mesh renderer.
                if (!rrr) rrr = t->transform()->Find("rrr");
                if (!rrr || !rrr->gameObject()->GetComponent<gh::MeshRenderer>())
                    c.Problem(path, "a person needs the drawn body \"rrr\" (the wardrobe changes its clothes)");
            } else {
                // The child count is tested first so that child 0 is never asked of a childless
                // car; such a car falls through to the same problem as one without a player or a
                // default clip.
                gh::Transform* first = t->transform()->childCount() > 0 ? t->transform()->GetChild(0) : nullptr;
                auto* p = first ? first->gameObject()->GetComponent<gh::ClipPlayer>() : nullptr;
                if (!p || !p->clip) c.Problem(path, "a car needs a clip player with a default clip on its first child");
            }
            // The predicate is false for every object, so a template's clips are checked without
            // exception, unlike the scene's below.
            CheckClipsUnder(c, path, *t, [](gh::SceneObject&) { return false; });
        }

    const Document* doc = c.Scene("GameScene");
    if (!doc) return;
    // Only the state matters for the truck, whereas "fj" further down is held to its parameters
    // only.
    CheckAnimator(c, *doc, "Truck", {}, {"货车"});
    CheckAnimator(c, *doc, "Helicopter", {"ComeOn", "Go"}, {"降落"});
    CheckAnimator(c, *doc, "fj", {"Go", "Down"}, {});
    for (const char* o : {"Helicopter", "MagicEffect", "FanEffect01", "FanEffect02", "Effect", "WardrobeDoor",
                          "SecondaryGate"})
        if (!doc->Named(o)) c.Problem("GameScene", std::string("missing prop ") + o);
    // Every wardrobe's lockers carry the clip the scene set-up starts on its first frame.
    if (gh::SceneObject* root = doc->Named("WardrobeRoot"))
        for (int i = 0; i < root->transform()->childCount(); ++i) {
            gh::Transform* w = root->transform()->GetChild(i);
            for (int j = 0; j < w->childCount(); ++j) {
                // Every direct child of a wardrobe is taken for a locker, so any other object
                // placed at this level needs a default clip too or is reported.
                auto* p = w->GetChild(j)->gameObject()->GetComponent<gh::ClipPlayer>();
                if (!p || !p->clip)
                    c.Problem("GameScene: " + w->gameObject()->name + "/" + w->GetChild(j)->gameObject()->name,
                              "a locker needs a clip player with a default clip");
            }
        }
    // Props' clips (the station slots are checked with their station's operations).
    for (gh::SceneObject* root : doc->roots)
        CheckClipsUnder(c, "GameScene", *root, [](gh::SceneObject& o) { return o.tag.rfind("machine", 0) == 0; });
}

}  // namespace contentcheck
