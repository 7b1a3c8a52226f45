#include "src/data/ShopData.h"

std::span<const TableColumn<ShopData>> ShopData::Columns() {
    using R = ShopData;
    static constexpr TableColumn<R> columns[] = {
        TABLE_COLUMN(R, ID, 0),     TABLE_COLUMN(R, NameKey, 1), TABLE_COLUMN(R, Deskey, 2),
        TABLE_COLUMN(R, effect, 3), TABLE_COLUMN(R, pic, 4),     TABLE_COLUMN(R, effectMax, 5),
        TABLE_COLUMN(R, PiPei, 6),
    };
    return columns;
}
