/*
 * Answers whether one more unit can appear, by checking the count against the kind's range and
 * then looking for an unbuilt slot that has an object.
 */
#include "src/ui/rooms/RoomBoxes.h"

#include "src/factory/BuildingDataManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/registry/BuildKind.h"

namespace room_boxes {

bool CanShowUnit(int map, std::string_view kind, std::int32_t nextCount) {
    const BuildKind* k = nullptr;
    if (map == 1) {
        if (LevelDataManager* r = LevelDataManager::Existing()) k = r->Kind(kind);
    } else if (map == 2) {
        if (BuildingDataManager* r = BuildingDataManager::Existing()) k = r->Kind(kind);
    }
    // Both ends of the range are accepted: with values 1 to 10, 10 passes and 11 fails.
    if (!k || nextCount < k->values.first || nextCount > k->values.last) return false;
    for (std::size_t i = 0; i < k->size(); ++i)
        if (k->StateAt(i) == BuildState::unBuild && k->ObjectAt(i)) return true;
    return false;
}

}  // namespace room_boxes
