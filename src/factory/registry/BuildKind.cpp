/*
 * Tracks which scene objects of one build kind are built, and checks the value names the kind
 * allows. Seed fills the entries, Step moves one at a time out of the start state, and Refresh
 * applies the stored states to the scene again.
 */
#include "src/factory/registry/BuildKind.h"

#include <algorithm>
#include <charconv>

// Accepts a plain name or the prefix with a number in range. With prefix "P" and range 1 to 3,
// "P2" passes, while "P02", "P4" and "P2x" fail.
bool KindValueNames::Accepts(std::string_view text) const {
    if (std::find(plain.begin(), plain.end(), text) != plain.end()) return true;
    if (prefix.empty() || text.size() <= prefix.size() || text.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view digits = text.substr(prefix.size());
    if (digits.front() < '1' || digits.front() > '9') return false;  // no sign, no leading zero
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // Requires that the whole rest was read and that the number did not overflow.
    return ec == std::errc() && end == digits.data() + digits.size() && n >= first && n <= last;
}

std::string KindValueNames::FirstName() const {
    if (!plain.empty()) return plain.front();
    return prefix + std::to_string(first);
}

BuildKind::BuildKind(std::string stateMap_, std::string handler_, KindRule rule_, KindValueNames values_,
                     std::vector<std::string> keys_)
    : stateMap(std::move(stateMap_)),
      handler(std::move(handler_)),
      rule(rule_),
      values(std::move(values_)),
      keys(std::move(keys_)) {}

// Objects already listed are skipped and keep their state, so seeding again only adds new ones.
void BuildKind::Seed(const std::vector<gh::Ref<gh::Transform>>& source) {
    for (const gh::Ref<gh::Transform>& t : source) {
        gh::Transform* transform = t.Get();
        if (!transform) continue;
        gh::SceneObject* object = transform->gameObject();
        if (Contains(object)) continue;
        entries_.push_back({object, StartState()});
    }
}

// Changes the first entry in list order that is still in the start state and passes the filter,
// then returns its object. Null means none was left.
gh::SceneObject* BuildKind::Step(const std::function<bool(gh::SceneObject&)>& filter) {
    const BuildState from = StartState();
    const BuildState to = from == BuildState::unBuild ? BuildState::Build : BuildState::unBuild;
    for (Entry& e : entries_) {
        gh::SceneObject* object = e.object.Get();
        if (!object || e.state != from) continue;
        if (filter && !filter(*object)) continue;
        object->SetActive(to == BuildState::Build);
        e.state = to;
        return object;
    }
    return nullptr;
}

void BuildKind::Refresh() const {
    for (const Entry& e : entries_)
        if (gh::SceneObject* object = e.object.Get()) object->SetActive(e.state == BuildState::Build);
}

// Counts by stored state alone, so an entry whose object is gone still counts.
int BuildKind::CountBuilt() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return e.state == BuildState::Build; }));
}

// An object that is null or not listed reads as unBuild; Contains tells the difference.
BuildState BuildKind::StateOf(const gh::SceneObject* object) const {
    for (const Entry& e : entries_)
        if (object && e.object.GetObject() == object) return e.state;
    return BuildState::unBuild;
}

bool BuildKind::Contains(const gh::SceneObject* object) const {
    return object && std::any_of(entries_.begin(), entries_.end(),
                                 [object](const Entry& e) { return e.object.GetObject() == object; });
}
