#include "src/data/JianZhuData.h"

std::span<const TableColumn<JianZhuData>> JianZhuData::Columns() {
    using R = JianZhuData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, idK, 0),      TABLE_COLUMN(R, buildName, 1),  TABLE_COLUMN(R, maxLV, 2),
        TABLE_COLUMN(R, value1, 3),   TABLE_COLUMN(R, value2, 4),     TABLE_COLUMN(R, value3, 5),
        TABLE_COLUMN(R, value4, 6),   TABLE_COLUMN(R, value5, 7),     TABLE_COLUMN(R, value6, 8),
        TABLE_COLUMN(R, value7, 9),   TABLE_COLUMN(R, value8, 10),    TABLE_COLUMN(R, value9, 11),
        TABLE_COLUMN(R, lineNum, 12), TABLE_COLUMN(R, yinShuiJi, 13),
    };
    return columns;
}
