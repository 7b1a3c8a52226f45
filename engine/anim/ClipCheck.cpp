#include "engine/anim/ClipCheck.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Transform.h"

namespace gh {
namespace {

// Whether a method taking `param` can be called with what the event passes.
bool Fits(ArgKind param, ArgKind event) {
    if (param == ArgKind::None) return true;  // the argument is left out
    if (param == event) return true;
    bool numbers = (param == ArgKind::Float || param == ArgKind::Int) &&
                   (event == ArgKind::Float || event == ArgKind::Int);
    return numbers;
}

const char* KindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Int:
            return "an int";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object";
        case ArgKind::Asset:
            return "an asset";
    }
    return "?";
}

const Transform* Resolve(const SceneObject& root, const std::string& path) {
    if (path.empty() || path == ".") return root.transform();
    return root.transform()->Find(path);
}

}  // namespace

std::vector<std::string> CheckClipOn(const AnimationClip& clip, const SceneObject& object,
                                     const TypeRegistry& registry,
                                     std::span<const TypeInfo* const> addedLater) {
    std::vector<std::string> problems;
    const std::string where = "clip '" + clip.name + "' on '" + object.name + "'";
    std::vector<const TypeInfo*> types;
    for (int i = 0; i < object.componentCount(); ++i)
        if (const Component* c = object.GetComponentAt(i))
            if (const TypeInfo* t = registry.TypeOf(*c)) types.push_back(t);
    types.insert(types.end(), addedLater.begin(), addedLater.end());

    for (const ClipEvent& e : clip.events) {
        const std::string at = where + ", event '" + e.fn + "' at " + std::to_string(e.t) + " s";
        bool found = false;
        for (const TypeInfo* t : types) {
            auto m = registry.FindMethod(*t, e.fn);
            if (!m) continue;
            found = true;
            if (!Fits(m.method->arg, e.arg))
                problems.push_back(at + ": " + t->name + "." + e.fn + " takes " + KindName(m.method->arg) +
                                   " but the event passes " + KindName(e.arg));
        }
        if (!found) problems.push_back(at + ": no component has this method");
        if (e.arg == ArgKind::Object && !Resolve(object, e.text))
            problems.push_back(at + ": no object '" + e.text + "'");
    }
    for (const ClipCurve& c : clip.curves)
        if (!Resolve(object, c.path)) problems.push_back(where + ": a curve names no child '" + c.path + "'");
    return problems;
}

std::vector<std::string> CheckClipPlayer(const ClipPlayer& player, const TypeRegistry& registry,
                                         std::span<const TypeInfo* const> addedLater) {
    std::vector<std::string> problems;
    for (const AnimationClip* c : player.AllClips()) {
        auto p = CheckClipOn(*c, *player.gameObject(), registry, addedLater);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    return problems;
}

std::vector<std::string> CheckStateAnimator(const StateAnimator& animator, const TypeRegistry& registry,
                                            std::span<const TypeInfo* const> addedLater) {
    std::vector<std::string> problems;
    if (!animator.controller) return {"state animator on '" + animator.name() + "' has no controller"};
    for (const auto& s : animator.controller->states) {
        if (!s.clip) continue;
        auto p = CheckClipOn(*s.clip, *animator.gameObject(), registry, addedLater);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    return problems;
}

}  // namespace gh
