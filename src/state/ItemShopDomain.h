#pragma once
// A shop boost level; the table of them is shared by all maps once loaded.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/RecordFields.h"

struct ItemShopDomain {
    static constexpr std::string_view kRecordName = "ItemShopDomain";

    std::int32_t idK = 0;  // shop item id
    float lv = 0.0f;       // boost level
    std::string piPei;     // names the station and the kind of effect

    static void Describe(gh::RecordFields<ItemShopDomain>& f) {
        f.Field("idK", &ItemShopDomain::idK)
            .Field("lv", &ItemShopDomain::lv)
            .Field("piPei", &ItemShopDomain::piPei);
    }
};
