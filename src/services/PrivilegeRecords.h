#pragma once
// Redeem-code grants as the server sends them, its replies and the request the game sends.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RecordFields.h"
#include "engine/reflect/EnumInfo.h"

// The privilege dictionary's keys and the countdown icons' pictures.
enum class PrivilegeType : std::int32_t {
    AllAD = 0,
    ADShop = 1,
    ADRecruit = 2,
    ADDouble = 3,
    ADPop = 4,
    InfinityCoin = 10,
};
std::span<const gh::EnumEntry<PrivilegeType>> DescribeEnum(PrivilegeType*);

struct PrivilegeData {
    static constexpr std::string_view kRecordName = "PrivilegeData";
    static constexpr std::string_view kNoGrant = "没有返回";

    std::string code = std::string(kNoGrant);
    std::string app;
    std::int32_t type = 0;  // 1 coins, 2 diamonds, 3 no advertisements, 4 unlimited coins
    std::string num;        // coins or diamonds, decimal text
    std::int32_t sceneId = 0;
    std::string moudle;     // type 3: places "1-3"; empty: all places
    std::string validTime;  // remaining seconds, decimal text
    float intervalTime = 0.0f;
    // Filled by the game.
    bool adFreeAll = false;
    std::int32_t adFreeNum = -1;
    std::vector<std::int32_t> adFreePlaces;  // every place a type 3 grant set

    static void Describe(gh::RecordFields<PrivilegeData>& f) {
        f.Field("code", &PrivilegeData::code)
            .Field("app", &PrivilegeData::app)
            .Field("type", &PrivilegeData::type)
            .Field("num", &PrivilegeData::num)
            .Field("sceneId", &PrivilegeData::sceneId)
            .Field("moudle", &PrivilegeData::moudle)
            .Field("validTime", &PrivilegeData::validTime)
            .Field("intervalTime", &PrivilegeData::intervalTime);
    }
};

struct PrivilegeDataBig {
    static constexpr std::string_view kRecordName = "PrivilegeDataBig";
    std::int32_t busCode = -1;
    std::string busMsg;
    PrivilegeData data;
    static void Describe(gh::RecordFields<PrivilegeDataBig>& f) {
        f.Field("busCode", &PrivilegeDataBig::busCode)
            .Field("busMsg", &PrivilegeDataBig::busMsg)
            .Field("data", &PrivilegeDataBig::data);
    }
};

struct PrivilegeDataReminData {
    static constexpr std::string_view kRecordName = "PrivilegeDataReminData";
    std::int32_t busCode = -1;
    std::string busMsg;
    std::vector<PrivilegeData> list;
    static void Describe(gh::RecordFields<PrivilegeDataReminData>& f) {
        f.Field("busCode", &PrivilegeDataReminData::busCode)
            .Field("busMsg", &PrivilegeDataReminData::busMsg)
            .Field("list", &PrivilegeDataReminData::list);
    }
};

struct PrivilegeInfo {
    static constexpr std::string_view kRecordName = "PrivilegeInfo";
    std::string pkg = "Gearhaven";
    std::string chn, ver, uid, dev, os, deviceId, imei, androidId;
    std::int32_t sceneId = 0;
    std::string oaid, sig, code;
    std::int32_t maxSceneId = 0;

    static void Describe(gh::RecordFields<PrivilegeInfo>& f) {
        f.Field("pkg", &PrivilegeInfo::pkg)
            .Field("chn", &PrivilegeInfo::chn)
            .Field("ver", &PrivilegeInfo::ver)
            .Field("uid", &PrivilegeInfo::uid)
            .Field("dev", &PrivilegeInfo::dev)
            .Field("os", &PrivilegeInfo::os)
            .Field("deviceId", &PrivilegeInfo::deviceId)
            .Field("imei", &PrivilegeInfo::imei)
            .Field("androidId", &PrivilegeInfo::androidId)
            .Field("sceneId", &PrivilegeInfo::sceneId)
            .Field("oaid", &PrivilegeInfo::oaid)
            .Field("sig", &PrivilegeInfo::sig)
            .Field("code", &PrivilegeInfo::code)
            .Field("maxSceneId", &PrivilegeInfo::maxSceneId);
    }
};
