// The hub's purse.
#include "src/state/GlobalData.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/state/EconomyMath.h"

namespace {

const gh::BigInt& TopUpCoins() {
    static const gh::BigInt v = gh::BigInt::Parse("9000000000000000000");
    return v;
}

}  // namespace

bool GlobalData::HasRecord(std::string_view operation) const {
    if (saveDomain) return true;
    gh::Log::Error("GlobalData." + std::string(operation) + ": no save record yet");
    return false;
}

void GlobalData::RaiseCurrencyChange() {
    CurrencyChangeEvent.Raise(saveDomain->currency.money, std::to_string(saveDomain->currency.diamond));
}

// ---- coins ----

gh::BigInt GlobalData::GetMoney() const {
    if (!HasRecord("GetMoney")) return gh::BigInt();
    return EconomyMath::ParseCoins(saveDomain->currency.money, "GlobalData.GetMoney");
}

gh::BigInt GlobalData::GetMoneyInt() const {
    return GetMoney();
}

void GlobalData::SetMoney(const gh::BigInt& money) {
    if (!HasRecord("SetMoney")) return;
    saveDomain->currency.money = money.ToString();
}

void GlobalData::AddMoneyK(const gh::BigInt& amount) {
    if (!HasRecord("AddMoneyK")) return;
    if (amount.Sign() < 0) {
        gh::Log::Error("GlobalData.AddMoneyK: negative amount " + amount.ToString() + " refused");
        return;
    }
    if (saveDomain->privilegeData.infinityCoin) return;
    SetMoney(GetMoney() + amount);
    RaiseCurrencyChange();
}

bool GlobalData::MinusMoneyK(const gh::BigInt& cost) {
    if (!HasRecord("MinusMoneyK")) return false;
    if (cost.Sign() < 0) {
        gh::Log::Error("GlobalData.MinusMoneyK: negative cost " + cost.ToString() + " refused");
        return false;
    }
    if (saveDomain->privilegeData.infinityCoin) return true;
    gh::BigInt money = GetMoney();
    if (money < cost) return false;
    money -= cost;
    SetMoney(money);
    RaiseCurrencyChange();
    return true;
}

// ---- diamonds ----

std::int32_t GlobalData::GetDiamond() const {
    if (!HasRecord("GetDiamond")) return 0;
    return saveDomain->currency.diamond;
}

void GlobalData::SetDiamond(std::int32_t diamond) {
    if (!HasRecord("SetDiamond")) return;
    saveDomain->currency.diamond = diamond;
}

void GlobalData::AddDiamond(std::int32_t amount) {
    if (!HasRecord("AddDiamond")) return;
    if (amount < 0) {
        gh::Log::Error("GlobalData.AddDiamond: negative amount " + std::to_string(amount) + " refused");
        return;
    }
    saveDomain->currency.diamond = EconomyMath::SaturatingAdd(saveDomain->currency.diamond, amount);
    RaiseCurrencyChange();
}

bool GlobalData::MinusDiamondK(std::int32_t cost) {
    if (!HasRecord("MinusDiamondK")) return false;
    if (cost < 0) {
        gh::Log::Error("GlobalData.MinusDiamondK: negative cost " + std::to_string(cost) + " refused");
        return false;
    }
    if (saveDomain->currency.diamond < cost) return false;
    saveDomain->currency.diamond -= cost;
    RaiseCurrencyChange();
    return true;
}

void GlobalData::SumDiamondsForAllScenes(std::int32_t sceneNum) {
    if (!saveMultiDomain) {
        gh::Log::Error("GlobalData.SumDiamondsForAllScenes: no all-maps record yet");
        return;
    }
    auto& maps = saveMultiDomain->sceneDomainDict;
    auto target = maps.find(sceneNum);
    if (target == maps.end()) {
        // Zeroing the other maps without a record to receive their diamonds would lose them.
        gh::Log::Error("GlobalData.SumDiamondsForAllScenes: no record of map " + std::to_string(sceneNum) +
                       "; diamonds left where they are");
        return;
    }
    std::int64_t sum = 0;  // at most a few maps of int32 each: no overflow here
    for (auto& [number, map] : maps) {
        sum += map.currency.diamond;
        map.currency.diamond = 0;
    }
    target->second.currency.diamond = EconomyMath::ClampToInt32(sum);
}

gh::BigInt GlobalData::Lerp(const gh::BigInt& a, const gh::BigInt& b, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);  // NaN stays NaN and reads as 0 below
    if (clamped >= 1.0f) return b;
    const std::int32_t k = EconomyMath::ToInt32(clamped * 10000.0f, "GlobalData.Lerp");
    return (a * gh::BigInt(10000) + (b - a) * gh::BigInt(k)) / gh::BigInt(10000);
}

void GlobalData::EnoughMoneyTopUp() {
    if (!DEBUGEnoughMoney && !EnoughMoneyCanAD) return;
    if (!HasRecord("EnoughMoneyTopUp")) return;
    if (GetMoney() >= gh::BigInt(900000)) return;
    AddMoneyK(TopUpCoins());
    AddDiamond(9000);
}
