#include "src/data/AnimMachineData.h"

std::span<const TableColumn<AnimMachineData>> AnimMachineData::Columns() {
    using R = AnimMachineData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, id, 0),
        TABLE_COLUMN(R, animTime, 1),
    };
    return columns;
}
