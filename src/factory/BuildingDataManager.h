#pragma once
// The second map's build-state registry ("india_new"), on the same kind table as the first map's:
// park trees, car-park areas, entrance props and four lounges with their plus objects, the level
// stages and move points, the station machines (IndiaMachineBase and IndiaMachineK_), one pending
// body per station-1 line built, and the search for a free slot on the second map's keys
// ("IndiaFindTriggerPoint" -> "IndiatGetTriggerPoint", then "IndiaAppointMachine").
// Start-up destroys it at every map load (DestroyBuildingDataManager).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "src/factory/registry/BuildRegistry.h"
#include "src/framework/IConversionVariable.h"
#include "src/framework/OxSingletonMono.h"

class IndiaEntranceManager;

class BuildingDataManager : public Oxbow::OxSingletonMono<BuildingDataManager> {
public:
    static constexpr std::string_view FullTypeName = "BuildingDataManager";

    BuildingDataManager();
    BuildingDataManager(const BuildingDataManager&) = delete;

    virtual std::string Transformation(const Oxbow::EnumKey& value) { return Oxbow::AnyKeyName(value); }
    std::string Transformation_M(const Oxbow::EnumKey& value) { return Oxbow::AnyKeyName(value); }

    void BuildingDataManagerInit();
    void BuildingDataManagerInit(IndiaEntranceManager& setUp);

    void LevelManager(const std::string& level);
    void CreateNewMachineType(const std::string& machineType);
    void SearchIndiaUsefulMachine(const std::string& machineTag) { CheckMachineState(machineTag); }
    void CheckMachineState(const std::string& machineTag);
    void Receive(const std::string& key, const std::string& text);

    bool IsAllOccupiedState(const std::string& tag);
    int CurrentLevel() const { return registry_.currentLevel; }
    void SetCurrentLevel(int level) { registry_.currentLevel = level; }

    const BuildKind* Kind(std::string_view stateMap) const { return registry_.Kind(stateMap); }
    const std::map<int, gh::Ref<gh::Transform>>& LevelBuildingDic() const { return registry_.stages; }
    const std::map<int, std::vector<gh::Ref<gh::Transform>>>& LevelPointDic() const {
        return registry_.points;
    }
    gh::Ref<gh::Transform> indiaLevelRoot;
    gh::Ref<gh::Transform> indiaLevelPointRoot;

    static const std::vector<std::string>& HandlerKeys();

    // Destroys the live instance's object, when there is one; makes nothing.
    static void DestroyBuildingDataManager();

    static void Describe(gh::TypeBuilder<BuildingDataManager>& t);

private:
    void SetUpStation(gh::SceneObject& machine);

    BuildRegistry registry_;
};
