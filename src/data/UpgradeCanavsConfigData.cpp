#include "src/data/UpgradeCanavsConfigData.h"

std::span<const TableColumn<UpgradeCanavsConfigData>> UpgradeCanavsConfigData::Columns() {
    using R = UpgradeCanavsConfigData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, idK, 0),          TABLE_COLUMN(R, idXL, 1),        TABLE_COLUMN(R, idDL, 2),
        TABLE_COLUMN(R, nameDaLei, 3),    TABLE_COLUMN(R, nameXiaoLei, 4), TABLE_COLUMN(R, des, 5),
        TABLE_COLUMN(R, imgIcon, 6),      TABLE_COLUMN(R, minLV, 7),       TABLE_COLUMN(R, maxLV, 8),
        TABLE_COLUMN(R, value1, 9),       TABLE_COLUMN(R, value2, 10),     TABLE_COLUMN(R, value3, 11),
        TABLE_COLUMN(R, value4, 12),      TABLE_COLUMN(R, value5, 13),     TABLE_COLUMN(R, value6, 14),
        TABLE_COLUMN(R, value7, 15),      TABLE_COLUMN(R, value8, 16),     TABLE_COLUMN(R, value9, 17),
        TABLE_COLUMN(R, biaoti1key, 18),  TABLE_COLUMN(R, biaoti2key, 19), TABLE_COLUMN(R, miaoshu1key, 20),
        TABLE_COLUMN(R, miaoshu2key, 21), TABLE_COLUMN(R, daleiKey, 22),   TABLE_COLUMN(R, value10, 23),
    };
    return columns;
}
