#include "src/state/SaveSceneDomain.h"

std::shared_ptr<ShopTable> SaveSceneDomain::ShareShopDict() {
    auto merged = std::make_shared<ShopTable>();
    for (auto& [number, map] : sceneDomainDict) {
        if (!map.shopDict) continue;
        for (const auto& [id, item] : *map.shopDict) {
            auto [it, added] = merged->try_emplace(id, item);
            if (!added) it->second.lv = item.lv;
        }
    }
    for (auto& [number, map] : sceneDomainDict) map.shopDict = merged;
    return merged;
}
