#pragma once
// What the two maps' build-state registries share: the kind table, the level stages and move
// points, the station machines with their creation, the free-machine search and the
// all-occupied test, and the registration of the bus handlers. A map's registry
// (LevelDataManager, BuildingDataManager) owns one and gives it its lists, keys and rules as data.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "src/factory/registry/BuildKind.h"
#include "src/framework/OxMessageT.h"

struct RegistryRules {
    std::string owner;       // log prefix: "LevelDataManager"
    std::string findKey;     // the search request the registry answers
    std::string triggerKey;  // first answer: the free machine's trigger point
    std::string appointKey;  // second answer: the free machine
    // Log line of a level text that is not an integer, and whether it is an error (else information).
    std::string levelNotInt;
    bool levelNotIntIsError = true;
    // A station name ("Machine3") or line slot ("Machine3_2") as a number 0..44; nothing otherwise.
    std::function<std::optional<int>(std::string_view)> parseMachine;
    // The name of station value 0..8 ("Machine1" .. "Machine9").
    std::function<std::string(int)> machineName;
    // The station 0..8 a machine belongs to (-1 when it has no slot component).
    std::function<int(gh::SceneObject&)> stationOf;
    // The machine's slot reads free.
    std::function<bool(gh::SceneObject&)> isFree;
    // A station-1 machine was revealed: one car body more for the spawner.
    std::function<void()> grantCar;
    // A machine of station 0..8 was revealed.
    std::function<void(int)> countMachine;
};

class BuildRegistry {
public:
    static constexpr int kMaxMachines = 36;  // nine stations of four lines
    static constexpr int kLevels = 9;

    RegistryRules rules;
    BuildKind machines;                                         // station machines, in the scene list's order
    std::vector<BuildKind> kinds;                               // every other kind, in declaration order
    std::map<int, gh::Ref<gh::Transform>> stages;               // stage k -> child k-1 of the level root
    std::map<int, std::vector<gh::Ref<gh::Transform>>> points;  // level k -> its move points
    int currentLevel = 0;
    gh::Ref<gh::SceneObject> machine_;  // the machine the search looked at last

    BuildKind* Kind(std::string_view stateMap);
    const BuildKind* Kind(std::string_view stateMap) const;
    BuildKind* KindForKey(std::string_view key);

    // Registers `handle` as a text handler of every key in order, once per bus: a second start-up
    // on the same bus registers nothing again. False when it was already registered.
    bool RegisterHandlers(gh::Component& owner, const std::vector<std::string>& keys,
                          const std::function<void(const std::string& key, const std::string& text)>& handle);

    // Stages from the level root's children (stages already known are kept).
    void TakeStages(gh::Transform* levelRoot);
    // Move points of levels 1..9, when none are known yet.
    void TakePoints(const std::array<const std::vector<gh::Ref<gh::Transform>>*, kLevels>& lists);
    // Seeds the machines (a content error is logged when there are more than 36).
    void SeedMachines(const std::vector<gh::Ref<gh::Transform>>& list, std::string_view listName);

    // A creation message of a kind: checks the value name, steps the kind, refreshes it.
    void HandleKind(BuildKind& kind, const std::string& text);
    // "CreateNew": the first unbuilt machine of the named station is built.
    void CreateMachine(const std::string& text);
    // "switchLevel": opens the stages and move points up to the level and builds the first
    // machine of its station.
    void SwitchLevel(const std::string& text);
    // The free-machine search: answers the first free built machine with the tag.
    void Search(const std::string& tag);
    bool IsAllOccupied(std::string_view tag);

private:
    // Each listed machine's tag as a number (an index into tagNames_), read once when the machine
    // is first looked at after being listed: its tag already chose its station scripts when it was
    // set up, and the every-frame searches then compare numbers instead of texts.
    void SyncTags();
    int TagId(std::string_view tag) const;  // -1: no listed machine carries it

    void ShowStages(int n);
    void ShowPoints(int n);
    void LogOnce(const std::string& what, const std::string& line);

    std::vector<int> machineTags_;  // per listed machine, -1 for one gone when it was read
    std::vector<std::string> tagNames_;
    gh::Ref<Oxbow::OxMessageT> registeredBus_;
    std::set<std::string> logged_;
};
