#include "src/services/OxNetworkUtil.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/ShortHash.h"
#include "src/data/ConfigManager.h"
#include "src/services/AppDataManager.h"
#include "src/services/GameServices.h"
#include "src/services/NativeBridgeManager.h"

namespace {

// The device and app members every report repeats from the start report's record.
template <class Report>
void CopyCommonMembers(const OxNetworkUtil::AppInfo& common, Report& report) {
    report.pkg = common.pkg;
    report.chn = common.chn;
    report.ver = common.ver;
    report.uid = common.uid;
    report.dev = common.dev;
    report.os = common.os;
    report.sceneId = common.sceneId;
}

OxNetworkUtil::HubReads& Hub() {
    static OxNetworkUtil::HubReads reads;
    return reads;
}

const SaveSceneDomain* SaveMultiDomain() {
    return Hub().saveMultiDomain ? Hub().saveMultiDomain() : nullptr;
}

std::int32_t CurrentSceneNum() {
    if (const SaveSceneDomain* save = SaveMultiDomain()) return save->sceneNum;
    return ConfigManager::sceneId();
}

bool DebugSet() {
    return Hub().debug && Hub().debug();
}

// Day of the year, 1 to 366, in local time on the engine's clock.
std::int32_t DayOfYearToday() {
    std::time_t now = static_cast<std::time_t>(std::floor(gh::Clock::Now()));
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_yday + 1;
}

// A decimal 32-bit integer with optional blanks around it and an optional sign; empty otherwise.
std::optional<std::int32_t> ParseServerInt(std::string_view text) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    const bool plus = text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && (text.front() == '-' || text.front() == '+'))) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

void LogFailure(std::string_view what, const gh::WebResponse& r) {
    gh::Log::Warning(std::string(what) + " 失败: " + r.errorText);
}

}  // namespace

void OxNetworkUtil::SetHubReads(HubReads reads) {
    Hub() = std::move(reads);
}

OxNetworkUtil& OxNetworkUtil::Instance() {
    if (OxNetworkUtil* existing = m_instance.Get()) return *existing;
    gh::SceneObject* object = gh::SceneObject::Create("OxNetworkUtil");
    return *object->AddComponent<OxNetworkUtil>();  // Awake sets the instance
}

void OxNetworkUtil::Awake() {
    if (m_instance.Get() && m_instance.Get() != this) {
        gh::Log::Warning("OxNetworkUtil: a second client was made; the first stays the instance");
        return;
    }
    m_instance = this;
    DontDestroyOnLoad(gameObject());

    AppDataManager::Channel = NativeBridgeManager::getChannel();
    GameServices* services = GameServices::Current();
    if (!services) {
        gh::Log::Error("OxNetworkUtil: no game services, the install id and active days are not kept");
        return;
    }
    const std::string& uid = services->Device().uniqueId;
    gh::Prefs::Batch oneWrite(services->Prefs());  // the install id and the active days together
    services->Prefs().SetString(kUidKey, uid);
    AppDataManager::UID = services->Prefs().GetString(kUidKey);
    CountActiveDays();
}

void OxNetworkUtil::OnDestroy() {
    if (m_instance.Get() == this) m_instance = nullptr;
}

void OxNetworkUtil::CountActiveDays() {
    gh::Prefs& prefs = GameServices::Current()->Prefs();
    const std::int32_t today = DayOfYearToday();
    activeDate = prefs.GetInt(kActiveDateKey, 0);
    gh::Log::Info("当前是一年中的第" + std::to_string(today) + "天");
    if (activeDate == 0) {
        activeDate = 1;
        prefs.SetInt(kActiveDateKey, activeDate);
        prefs.SetInt(kActiveDateTimeKey, today);
    } else if (prefs.GetInt(kActiveDateTimeKey, 0) != today) {
        activeDate += 1;
        prefs.SetInt(kActiveDateKey, activeDate);
        prefs.SetInt(kActiveDateTimeKey, today);
    }
}

