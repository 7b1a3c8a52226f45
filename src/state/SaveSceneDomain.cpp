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

SaveSceneDomain SaveSceneDomain::Snapshot() const {
    SaveSceneDomain copy = *this;
    std::map<const ShopTable*, std::shared_ptr<ShopTable>> tables;
    for (auto& [number, map] : copy.sceneDomainDict) {
        if (!map.shopDict) continue;
        std::shared_ptr<ShopTable>& table = tables[map.shopDict.get()];
        if (!table) table = std::make_shared<ShopTable>(*map.shopDict);
        map.shopDict = table;
    }
    return copy;
}
