/*
 * Turns message texts into changes of what stands in a factory scene: a creation steps one kind
 * on, a level switch opens stages and move points and then goes on through CreateMachine, and a
 * search answers with a free machine. Stages, points and machines have to be taken in first,
 * because a level is checked against the number of stages and a search walks the seeded machines.
 * What differs between maps is reached through `rules`, whose callbacks are tested for being set
 * before they are called.
 */
#include "src/factory/registry/BuildRegistry.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"

namespace {

// The whole text has to be one int, apart from blanks and tabs around it: " +3 " gives 3, while
// "3a", an empty text and a number too large for int give nothing.
std::optional<int> ParseInt32(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is taken off here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars succeeds on "3a" and stops at the "a"; only the comparison of `end` rejects such
    // a text.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

}  // namespace

// The machines are kept apart from `kinds`, so they are compared first. The pointer leads into the
// vector and does not survive a change that moves its elements.
BuildKind* BuildRegistry::Kind(std::string_view stateMap) {
    if (stateMap == machines.stateMap) return &machines;
    for (BuildKind& k : kinds)
        if (k.stateMap == stateMap) return &k;
    return nullptr;
}

// The lookup itself changes nothing, so both overloads can share it; the result is const again for
// the caller.
const BuildKind* BuildRegistry::Kind(std::string_view stateMap) const {
    return const_cast<BuildRegistry*>(this)->Kind(stateMap);
}

// Machines are not searched, so a key listed only there gives nullptr. If two kinds list the same
// key, the earlier one gets it.
BuildKind* BuildRegistry::KindForKey(std::string_view key) {
    for (BuildKind& k : kinds)
        for (const std::string& own : k.keys)
            if (own == key) return &k;
    return nullptr;
}

bool BuildRegistry::RegisterHandlers(
    gh::Component& owner, const std::vector<std::string>& keys,
    const std::function<void(const std::string& key, const std::string& text)>& handle) {
    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    // The test is on the bus object, not on a flag, so a different bus instance gets its handlers.
    if (registeredBus_.Get() == &bus) {
        gh::Log::Warning(rules.owner + ": start-up ran again on the same bus; nothing changes");
        return false;
    }
    registeredBus_ = &bus;
    // Each delegate holds its own copy of `handle` and of its key, because the caller's arguments
    // may be gone when a message arrives.
    for (const std::string& key : keys)
        bus.RegisterEvent_M(key,
                            Oxbow::OxMessageT::MessageDelegate(
                                &owner, [handle, key](const std::string& text) { handle(key, text); }),
                            Oxbow::DelegeteType::SINGULAR);
    return true;
}

void BuildRegistry::TakeStages(gh::Transform* levelRoot) {
    if (!levelRoot) {
        gh::Log::Error(rules.owner + ": no object tagged \"All_L\"; the factory has no level stages");
        return;
    }
    // Stage numbers start at 1 and child indexes at 0: stage 3 is child 2.
    for (int k = 1; k <= levelRoot->childCount(); ++k)
        if (!stages.count(k)) stages[k] = levelRoot->GetChild(k - 1);
}

// The first call enters all nine levels, with an empty list for a null pointer, so the map is no
// longer empty and later calls change nothing.
void BuildRegistry::TakePoints(const std::array<const std::vector<gh::Ref<gh::Transform>>*, kLevels>& lists) {
    if (!points.empty()) return;
    for (int k = 1; k <= kLevels; ++k)
        points[k] = lists[k - 1] ? *lists[k - 1] : std::vector<gh::Ref<gh::Transform>>{};
}

// The count is taken before Seed drops empty and repeated entries. A list that is too long is
// reported but still seeded whole.
void BuildRegistry::SeedMachines(const std::vector<gh::Ref<gh::Transform>>& list, std::string_view listName) {
    if (static_cast<int>(list.size()) > kMaxMachines)
        gh::Log::Error(rules.owner + ": " + std::string(listName) + " holds " + std::to_string(list.size()) +
                       " station machines; a map has at most " + std::to_string(kMaxMachines) +
                       " (nine stations of four lines)");
    machines.Seed(list);
}

// The text is checked here because Step never sees it. Refresh runs even when Step had nothing
// left to change.
void BuildRegistry::HandleKind(BuildKind& kind, const std::string& text) {
    if (!kind.values.Accepts(text)) {
        gh::Log::Warning(rules.owner + ": " + kind.handler + " \"" + text + "\" names no " +
                         kind.values.enumeration + " value; nothing changes");
        return;
    }
    kind.Step();
    kind.Refresh();
}

void BuildRegistry::CreateMachine(const std::string& text) {
    std::optional<int> t = rules.parseMachine ? rules.parseMachine(text) : std::nullopt;
    if (!t) {
        gh::Log::Warning(rules.owner + ": " + machines.handler + " \"" + text + "\" names no " +
                         machines.values.enumeration + " value; nothing changes");
        return;
    }
    const int station = *t;
    gh::SceneObject* built = nullptr;
    // A text can parse to a number above 8, for a line slot; that builds nothing and gives no
    // warning, but the refresh still follows.
    if (station >= 0 && station < kLevels)
        built = machines.Step(
            [&](gh::SceneObject& m) { return rules.stationOf && rules.stationOf(m) == station; });
    if (built) {
        // Counting and granting depend on a machine really revealed, so a message for a station
        // that is already full changes neither.
        if (rules.countMachine) rules.countMachine(station);
        // One car body per station-1 line that really stands in the scene.
        if (station == 0 && rules.grantCar) rules.grantCar();
    }
    machines.Refresh();
}

// Tests the text, then the range, then whether the level is new, and changes state only after all
// three. With five stages and level 2 open, "4" shows stages 1 to 4 and asks for a machine of
// station value 3.
void BuildRegistry::SwitchLevel(const std::string& text) {
    std::optional<int> parsed = ParseInt32(text);
    if (!parsed) {
        if (rules.levelNotIntIsError)
            gh::Log::Error(rules.levelNotInt);
        else
            gh::Log::Info(rules.levelNotInt);
        return;
    }
    const int n = *parsed;
    const int stageCount = static_cast<int>(stages.size());
    if (n < 1 || n > stageCount) {
        gh::Log::Warning(rules.owner + ": level " + std::to_string(n) + " is outside 1.." +
                         std::to_string(stageCount) + " (the stages of the scene); ignored");
        return;
    }
    // Levels only rise. Without this test a repeated message would build one more machine of the
    // station.
    if (n <= currentLevel) {
        gh::Log::Info(rules.owner + ": level " + std::to_string(n) + " is already open; nothing changes");
        return;
    }
    currentLevel = n;
    ShowStages(n);
    ShowPoints(n);
    // The scene may have more stages than kLevels; a level above nine still opens its stage but
    // builds no machine.
    if (n >= 1 && n <= kLevels && rules.machineName) CreateMachine(rules.machineName(n - 1));
}

// Stages 1 to n are shown and later ones hidden; the second child is shown on stage n alone.
void BuildRegistry::ShowStages(int n) {
    auto stage = [&](int k) -> gh::Transform* {
        auto it = stages.find(k);
        return it == stages.end() ? nullptr : it->second.Get();
    };
    auto secondChild = [&](int k) -> gh::SceneObject* {
        gh::Transform* s = stage(k);
        if (!s) return nullptr;
        if (s->childCount() < 2) {
            LogOnce("stage-child-" + std::to_string(k),
                    rules.owner + ": stage " + std::to_string(k) + " ('" + s->gameObject()->name +
                        "') has no second child to show on the top stage; skipped");
            return nullptr;
        }
        return s->GetChild(1)->gameObject();
    };
    for (int k = 1; k <= n; ++k) {
        if (gh::Transform* s = stage(k)) s->gameObject()->SetActive(true);
        // Reaching stage k hides the second child of the stage below: for n = 3 those of stages 1
        // and 2.
        if (k >= 2)
            if (gh::SceneObject* c = secondChild(k - 1)) c->SetActive(false);
    }
    const int count = static_cast<int>(stages.size());
    for (int k = n + 1; k <= count; ++k)
        if (gh::Transform* s = stage(k)) s->gameObject()->SetActive(false);
    if (gh::SceneObject* c = secondChild(n)) c->SetActive(true);
}

void BuildRegistry::ShowPoints(int n) {
    for (auto& [k, list] : points)
        for (const gh::Ref<gh::Transform>& p : list)
            if (gh::Transform* t = p.Get()) t->gameObject()->SetActive(k <= n);
}

// Continues where the last call stopped. This works because machines are only ever appended, so
// machineTags_[i] keeps belonging to machine i; call it before reading machineTags_.
void BuildRegistry::SyncTags() {
    for (std::size_t i = machineTags_.size(); i < machines.size(); ++i) {
        gh::SceneObject* m = machines.ObjectAt(i);
        int id = -1;
        if (m) {
            auto known = std::find(tagNames_.begin(), tagNames_.end(), m->tag);
            // For a new tag `known` is the end, so the distance equals the index push_back is
            // about to fill. It must be computed first, since push_back can invalidate the
            // iterator.
            id = static_cast<int>(known - tagNames_.begin());
            if (known == tagNames_.end()) tagNames_.push_back(m->tag);
        }
        machineTags_.push_back(id);
    }
}

int BuildRegistry::TagId(std::string_view tag) const {
    for (std::size_t k = 0; k < tagNames_.size(); ++k)
        if (tagNames_[k] == tag) return static_cast<int>(k);
    return -1;
}

// Walks the machines in list order and stops at the first that has the tag, is built and reads
// free.
void BuildRegistry::Search(const std::string& tag) {
    SyncTags();
    const int id = TagId(tag);
    gh::SceneObject* found = nullptr;
    gh::SceneObject* looked = nullptr;  // the last machine the walk came to
    bool tagged = false;
    for (std::size_t i = 0; i < machines.size(); ++i) {
        gh::SceneObject* m = machines.ObjectAt(i);
        looked = m;
        if (!m || id < 0 || machineTags_[i] != id) continue;
        tagged = true;
        if (machines.StateAt(i) == BuildState::Build && rules.isFree && rules.isFree(*m)) {
            found = m;
            break;
        }
    }
    // This is the match, or else the last entry of the list, which may be null. It is set even
    // when the tag is unknown; an empty list leaves the old value.
    if (machines.size() > 0) machine_ = looked;
    if (!tagged) {
        LogOnce("tag-" + tag, rules.owner + ": no station machine carries the tag \"" + tag +
                                  "\"; searches for it find nothing");
        return;
    }
    // Machines with the tag exist but none is free, so the search ends without an answer or a log
    // line.
    if (!found) return;
    if (found->transform()->childCount() < 1) {
        LogOnce("trigger-" + found->name,
                rules.owner + ": station machine '" + found->name + "' has no trigger point (child 0)");
        return;
    }
    // The walk is over before anyone hears the answers, so a receiver may change the registry.
    gh::Ref<gh::SceneObject> trigger = found->transform()->GetChild(0)->gameObject();
    // Held as a Ref and tested again after the first send, because a receiver of the trigger point
    // may have destroyed the machine.
    gh::Ref<gh::SceneObject> slot = found;
    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    if (trigger) bus.SendMessage_M(rules.triggerKey, trigger.Get());
    if (slot) bus.SendMessage_M(rules.appointKey, slot.Get());
}

// True means that no built machine with the tag reads free, so an unknown tag or a station with
// nothing built also counts as occupied.
bool BuildRegistry::IsAllOccupied(std::string_view tag) {
    SyncTags();
    const int id = TagId(tag);
    if (id < 0) return true;
    for (std::size_t i = 0; i < machines.size(); ++i) {
        if (machineTags_[i] != id || machines.StateAt(i) != BuildState::Build) continue;
        gh::SceneObject* m = machines.ObjectAt(i);
        if (!m) continue;
        if (rules.isFree && rules.isFree(*m)) return false;
    }
    return true;
}

// insert reports true only the first time `what` is added, so the every-frame searches do not fill
// the log. Repeats are judged by `what`, not by the line.
void BuildRegistry::LogOnce(const std::string& what, const std::string& line) {
    if (logged_.insert(what).second) gh::Log::Warning(line);
}
