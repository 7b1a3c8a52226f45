#include "src/state/ItemUpgradeUIDomain.h"

#include <utility>

#include "engine/core/Log.h"

ItemUpgradeUIDomain ItemUpgradeUIDomain::NewStation(std::string nameDL, std::int32_t idDL,
                                                    std::int32_t idXL) {
    ItemUpgradeUIDomain station;
    station.nameDL = std::move(nameDL);
    station.idDL = idDL;
    station.idXL = idXL < 1 ? 1 : idXL;
    return station;
}

void ItemUpgradeUIDomain::Describe(gh::RecordFields<ItemUpgradeUIDomain>& f) {
    f.Field("nameDL", &ItemUpgradeUIDomain::nameDL)
        .Field("idDL", &ItemUpgradeUIDomain::idDL)
        .Field("idXL", &ItemUpgradeUIDomain::idXL)
        .Field("lvPart", &ItemUpgradeUIDomain::lvPart)
        .Field("lvRuanJian", &ItemUpgradeUIDomain::lvRuanJian)
        .Field("liuShuiNum", &ItemUpgradeUIDomain::liuShuiNum)
        .Field("madeNum", &ItemUpgradeUIDomain::madeNum)
        .Field("priceSale", &ItemUpgradeUIDomain::priceSale)
        .Field("makeEfficiency", &ItemUpgradeUIDomain::makeEfficiency)
        .Field("priceSaleDataGet", &ItemUpgradeUIDomain::priceSaleDataGet)
        .AfterRead(&ItemUpgradeUIDomain::RepairRowId);
}

// A stored station without a usable row id (missing, or the blank record's -11) would make
// every row look-up fail; it goes back to the first row.
void ItemUpgradeUIDomain::RepairRowId(ItemUpgradeUIDomain& station) {
    if (station.idXL >= 1) return;
    gh::Log::Warning("Station " + std::to_string(station.idDL) + " had upgrade row id " +
                     std::to_string(station.idXL) + "; set to 1");
    station.idXL = 1;
}
