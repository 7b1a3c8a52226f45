#pragma once
// The content checker's shared pieces: an engine with every game type, documents loaded into
// the template store without starting them, and the list of problems found.
//
// A check family is one function `void CheckX(Checker&)` in its own file, declared here and
// called from RunAllChecks (ContentCheck.cpp).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/reflect/TypeRegistry.h"

namespace contentcheck {

// A scene or template file as the loader made it (not started: no creation hooks ran).
struct Document {
    std::string file;
    std::vector<gh::SceneObject*> roots;
    // The first object (depth first, inactive included) with this name / tag.
    gh::SceneObject* Named(std::string_view name) const;
    std::vector<gh::SceneObject*> Tagged(std::string_view tag) const;
    void Walk(const std::function<void(gh::SceneObject&)>& fn) const;
};

class Checker {
public:
    Checker();
    ~Checker();
    Checker(const Checker&) = delete;
    Checker& operator=(const Checker&) = delete;

    gh::Engine& engine() { return *engine_; }
    const gh::TypeRegistry& types() const;

    // Loads content/scenes/<name>.json; a load error is a problem. Null when it cannot be read.
    const Document* Scene(std::string_view name);
    // Loads a template by resource path ("Prefab2/Car_Prefab1"); a missing one is a problem.
    gh::SceneObject* Template(std::string_view path);

    void Problem(std::string_view where, std::string_view what);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::unique_ptr<gh::Engine> engine_;
    std::vector<std::unique_ptr<Document>> docs_;
    std::vector<std::string> problems_;
};

// Every check family, in order.
void RunAllChecks(Checker& c);

// Families.
void CheckFirstMapScene(Checker& c);
void CheckFirstMapTemplates(Checker& c);
void CheckFirstMapRoutes(Checker& c);
void CheckSecondMapScene(Checker& c);

}  // namespace contentcheck
