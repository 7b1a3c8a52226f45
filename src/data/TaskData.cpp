#include "src/data/TaskData.h"

std::span<const TableColumn<TaskData>> TaskData::Columns() {
    using R = TaskData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, ID, 0),        TABLE_COLUMN(R, TaskName, 1), TABLE_COLUMN(R, TaskDes, 2),
        TABLE_COLUMN(R, MoneyType, 3), TABLE_COLUMN(R, Reward, 4),   TABLE_COLUMN(R, titleKey, 5),
        TABLE_COLUMN(R, desKey, 6),    TABLE_COLUMN(R, TaskType, 7), TABLE_COLUMN(R, TaskObj, 8),
        TABLE_COLUMN(R, TaskNum, 9),
    };
    return columns;
}
