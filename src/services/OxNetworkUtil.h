#pragma once
// The game's client of the report server: the start, game-data, advertisement and diamond-cost
// reports, the online advertisement parameters, the install identifier and the active-day
// counter in the stored settings, and Unix time stamps. A component on its own object that
// survives scene loads; each request is a routine that sends at once, waits for the reply in
// the background and handles it on a later frame. No caller waits for a request, and a reply
// changes at most a few settings. Device identifiers go out in the reports but never into the
// log.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/WebRequest.h"
#include "engine/sched/Routine.h"
#include "src/services/IAdReward.h"
#include "src/services/OxNetworkUtilRecords.h"
#include "src/state/SaveSceneDomain.h"

class OxNetworkUtil final : public gh::Component, public OxNetworkUtilRecords {
public:
    static constexpr std::int32_t TYPE_GET = 1;
    static constexpr std::int32_t TYPE_CONSUMPTION = 2;
    static constexpr std::int32_t OPT_1 = 1;
    static constexpr std::int32_t OPT_2 = 2;

    static constexpr std::string_view kStartPath = "/report/count/start";
    static constexpr std::string_view kGamePath = "/report/count/data";
    static constexpr std::string_view kAdPath = "/report/count/adv";
    static constexpr std::string_view kCostPath = "/report/count/cost";
    static constexpr std::string_view kAdConfigPath = "/analyze/online/param?pkg=haven&chn=ANDROID&ver=all";
    // No report may stay under way for the whole run; a time-out ends it as a network error.
    static constexpr std::chrono::milliseconds kRequestTimeout{30000};

    // Stored settings.
    static constexpr std::string_view kUidKey = "appInfo_uid";
    static constexpr std::string_view kActiveDateKey = "activeDate";
    static constexpr std::string_view kActiveDateTimeKey = "activeDate_Time";

    // What the client reads of the game state; the hub sets these. Without them the map
    // number comes from ConfigManager::sceneId(), the tutorial step is -1, no map record can
    // be sent and DEBUG reads as false.
    struct HubReads {
        std::function<const SaveSceneDomain*()> saveMultiDomain;
        std::function<bool()> debug;  // GlobalData.DEBUG
    };
    static void SetHubReads(HubReads reads);

    // The one client; made on its own kept object "OxNetworkUtil" when there is none.
    static OxNetworkUtil& Instance();

    bool isStarting = false;      // a start report is on its way
    bool isStartSuccess = false;  // a start report was answered with 200 in this run
    std::int32_t activeDate = 0;  // the active-day counter of this install

    // Start report of a map.
    void PostStart(std::int32_t sceneNum);
    // Game-data report; only when isGood. isSendSave adds the current map's record.
    void PostGame(bool isGood, bool isFirstSend, bool isSendSave);
    // Advertisement-result report; nothing while DEBUG is set.
    void PostAD(std::int32_t loc, std::int32_t plf, std::int32_t opt, std::int32_t errorCode,
                const std::string& codeId, std::int32_t type);
    // Diamond cost report, type TYPE_GET or TYPE_CONSUMPTION.
    void PostCostData(std::int32_t type, std::int32_t opt);
    // Fetches the online advertisement parameters into AppDataManager.
    void PostAdConfig();
    // The server's value of an offer (the offer window opens) and its cooldown (the player
    // answered); -1 to the callback when there is none (OxNetworkUtilAdValues.cpp).
    void PostAdReward(std::int32_t loc, const std::vector<std::int32_t>& keys, IAdReward& adReward,
                      std::function<void(double)> callback);
    void PostAdReward(std::int32_t loc, const std::vector<std::int32_t>& keys, std::function<void(double)> callback);
    void PostAdCD(std::int32_t loc, std::int32_t type, std::function<void(float)> callback);
    AdReward adRewardLocal;

    // Time since 1970-01-01 UTC on the engine's clock, in whole seconds or milliseconds,
    // rounded to the nearest (halves to even).
    static std::int64_t GetTimeStamp(bool toSeconds);

    // The common values of the reports with `sceneId`.
    AppInfo MakeAppInfo(std::int32_t sceneId) const;

    void Awake() override;
    void OnDestroy() override;

private:
    using ReplyHandler = std::function<void(OxNetworkUtil&, const gh::WebResponse&)>;

    // Sends, waits for the reply, hands it to `handle`.
    gh::Routine Request(gh::WebRequestInfo info, ReplyHandler handle);
    void Send(gh::WebMethod method, std::string_view path, std::string body, ReplyHandler handle);
    void CountActiveDays();
    void TakeAdConfig(const std::string& text);

    static inline gh::Ref<OxNetworkUtil> m_instance;
};
