#include "src/services/PrivilegeManager.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/BigInt.h"
#include "src/data/ConfigManager.h"
#include "src/services/AppDataManager.h"
#include "src/services/GameServices.h"
#include "src/services/NativeBridgeManager.h"
#include "src/services/OxNetworkUtil.h"
#include "src/state/GlobalData.h"

namespace {

constexpr std::int32_t kPlaces[] = {1, 2, 3, 4};

std::int32_t CurrentMap() {
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveMultiDomain) return hub->saveMultiDomain->sceneNum;
    return ConfigManager::sceneId();
}

GameDataDomain* CurrentRecord() {
    GlobalData* hub = GlobalData::Instance;
    return hub ? hub->saveDomain.get() : nullptr;
}

bool* PlaceFlag(PrivilegeDomain& p, std::int32_t place) {
    switch (place) {
        case 1:
            return &p.removeAdShop;
        case 2:
            return &p.removeAdRecruit;
        case 3:
            return &p.removeAdDuoble;
        case 4:
            return &p.removeAdPopup;
        default:
            return nullptr;
    }
}

// The places of a "1-3" text: pieces that are whole numbers, empty pieces dropped; [0] for "".
std::vector<std::int32_t> ReadPlaces(const std::string& moudle) {
    if (moudle.empty()) return {0};
    std::vector<std::int32_t> out;
    std::size_t start = 0;
    while (start <= moudle.size()) {
        std::size_t dash = moudle.find('-', start);
        if (dash == std::string::npos) dash = moudle.size();
        const std::string_view piece(moudle.data() + start, dash - start);
        std::int32_t n = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size()) out.push_back(n);
        start = dash + 1;
    }
    return out;
}

std::int32_t Seconds(const std::string& validTime) {
    std::int64_t n = 0;
    std::from_chars(validTime.data(), validTime.data() + validTime.size(), n);
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, INT32_MAX));
}

// The grant's amount is usable: coins and diamonds need `num`, privileges `validTime`.
bool UsableGrant(const PrivilegeData& data) {
    switch (data.type) {
        case 1:
        case 2:
            if (PrivilegeManager::IsWholeAmount(data.num)) return true;
            gh::Log::Warning("PrivilegeManager: the grant " + gh::Log::Outside(data.code) + " has no usable amount \"" +
                             gh::Log::Outside(data.num) + "\"; refused");
            return false;
        case 3:
        case 4:
            if (PrivilegeManager::IsWholeAmount(data.validTime)) return true;
            gh::Log::Warning("PrivilegeManager: the grant " + gh::Log::Outside(data.code) + " has no usable time \"" +
                             gh::Log::Outside(data.validTime) + "\"; refused");
            return false;
        default:
            gh::Log::Warning("PrivilegeManager: the grant " + gh::Log::Outside(data.code) + " is of no known kind " +
                             std::to_string(data.type) + "; refused");
            return false;
    }
}

}  // namespace

std::span<const gh::EnumEntry<PrivilegeType>> DescribeEnum(PrivilegeType*) {
    static constexpr gh::EnumEntry<PrivilegeType> entries[] = {
        GH_ENUM_ENTRY(PrivilegeType, AllAD),     GH_ENUM_ENTRY(PrivilegeType, ADShop),
        GH_ENUM_ENTRY(PrivilegeType, ADRecruit), GH_ENUM_ENTRY(PrivilegeType, ADDouble),
        GH_ENUM_ENTRY(PrivilegeType, ADPop),     GH_ENUM_ENTRY(PrivilegeType, InfinityCoin),
    };
    return entries;
}

void PrivilegeManager::Awake() {
    InstanceK = this;
    isNotCALL = false;
    privilegeDict.clear();
}

void PrivilegeManager::Start() {
    CheckPerMin();
}

void PrivilegeManager::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

bool PrivilegeManager::IsWholeAmount(const std::string& text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return gh::BigInt::TryParse(text).has_value();
}

std::string PrivilegeManager::PlainText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "＜";
        else if (c == '>')
            out += "＞";
        else
            out += c;
    }
    return out;
}

GameDataDomain* PrivilegeManager::TargetRecord(const PrivilegeData& data) {
    if (data.sceneId == 0) return CurrentRecord();
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveMultiDomain) return nullptr;
    auto it = hub->saveMultiDomain->sceneDomainDict.find(data.sceneId);
    return it == hub->saveMultiDomain->sceneDomainDict.end() ? nullptr : &it->second;
}

PrivilegeInfo PrivilegeManager::MakeInfo() const {
    PrivilegeInfo info;
    info.chn = AppDataManager::Channel;
    info.uid = AppDataManager::UID;
    if (GameServices* services = GameServices::Current()) {
        info.ver = services->Device().appVersion;
        info.dev = services->Device().model;
        info.os = services->Device().operatingSystem;
    }
    info.sceneId = CurrentMap();
    info.sig = NativeBridgeManager::GetSign();
    info.code = code;
    GlobalData* hub = GlobalData::Instance;
    info.maxSceneId = hub && hub->saveMultiDomain
                          ? static_cast<std::int32_t>(hub->saveMultiDomain->sceneDomainDict.size())
                          : 0;
    return info;
}

