#pragma once
// The report server's request and reply records, members in the order the server expects.
// AppInfo, AdInfo and CostInfo are written with JsonConvention::EmptyTexts (a missing text as
// ""); GameInfo with JsonConvention::Nulls (no map record as null). Replies are read
// tolerantly: members a reply lacks keep their empty values. OxNetworkUtil inherits these, so
// they are named OxNetworkUtil::AppInfo and so on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/RecordFields.h"
#include "src/state/GameDataDomain.h"

struct OxNetworkUtilRecords {
    struct AppInfo {
        static constexpr std::string_view kRecordName = "AppInfo";
        std::string pkg, chn, ver, uid, dev, os, deviceId, imei, androidId;
        std::int32_t sceneId = 0;
        std::string oaid, sig, ua;

        static void Describe(gh::RecordFields<AppInfo>& f) {
            f.Field("pkg", &AppInfo::pkg)
                .Field("chn", &AppInfo::chn)
                .Field("ver", &AppInfo::ver)
                .Field("uid", &AppInfo::uid)
                .Field("dev", &AppInfo::dev)
                .Field("os", &AppInfo::os)
                .Field("deviceId", &AppInfo::deviceId)
                .Field("imei", &AppInfo::imei)
                .Field("androidId", &AppInfo::androidId)
                .Field("sceneId", &AppInfo::sceneId)
                .Field("oaid", &AppInfo::oaid)
                .Field("sig", &AppInfo::sig)
                .Field("ua", &AppInfo::ua);
        }
    };

    struct UserInfo {
        static constexpr std::string_view kRecordName = "UserInfo";
        std::int32_t activeDate = 0, shareNum = 0, shareCount = 0, pass = 0, level = 0, guide = 0;

        static void Describe(gh::RecordFields<UserInfo>& f) {
            f.Field("activeDate", &UserInfo::activeDate)
                .Field("shareNum", &UserInfo::shareNum)
                .Field("shareCount", &UserInfo::shareCount)
                .Field("pass", &UserInfo::pass)
                .Field("level", &UserInfo::level)
                .Field("guide", &UserInfo::guide);
        }
    };

    struct GameInfo {
        static constexpr std::string_view kRecordName = "GameInfo";
        AppInfo appInfo;
        UserInfo userInfo;
        std::optional<GameDataDomain> dataInfo;  // the current map's record, or null
        bool isFirstSend = false;
        std::int32_t sceneId = 0;

        static void Describe(gh::RecordFields<GameInfo>& f) {
            f.Field("appInfo", &GameInfo::appInfo)
                .Field("userInfo", &GameInfo::userInfo)
                .Field("dataInfo", &GameInfo::dataInfo)
                .Field("isFirstSend", &GameInfo::isFirstSend)
                .Field("sceneId", &GameInfo::sceneId);
        }
    };

    struct AdInfo {
        static constexpr std::string_view kRecordName = "AdInfo";
        std::int32_t loc = 0, type = 0, opt = 0, errorCode = 0;
        std::string pkg, chn, ver, uid, dev, os;
        std::int32_t plf = 0;
        std::string codeId;
        std::int32_t sceneId = 0;
        std::string sig, ua;

        static void Describe(gh::RecordFields<AdInfo>& f) {
            f.Field("loc", &AdInfo::loc)
                .Field("type", &AdInfo::type)
                .Field("opt", &AdInfo::opt)
                .Field("errorCode", &AdInfo::errorCode)
                .Field("pkg", &AdInfo::pkg)
                .Field("chn", &AdInfo::chn)
                .Field("ver", &AdInfo::ver)
                .Field("uid", &AdInfo::uid)
                .Field("dev", &AdInfo::dev)
                .Field("os", &AdInfo::os)
                .Field("plf", &AdInfo::plf)
                .Field("codeId", &AdInfo::codeId)
                .Field("sceneId", &AdInfo::sceneId)
                .Field("sig", &AdInfo::sig)
                .Field("ua", &AdInfo::ua);
        }
    };

    struct CostInfo {
        static constexpr std::string_view kRecordName = "CostInfo";
        std::string pkg, chn, ver, uid, dev, os;
        std::int32_t type = 0, opt = 0, sceneId = 0;

        static void Describe(gh::RecordFields<CostInfo>& f) {
            f.Field("pkg", &CostInfo::pkg)
                .Field("chn", &CostInfo::chn)
                .Field("ver", &CostInfo::ver)
                .Field("uid", &CostInfo::uid)
                .Field("dev", &CostInfo::dev)
                .Field("os", &CostInfo::os)
                .Field("type", &CostInfo::type)
                .Field("opt", &CostInfo::opt)
                .Field("sceneId", &CostInfo::sceneId);
        }
    };

    // Reply of the advertisement report.
    struct AdData {
        static constexpr std::string_view kRecordName = "AdData";
        std::string appId, codeId;

        static void Describe(gh::RecordFields<AdData>& f) {
            f.Field("appId", &AdData::appId).Field("codeId", &AdData::codeId);
        }
    };
    struct AdParam {
        static constexpr std::string_view kRecordName = "AdParam";
        std::int32_t busCode = 0;
        std::string busMsg;
        AdData data;

        static void Describe(gh::RecordFields<AdParam>& f) {
            f.Field("busCode", &AdParam::busCode)
                .Field("busMsg", &AdParam::busMsg)
                .Field("data", &AdParam::data);
        }
    };

    // Reply of the online advertisement parameters.
    struct papam {
        static constexpr std::string_view kRecordName = "papam";
        std::string banner;
        std::int32_t check = 0;
        std::string nativeAds;
        std::int32_t time1 = 0, time2 = 0;
        std::string video, scene;

        static void Describe(gh::RecordFields<papam>& f) {
            f.Field("banner", &papam::banner)
                .Field("check", &papam::check)
                .Field("nativeAds", &papam::nativeAds)
                .Field("time1", &papam::time1)
                .Field("time2", &papam::time2)
                .Field("video", &papam::video)
                .Field("scene", &papam::scene);
        }
    };
    struct AdConfig {
        static constexpr std::string_view kRecordName = "AdConfig";
        std::int32_t busCode = 0;
        std::string busMsg;
        papam param;

        static void Describe(gh::RecordFields<AdConfig>& f) {
            f.Field("busCode", &AdConfig::busCode)
                .Field("busMsg", &AdConfig::busMsg)
                .Field("param", &AdConfig::param);
        }
    };
};