OxNetworkUtil::AppInfo OxNetworkUtil::MakeAppInfo(std::int32_t sceneId) const {
    AppInfo info;
    GameServices* services = GameServices::Current();
    info.pkg = NativeBridgeManager::GetPackageNameForWVP();
    info.chn = AppDataManager::Channel;
    info.uid = AppDataManager::UID;
    if (services) {
        info.ver = services->Device().appVersion;
        info.dev = services->Device().model;
        info.os = services->Device().operatingSystem;
    }
    info.deviceId = NativeBridgeManager::GetDeviceID();
    info.imei = NativeBridgeManager::GetImei();
    info.androidId = NativeBridgeManager::GetAndroidID();
    info.sceneId = sceneId;
    info.oaid = NativeBridgeManager::GetOaid();
    info.sig = NativeBridgeManager::GetSign();
    info.ua = NativeBridgeManager::GetUa();
    return info;
}

std::int64_t OxNetworkUtil::GetTimeStamp(bool toSeconds) {
    double seconds = gh::Clock::Now();
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<std::int64_t>(std::nearbyint(toSeconds ? seconds : seconds * 1000.0));
}

void OxNetworkUtil::Send(gh::WebMethod method, std::string_view path, std::string body, ReplyHandler handle) {
    gh::WebRequestInfo info;
    info.method = method;
    info.path = std::string(path);
    info.body = std::move(body);
    if (method == gh::WebMethod::Post) info.headers = {{"Content-Type", "application/json"}};
    info.timeout = kRequestTimeout;
    StartRoutine(Request(std::move(info), std::move(handle)));
}

gh::Routine OxNetworkUtil::Request(gh::WebRequestInfo info, ReplyHandler handle) {
    GameServices* services = GameServices::Current();
    if (!services) {
        gh::Log::Error("OxNetworkUtil: no game services, " + info.path + " is not sent");
        co_return;
    }
    gh::WebRequestHandle request = services->Web().Send(std::move(info));
    // The wait is made outside the co_await: GCC 12 destroys the captures of a lambda written
    // inside a co_await expression twice, which would release the request twice.
    gh::Wait::Awaiter replied = gh::Wait::Until([request] { return request->isDone(); });
    co_await replied;
    handle(*this, request->Result());
}

void OxNetworkUtil::PostStart(std::int32_t sceneNum) {
    isStarting = true;
    AppInfo info = MakeAppInfo(sceneNum);
    gh::Log::Info("uid=" + gh::ShortHash(info.uid) + " channel=" + info.chn);
    Send(gh::WebMethod::Post, kStartPath, gh::ToJsonText(info, gh::JsonConvention::EmptyTexts()),
         [](OxNetworkUtil& self, const gh::WebResponse& r) {
             if (r.error != gh::WebError::None) {
                 LogFailure("Start", r);
                 NativeBridgeManager::SendUmengEvent("start_error");
                 self.isStarting = false;
             } else if (r.status == 200) {
                 gh::Log::Info("Start 发送成功:" + gh::Log::Outside(r.text));
                 NativeBridgeManager::SendUmengEvent("start_success");
                 self.isStarting = false;
                 self.isStartSuccess = true;
             }
             gh::Log::Info("----------------数据启动数据传递完毕");
         });
}

void OxNetworkUtil::PostGame(bool isGood, bool isFirstSend, bool isSendSave) {
    if (!isGood) return;
    const SaveSceneDomain* save = SaveMultiDomain();
    const std::int32_t sceneNum = CurrentSceneNum();
    GameInfo game;
    game.appInfo = MakeAppInfo(sceneNum);
    game.userInfo.activeDate = activeDate;
    game.userInfo.guide = save ? save->guidContinueID : -1;
    if (isSendSave) {
        const GameDataDomain* record = nullptr;
        if (save) {
            auto it = save->sceneDomainDict.find(sceneNum);
            if (it != save->sceneDomainDict.end()) record = &it->second;
        }
        if (!record) {
            gh::Log::Warning("游戏数据: no record of map " + std::to_string(sceneNum) + ", not sent");
            return;
        }
        game.dataInfo = *record;
    }
    game.isFirstSend = isFirstSend;
    game.sceneId = sceneNum;
    Send(gh::WebMethod::Post, kGamePath, gh::ToJsonText(game, gh::JsonConvention::Nulls()),
         [](OxNetworkUtil&, const gh::WebResponse& r) {
             if (r.error != gh::WebError::None)
                 LogFailure("游戏数据", r);
             else if (r.status == 200)
                 gh::Log::Info("游戏数据 发送成功:" + gh::Log::Outside(r.text));
         });
}

