#include "src/data/ConfigManager.h"

#include <cmath>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "src/data/OxTable.h"

namespace {

struct LazyText {
    std::function<std::string()> provider;
    std::optional<std::string> value;
    bool warned = false;

    const std::string& Get(std::string_view what) {
        static const std::string empty;
        if (value) return *value;
        if (!provider) {
            if (!warned)
                gh::Log::Warning(std::string("ConfigManager: ") + std::string(what) +
                                 " asked before the bridge is set");
            warned = true;
            return empty;
        }
        value = provider();
        return *value;
    }
};

LazyText& PkgValue() {
    static LazyText v;
    return v;
}
LazyText& CodeIdValue() {
    static LazyText v;
    return v;
}
std::function<std::int32_t()>& SceneIdProvider() {
    static std::function<std::int32_t()> provider;
    return provider;
}

std::int64_t ServerCoins(double value, std::string_view offer) {
    if (value == -1.0) {
        gh::Log::Info(std::string(offer) + ": no server value (-1)");
        return -1;
    }
    if (!std::isfinite(value) || value < 0.0) {
        gh::Log::Warning(std::string(offer) + ": unusable server value " + std::to_string(value) +
                         ", taken as -1");
        return -1;
    }
    if (value >= static_cast<double>(ConfigManager::kMaxServerCoins)) return ConfigManager::kMaxServerCoins;
    return static_cast<std::int64_t>(value);  // toward zero
}

}  // namespace

void ConfigManager::Init() {
    config = OxTable::Instance().GameTable;
    InitUpgradeDict();
}

void ConfigManager::InitUpgradeDict() {
    allUpgradeItemData.clear();
    if (!config) return;
    std::set<std::string, std::less<>> closed;  // stations whose run of rows has ended
    const std::string* runName = nullptr;
    for (const auto& row : config->UpgradeCanavsConfigData) {
        if (runName && *runName != row->nameDaLei) {
            closed.insert(*runName);
            if (closed.count(row->nameDaLei)) {
                gh::Log::Warning("ConfigManager: upgrade rows of " + row->nameDaLei +
                                 " are split in two runs; they are merged");
            }
        }
        runName = &row->nameDaLei;
        auto& group = allUpgradeItemData[row->nameDaLei];
        auto [it, inserted] = group.insert_or_assign(row->idXL, row);
        if (!inserted) {
            gh::Log::Warning("ConfigManager: upgrade row " + std::to_string(row->idXL) + " of " +
                             row->nameDaLei + " comes twice; the later row is kept");
        }
    }
    for (auto& [name, group] : allUpgradeItemData) {
        if (!group.count(1)) gh::Log::Warning("ConfigManager: upgrade rows of " + name + " have no row 1");
        auto last = group.find(static_cast<std::int32_t>(group.size()));
        if (last == group.end()) {
            gh::Log::Warning("ConfigManager: upgrade rows of " + name + " have no last row " +
                             std::to_string(group.size()));
        } else if (last->second->maxLV == -1) {
            last->second->maxLV = 1000;  // open-ended last row
        }
    }
}

std::shared_ptr<JianZhuData> ConfigManager::GetJianZhuConfig(std::string_view name) const {
    return config ? FindRow(config->JianZhuDataBybuildName, name) : nullptr;
}

std::shared_ptr<UpgradeCanavsConfigData> ConfigManager::GetUpgradeItemData(std::string_view nameDL,
                                                                           std::int32_t idXL) const {
    auto group = allUpgradeItemData.find(nameDL);
    if (group == allUpgradeItemData.end()) return nullptr;
    return FindRow(group->second, idXL);
}

std::shared_ptr<UpgradeCanavsConfigData> ConfigManager::GetUpgradeLastItemData(
    std::string_view nameDL) const {
    auto group = allUpgradeItemData.find(nameDL);
    if (group == allUpgradeItemData.end()) return nullptr;
    return FindRow(group->second, static_cast<std::int32_t>(group->second.size()));
}

std::shared_ptr<PopupData> ConfigManager::GetPopupData(std::string_view type) const {
    return config ? FindRow(config->PopupDataBytype, type) : nullptr;
}

bool ConfigManager::CanClickBuildItem(std::int32_t id) const {
    return static_cast<std::int64_t>(allUpgradeItemData.size()) >= id;
}

float ConfigManager::GetAniMachineTime(std::int32_t id) const {
    auto row = config ? FindRow(config->AnimMachineDataByid, id) : nullptr;
    if (!row) {
        gh::Log::Warning("ConfigManager.GetAniMachineTime: no clip length for station " + std::to_string(id));
        return 0.0f;
    }
    return row->animTime;
}

std::int64_t ConfigManager::GetAD2ByServer() const {
    return ServerCoins(ad2Num, "ad2");
}
std::int64_t ConfigManager::GetAD3ByServer() const {
    return ServerCoins(ad3Num, "ad3");
}

std::int32_t ConfigManager::sceneId() {
    const auto& provider = SceneIdProvider();
    return provider ? provider() : 1;
}

const std::string& ConfigManager::Pkg() {
    return PkgValue().Get("Pkg");
}
const std::string& ConfigManager::CodeId() {
    return CodeIdValue().Get("CodeId");
}

void ConfigManager::SetSceneIdProvider(std::function<std::int32_t()> provider) {
    SceneIdProvider() = std::move(provider);
}

void ConfigManager::SetBridgeProviders(std::function<std::string()> packageName,
                                       std::function<std::string()> positionId) {
    PkgValue() = LazyText{std::move(packageName), std::nullopt, false};
    CodeIdValue() = LazyText{std::move(positionId), std::nullopt, false};
}