void PrivilegeManager::SendGetPrivilegeRequest(const std::string& typedCode) {
    code = typedCode;
    gh::Log::Info("发送特权请求");
    redeemPending = true;
    StartRoutine(Post(kCheckPath, gh::ToJsonText(MakeInfo(), gh::JsonConvention::EmptyTexts()), true));
}

void PrivilegeManager::CheckPerMin() {
    gh::Log::Info("发送特权请求");
    StartRoutine(Post(kInfoPath, gh::ToJsonText(MakeInfo(), gh::JsonConvention::EmptyTexts()), false));
}

gh::Routine PrivilegeManager::Post(std::string_view path, std::string body, bool redeem) {
    GameServices* services = GameServices::Current();
    gh::WebResponse result;
    if (!services) {
        result = {gh::WebError::Network, 0, {}, "no game services", false};
    } else {
        gh::WebRequestInfo info;
        info.method = gh::WebMethod::Post;
        info.path = std::string(path);
        info.body = std::move(body);
        info.headers = {{"Content-Type", "application/json"}};
        info.timeout = OxNetworkUtil::kRequestTimeout;
        gh::WebRequestHandle request = services->Web().Send(std::move(info));
        // The wait is made outside the co_await (see OxNetworkUtil::Request).
        gh::Wait::Awaiter replied = gh::Wait::Until([request] { return request->isDone(); });
        co_await replied;
        result = request->Result();
    }
    if (redeem)
        TakeRedeem(result);
    else
        TakeRemain(result);
}

void PrivilegeManager::ShowMessage() {
    if (auto* screen = gh::Object::FindObjectOfType<RedeemCodeScreen>()) screen->ShowErrorMsg(resStr);
}

void PrivilegeManager::TakeRedeem(const gh::WebResponse& r) {
    redeemPending = false;
    PrivilegeDataBig reply;
    bool read = false;
    if (r.error != gh::WebError::None) {
        gh::Log::Warning("特权请求 失败: " + r.errorText);
    } else if (r.status != 200) {
        gh::Log::Warning("特权请求: status " + std::to_string(r.status));
    } else if (r.text.empty()) {
        gh::Log::Info("特权请求回复的是空值");
    } else if (!gh::FromJsonText(r.text, reply, gh::JsonConvention::EmptyTexts())) {
        gh::Log::Warning("特权请求: the reply cannot be read");
    } else {
        read = true;
    }
    if (!read) {
        resStr = std::string(kNoAnswer);
        ShowMessage();
        return;
    }
    privilegeDataBig4 = reply;
    const std::int32_t map = CurrentMap();
    if (reply.busCode != 0) {
        resStr = PlainText(reply.busMsg);
    } else if (reply.data.sceneId == 0 || reply.data.sceneId == map) {
        resStr = "兑换成功！";
    } else {
        const std::string n = std::to_string(reply.data.sceneId);
        resStr = "兑换成功！但是注意：你使用的兑换码是场景" + n + "的，只适用场景 " + n;
    }
    if (reply.busCode == 0 && !UsableGrant(reply.data)) {
        resStr = "兑换失败：兑换内容有误";
        ShowMessage();
        return;
    }
    ShowMessage();
    if (reply.busCode != 0) return;
    privilegeData3 = reply.data;
    if (auto* screen = gh::Object::FindObjectOfType<RedeemCodeScreen>()) screen->CanShowPrivilegePanel();
}

void PrivilegeManager::TakeRemain(const gh::WebResponse& r) {
    if (r.error != gh::WebError::None) {
        gh::Log::Warning("特权请求 失败: " + r.errorText);
        return;
    }
    if (r.status != 200) return;
    if (r.text.empty()) {
        gh::Log::Info("特权请求回复的是空值");
        return;
    }
    PrivilegeDataReminData reply;
    if (!gh::FromJsonText(r.text, reply, gh::JsonConvention::EmptyTexts())) return;
    privilegeDataRemain = reply;
    if (!reply.list.empty()) {
        for (PrivilegeData& record : privilegeDataRemain.list) {
            SetPrivilege(record);
            SetCDUI(record);
        }
    } else {
        CancelInvoke();
        DisableAllPrivilege();
    }
    if (!isNotCALL && !reply.list.empty()) {
        isNotCALL = true;
        InvokeRepeating("CheckPerMin", kRemainInterval, kRemainInterval);
    }
}