void OxNetworkUtil::PostAD(std::int32_t loc, std::int32_t plf, std::int32_t opt, std::int32_t errorCode,
                           const std::string& codeId, std::int32_t type) {
    if (DebugSet()) return;
    gh::Log::Info("上报ttad" + gh::Log::Outside(codeId));
    AppInfo common = MakeAppInfo(CurrentSceneNum());
    AdInfo ad;
    ad.loc = loc;
    ad.type = type;
    ad.opt = opt;
    ad.errorCode = errorCode;
    CopyCommonMembers(common, ad);
    ad.plf = plf;
    ad.codeId = codeId;
    ad.sig = common.sig;
    ad.ua = common.ua;
    Send(gh::WebMethod::Post, kAdPath, gh::ToJsonText(ad, gh::JsonConvention::EmptyTexts()),
         [](OxNetworkUtil&, const gh::WebResponse& r) {
             if (r.error != gh::WebError::None) {
                 LogFailure("广告数据", r);
                 return;
             }
             if (r.status != 200 || r.text.empty()) return;
             gh::Log::Info("广告数据 发送成功:" + gh::Log::Outside(r.text));
             AdParam reply;
             if (!gh::FromJsonText(r.text, reply, gh::JsonConvention::EmptyTexts())) return;
             if (!reply.data.codeId.empty()) {
                 AppDataManager::CODEID = reply.data.codeId;
                 gh::Log::Info("codeId:" + gh::Log::Outside(AppDataManager::CODEID));
             }
         });
}

void OxNetworkUtil::PostCostData(std::int32_t type, std::int32_t opt) {
    AppInfo common = MakeAppInfo(CurrentSceneNum());
    CostInfo cost;
    CopyCommonMembers(common, cost);
    cost.type = type;
    cost.opt = opt;
    Send(gh::WebMethod::Post, kCostPath, gh::ToJsonText(cost, gh::JsonConvention::EmptyTexts()),
         [](OxNetworkUtil&, const gh::WebResponse& r) {
             if (r.error != gh::WebError::None)
                 LogFailure("钻石", r);
             else if (r.status == 200)
                 gh::Log::Info("钻石 发送成功:" + gh::Log::Outside(r.text));
         });
}

void OxNetworkUtil::PostAdConfig() {
    Send(gh::WebMethod::Get, kAdConfigPath, {}, [](OxNetworkUtil& self, const gh::WebResponse& r) {
        if (r.error != gh::WebError::None) {
            LogFailure("在线参数", r);
            return;
        }
        if (r.status == 200 && !r.text.empty()) self.TakeAdConfig(r.text);
    });
}

void OxNetworkUtil::TakeAdConfig(const std::string& text) {
    AdConfig config;
    if (!gh::FromJsonText(text, config, gh::JsonConvention::EmptyTexts())) return;
    const papam& p = config.param;
    if (!p.video.empty()) AppDataManager::RATE = p.video;
    if (!p.nativeAds.empty()) {
        auto count = ParseServerInt(p.nativeAds);
        if (!count) {
            gh::Log::Warning("在线参数: nativeAds '" + p.nativeAds +
                             "' is not an integer, the rest is skipped");
            return;
        }
        AppDataManager::TOTAL_GDT_SHOW_COUNT = *count;
    }
    if (!p.banner.empty()) AppDataManager::TIPS = p.banner;
    if (!p.scene.empty()) {
        auto scene = ParseServerInt(p.scene);
        if (!scene) {
            gh::Log::Warning("在线参数: scene '" + p.scene + "' is not an integer, the rest is skipped");
            return;
        }
        AppDataManager::LastFacilityID01 = *scene;
    }
    if (!AppDataManager::TIPS.empty()) {
        std::vector<std::string> tips = SplitAtCommas(AppDataManager::TIPS);
        AppDataManager::TIP =
            tips[static_cast<std::size_t>(gh::Random::Range(0, static_cast<int>(tips.size())))];
    }
    gh::Log::Info("RATE=" + AppDataManager::RATE +
                  " TOTAL_GDT_SHOW_COUNT=" + std::to_string(AppDataManager::TOTAL_GDT_SHOW_COUNT));
}
