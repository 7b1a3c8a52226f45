/*
 * Sets up an engine that can load the game's content without starting it, and gathers what the
 * check families find as lines of text. The constructor makes the engine ready; a family then asks
 * for a scene or a template, searches the object trees it gets and reports through Problem, which
 * appends to one shared list in the order the checks run. Loaded scenes belong to the checker, so
 * pointers into them last as long as it does.
 */
#include "tools/contentcheck/ContentCheck.h"

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/data/ObjectLoader.h"
#include "engine/data/Resources.h"
#include "src/boot/GameBoot.h"
#include "tools/contentcheck/CanvasCheck.h"
#include "tools/contentcheck/GuideCheck.h"
#include "tools/contentcheck/RoomUnitsCheck.h"

namespace contentcheck {

void RunAllChecks(Checker& c) {
    CheckFirstMapScene(c);
    CheckFirstMapTemplates(c);
    CheckFirstMapRoutes(c);
    CheckSecondMapScene(c);
    CheckCanvases(c);
    CheckRoomUnits(c);
    CheckGuideTargets(c);
}

namespace {
void WalkObject(gh::SceneObject& o, const std::function<void(gh::SceneObject&)>& fn) {
    fn(o);
    gh::Transform* t = o.transform();
    for (int i = 0; i < t->childCount(); ++i) WalkObject(*t->GetChild(i)->gameObject(), fn);
}
}  // namespace

void Document::Walk(const std::function<void(gh::SceneObject&)>& fn) const {
    for (gh::SceneObject* r : roots)
        if (r) WalkObject(*r, fn);
}

gh::SceneObject* Document::Named(std::string_view name) const {
    gh::SceneObject* found = nullptr;
    // A walk cannot stop early, so the guard on found keeps the first match while the rest of the
    // tree is still visited.
    Walk([&](gh::SceneObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

std::vector<gh::SceneObject*> Document::Tagged(std::string_view tag) const {
    std::vector<gh::SceneObject*> out;
    Walk([&](gh::SceneObject& o) {
        if (o.tag == tag) out.push_back(&o);
    });
    return out;
}

Checker::Checker() : engine_(std::make_unique<gh::Engine>()) {
    engine_->SetClock(std::make_unique<gh::FakeClock>());
    RegisterGameTypes(gh::TypeRegistry::Of(*engine_));
    InstallGameAssetKinds(gh::Resources::Of(*engine_));
}

Checker::~Checker() {
    // The roots are destroyed while the engine still exists; the engine is reset last.
    for (auto& d : docs_)
        for (gh::SceneObject* r : d->roots) gh::Object::Destroy(r);
    docs_.clear();
    engine_.reset();
}

const gh::TypeRegistry& Checker::types() const { return gh::TypeRegistry::Of(*engine_); }

const Document* Checker::Scene(std::string_view name) {
    auto doc = std::make_unique<Document>();
    doc->file = "scenes/" + std::string(name) + ".json";
    gh::LoadResult result;
    {
        gh::SceneManager::CreationScope scope(engine_->sceneManager(), *engine_->sceneManager().templateScene());
        result = gh::ObjectLoader::LoadFile(*engine_, std::filesystem::path(GH_CONTENT_DIR) / doc->file);
    }
    // Null is returned for an unparsed file alone; load errors in a parsed one are listed and the
    // document is still handed out for checking.
    if (!result.parsed) {
        Problem(doc->file, "cannot be read");
        return nullptr;
    }
    for (const std::string& e : result.errors) Problem(doc->file, e);
    doc->roots = result.roots;
    // Each document sits behind its own pointer, so addresses returned earlier stay valid when
    // docs_ grows.
    docs_.push_back(std::move(doc));
    return docs_.back().get();
}

gh::SceneObject* Checker::Template(std::string_view path) {
    gh::SceneObject* t = gh::Resources::Of(*engine_).Get<gh::SceneObject>(path);
    if (!t) Problem(path, "template missing or unreadable");
    return t;
}

void Checker::Problem(std::string_view where, std::string_view what) {
    problems_.push_back(std::string(where) + ": " + std::string(what));
}

}  // namespace contentcheck
