#pragma once
// The first map's build-state registry ("GameScene"). It is the only factory-side receiver of the
// map's creation and unlock messages: each one reveals the next hidden object of a kind, or hides
// the next shown object of a blocker kind, in the order of the kind's list. It also opens the level
// stages and move points, turns every station machine into a working station (its MachineK and
// MachineK_ components), grants the car spawner one car per station-1 line built, and answers the
// search of car bodies and stations for a free slot ("FindTriggerPoint" -> "GetTriggerPoint", then
// "AppointMachine").
//
// Start-up (LevelDataManagerInit_M, from the scene set-up) leaves the baseline: stage 1 and its
// points open, the first station-1 machine built, the first object of every reveal kind shown and
// the first of every blocker kind hidden. Start-up destroys it at every map load
// (DestroyLevelDataMAnager).

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "src/factory/registry/BuildRegistry.h"
#include "src/factory/registry/FactoryEnums.h"
#include "src/framework/IConversionVariable.h"
#include "src/framework/OxSingletonMono.h"

class EntranceManager;

class LevelDataManager : public Oxbow::OxSingletonMono<LevelDataManager> {
public:
    static constexpr std::string_view FullTypeName = "LevelDataManager";

    LevelDataManager();
    LevelDataManager(const LevelDataManager&) = delete;

    // The bus key of an enumeration value.
    virtual std::string Transformation_M(const Oxbow::EnumKey& value) { return Oxbow::AnyKeyName(value); }

    // Start-up, with the map's scene set-up (found in the scene when not given).
    void LevelDataManagerInit_M();
    void LevelDataManagerInit_M(EntranceManager& setUp);

    // Handlers.
    void LevelManager_M(const std::string& level);
    void CreateNewEquipType_M(const std::string& machineType);
    void SearchUsefulMachine(const std::string& machineTag) { CheckAreaMachineCount_M(machineTag); }
    void CheckAreaMachineCount_M(const std::string& machineTag);
    // Any creation or unlock message of the map by its key.
    void Receive(const std::string& key, const std::string& text);

    bool IsAllOccupied(const std::string& tag);
    int GetAreaMachineCount(AreaMachineCount which) const;
    int CurrentLevel() const { return registry_.currentLevel; }
    void SetCurrentLevel(int level) { registry_.currentLevel = level; }
    int GetCurrentLevel_M() const { return registry_.currentLevel; }

    // The kinds by state-map name ("machineStateDic", "WardrobeStateDic", ...).
    const BuildKind* Kind(std::string_view stateMap) const { return registry_.Kind(stateMap); }
    const std::map<int, gh::Ref<gh::Transform>>& levelDic() const { return registry_.stages; }
    const std::map<int, std::vector<gh::Ref<gh::Transform>>>& pointDIC() const { return registry_.points; }
    gh::Ref<gh::Transform> levelRoot;
    gh::Ref<gh::Transform> pointRoot;

    // The handler keys in registration order.
    static const std::vector<std::string>& HandlerKeys();

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroyLevelDataMAnager();

    static void Describe(gh::TypeBuilder<LevelDataManager>& t);

private:
    void SetUpStation(gh::SceneObject& machine);

    BuildRegistry registry_;
    std::array<int, 9> areaCount_{};  // area1_Count .. area9_Count
};
