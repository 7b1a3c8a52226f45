#pragma once
// The two short requests by which the server sets an offer's reward and its cooldown. Both give up
// after 1 second and hand -1 to their caller whenever they end without a usable answer: no
// connection, the time-out, an error status, another status, an empty or unreadable reply, a
// non-zero busCode, or a value that cannot be right (not finite, negative, absurdly large). A
// cooldown below kMinCooldown seconds is raised to it, so an offer never comes back every frame.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/RecordFields.h"
#include "src/services/IAdReward.h"

// The members every advertisement-value request ends with. Each body repeats them after its own
// members (the body's own `sceneId` stands for the common one, written once).
struct PostDataBase {
    std::string pkg, chn, ver, dev, os, uid;
    std::int32_t sceneId = 0;

    // Filled from the table settings, the phone side and the device.
    void Fill();
    template <class Body>
    void CopyTo(Body& body) const {
        body.pkg = pkg;
        body.chn = chn;
        body.ver = ver;
        body.dev = dev;
        body.os = os;
        body.uid = uid;
        body.sceneId = sceneId;
    }
};

struct AdPostParam {
    static constexpr std::string_view kRecordName = "AdPostParam";
    std::string key;
    double value = 0.0;
    static void Describe(gh::RecordFields<AdPostParam>& f) {
        f.Field("key", &AdPostParam::key).Field("value", &AdPostParam::value);
    }
};

struct PostDataAdCD {
    static constexpr std::string_view kRecordName = "PostDataAdCD";
    static constexpr std::string_view kPath = "/report/adv/behavior/report";
    static constexpr float kMinCooldown = 10.0f;     // seconds
    static constexpr float kMaxCooldown = 86400.0f;  // a day; more is no value

    std::int32_t loc = 0;
    std::int32_t type = 0;  // 1 watch, 2 declined
    std::int32_t stayTime = 0;
    std::int32_t sceneId = 0;
    std::string pkg, chn, ver, dev, os, uid;

    struct AdData {
        static constexpr std::string_view kRecordName = "AdData";
        double time = -1.0;
        static void Describe(gh::RecordFields<AdData>& f) { f.Field("time", &AdData::time); }
    };
    struct AdParam {
        static constexpr std::string_view kRecordName = "AdParam";
        std::int32_t busCode = -1;
        std::string busMsg;
        AdData data;
        static void Describe(gh::RecordFields<AdParam>& f) {
            f.Field("busCode", &AdParam::busCode)
                .Field("busMsg", &AdParam::busMsg)
                .Field("data", &AdParam::data);
        }
    };

    static void Describe(gh::RecordFields<PostDataAdCD>& f);
    // The cooldown the server's value stands for, or -1.
    static float CheckedCooldown(double time);
    static void Post(std::int32_t loc, std::int32_t type, std::function<void(float)> callback);
};

struct PostDataAdReward {
    static constexpr std::string_view kRecordName = "PostDataAdReward";
    static constexpr std::string_view kPath = "/game/value/get";
    static constexpr double kMaxReward = 1.0e30;  // more is no value

    std::int32_t loc = 0;
    std::vector<AdPostParam> paramList;
    std::int32_t sceneId = 0;
    std::string pkg, chn, ver, dev, os, uid;

    struct AdData {
        static constexpr std::string_view kRecordName = "AdData";
        double value = -1.0;
        static void Describe(gh::RecordFields<AdData>& f) { f.Field("value", &AdData::value); }
    };
    struct AdParam {
        static constexpr std::string_view kRecordName = "AdParam";
        std::int32_t busCode = -1;
        std::string busMsg;
        AdData data;
        static void Describe(gh::RecordFields<AdParam>& f) {
            f.Field("busCode", &AdParam::busCode)
                .Field("busMsg", &AdParam::busMsg)
                .Field("data", &AdParam::data);
        }
    };

    static void Describe(gh::RecordFields<PostDataAdReward>& f);
    // The reward the server's value stands for, or -1.
    static double CheckedReward(double value);
    static void Post(std::int32_t loc, const std::vector<std::int32_t>& keys, IAdReward& adReward,
                     std::function<void(double)> callback);
};
