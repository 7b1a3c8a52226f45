#pragma once
// One buildable kind of a factory scene: its objects in the order they were listed (insertion
// order, each object once, never removed), each with its build state, and the rule a creation
// message applies. A reveal kind starts hidden and each creation shows the next hidden object; a
// blocker kind starts shown and each creation hides the next shown one. After every creation the
// kind is refreshed: each object is active exactly when it is Build.
//
// A creation names a value of the kind's enumeration; which value does not matter ("LFBox3"
// reveals the next box, not box 3), but a text that names no value changes nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/factory/registry/FactoryEnums.h"

enum class KindRule { Reveal, Hide };

// The value names of a kind's enumeration: `plain` names, then `prefix` followed by first .. last
// ("LFBox1" .. "LFBox10").
struct KindValueNames {
    std::string enumeration;  // "LoungeFirstType"
    std::vector<std::string> plain;
    std::string prefix;
    int first = 1;
    int last = 0;

    bool Accepts(std::string_view text) const;
    // The first value name (what start-up sends to set the baseline).
    std::string FirstName() const;
};

class BuildKind {
public:
    BuildKind() = default;
    BuildKind(std::string stateMap, std::string handler, KindRule rule, KindValueNames values,
              std::vector<std::string> keys);

    std::string stateMap;  // "WardrobeStateDic": the kind's name in log lines
    std::string handler;   // "CreateNewWardrobe_M"
    KindRule rule = KindRule::Reveal;
    KindValueNames values;
    std::vector<std::string> keys;  // bus keys that create in this kind

    // Adds the objects of a source list with the kind's start state; an object already listed and
    // empty entries are skipped.
    void Seed(const std::vector<gh::Ref<gh::Transform>>& source);
    // Reveals (or hides) the first object in order that qualifies and passes `filter`, setting its
    // state and activity; nullptr when none qualifies. Does not refresh.
    gh::SceneObject* Step(const std::function<bool(gh::SceneObject&)>& filter = {});
    // Every object active exactly when it is Build (objects destroyed since are skipped).
    void Refresh() const;

    std::size_t size() const { return entries_.size(); }
    gh::SceneObject* ObjectAt(std::size_t i) const { return entries_[i].object.Get(); }
    BuildState StateAt(std::size_t i) const { return entries_[i].state; }
    int CountBuilt() const;
    // The state of an object of the kind; unBuild for an object it does not list.
    BuildState StateOf(const gh::SceneObject* object) const;
    bool Contains(const gh::SceneObject* object) const;

private:
    struct Entry {
        gh::Ref<gh::SceneObject> object;
        BuildState state = BuildState::unBuild;
    };
    BuildState StartState() const {
        return rule == KindRule::Reveal ? BuildState::unBuild : BuildState::Build;
    }
    std::vector<Entry> entries_;
};