void PrivilegeManager::SetPrivilege(PrivilegeData& data) {
    if (data.code == noGetData) return;
    if (!UsableGrant(data)) return;
    GameDataDomain* target = TargetRecord(data);
    if (!target) {
        gh::Log::Error("使用的是未解锁场景的兑换码");
        return;
    }
    data.adFreePlaces.clear();
    if (data.type == 4) {
        data.adFreeNum = static_cast<std::int32_t>(PrivilegeType::InfinityCoin);
    } else if (data.type == 3) {
        const std::vector<std::int32_t> places = ReadPlaces(data.moudle);
        PrivilegeDomain& flags = target->privilegeData;
        if (std::find(places.begin(), places.end(), 0) != places.end()) {
            data.adFreeAll = true;
            data.adFreeNum = 0;
            for (std::int32_t p : kPlaces) {
                *PlaceFlag(flags, p) = true;
                data.adFreePlaces.push_back(p);
            }
        } else {
            for (std::int32_t p : kPlaces) {
                if (std::find(places.begin(), places.end(), p) == places.end()) continue;
                *PlaceFlag(flags, p) = true;
                data.adFreeNum = p;
                data.adFreePlaces.push_back(p);
            }
            if (data.adFreePlaces.empty()) {
                gh::Log::Warning("PrivilegeManager: the grant " + gh::Log::Outside(data.code) + " names no place (\"" +
                                 gh::Log::Outside(data.moudle) + "\")");
                return;
            }
        }
    }
    if (privilegeDict.contains(data.adFreeNum)) return;
    if (data.adFreeNum == 0) {
        GameDataDomain* current = CurrentRecord();
        for (std::int32_t p : kPlaces) {
            auto it = privilegeDict.find(p);
            if (it == privilegeDict.end()) continue;
            if (current && std::find(current->replaceDuiHuanMa.begin(), current->replaceDuiHuanMa.end(),
                                     it->second.code) == current->replaceDuiHuanMa.end())
                current->replaceDuiHuanMa.push_back(it->second.code);
            privilegeDict.erase(it);
        }
    }
    privilegeDict[data.adFreeNum] = data;
}

void PrivilegeManager::StartInfinityCoin(GameDataDomain& record) {
    if (!record.privilegeData.infinityCoin) {
        record.currency.infinityMoney = record.currency.money;
        record.privilegeData.infinityCoin = true;
    }
    record.currency.money = std::string(kInfinityCoins);
}

void PrivilegeManager::EndInfinityCoin(GameDataDomain& record) {
    if (record.privilegeData.infinityCoin) record.currency.money = record.currency.infinityMoney;
    record.privilegeData.infinityCoin = false;
    privilegeDict.erase(static_cast<std::int32_t>(PrivilegeType::InfinityCoin));
}

void PrivilegeManager::SetCDUI(const PrivilegeData& data) {
    if (data.code == noGetData || !UsableGrant(data)) return;
    PrivilegeCountdowns* countdowns = gh::Object::FindObjectOfType<PrivilegeCountdowns>();
    const std::int32_t seconds = Seconds(data.validTime);
    if (data.type == 4) {
        GameDataDomain* target = TargetRecord(data);
        if (!target) return;
        StartInfinityCoin(*target);
        if (countdowns) countdowns->SetInfinitySeconds(seconds);
    }
    if (data.type != 3) return;
    const std::int32_t key = data.adFreeNum;
    if (!countdowns) return;
    if (key == 0) {
        for (std::int32_t p : kPlaces) countdowns->ShowPlaceCountdown(static_cast<PrivilegeType>(p), seconds);
    } else if (key >= 1 && key <= 4) {
        countdowns->ShowPlaceCountdown(static_cast<PrivilegeType>(key), seconds);
    }
}

void PrivilegeManager::DisableAllPrivilege() {
    if (auto* countdowns = gh::Object::FindObjectOfType<PrivilegeCountdowns>())
        countdowns->EndAllPlaceCountdowns();
    if (GameDataDomain* current = CurrentRecord())
        for (std::int32_t p : kPlaces) *PlaceFlag(current->privilegeData, p) = false;
}

void PrivilegeManager::EndPrivilege(std::int32_t key) {
    auto it = privilegeDict.find(key);
    if (it == privilegeDict.end()) it = privilegeDict.find(0);
    GameDataDomain* current = CurrentRecord();
    std::vector<std::int32_t> places;
    if (it != privilegeDict.end()) places = it->second.adFreePlaces;
    if (places.empty() && key >= 1 && key <= 4) places.push_back(key);
    if (current)
        for (std::int32_t p : places)
            if (bool* flag = PlaceFlag(current->privilegeData, p)) *flag = false;
    if (it != privilegeDict.end()) privilegeDict.erase(it);
}

float PrivilegeManager::GetFreeADInterval(std::int32_t adMode) const {
    if (auto it = privilegeDict.find(adMode); it != privilegeDict.end()) return it->second.intervalTime;
    if (auto it = privilegeDict.find(0); it != privilegeDict.end()) return it->second.intervalTime;
    return -1.0f;
}

std::string PrivilegeManager::GetVersion() const {
    GameServices* services = GameServices::Current();
    return services ? services->Device().appVersion : std::string();
}

std::string PrivilegeManager::GetUid() const {
    return AppDataManager::UID;
}

void PrivilegeManager::Describe(gh::TypeBuilder<PrivilegeManager>& t) {
    t.Base<gh::Component>()
        .Method("CheckPerMin", &PrivilegeManager::CheckPerMin)
        .Method("GetRemainPrivilege", &PrivilegeManager::GetRemainPrivilege)
        .Method("SendGetPrivilegeRequest", &PrivilegeManager::SendGetPrivilegeRequest)
        .Method("DisableAllPrivilege", &PrivilegeManager::DisableAllPrivilege);
}
