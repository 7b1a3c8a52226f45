#include "src/services/PostDataAd.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/sched/Routine.h"
#include "src/data/ConfigManager.h"
#include "src/services/GameServices.h"
#include "src/services/NativeBridgeManager.h"
#include "src/services/OxNetworkUtil.h"

namespace {

using Handler = std::function<void(const gh::WebResponse&)>;

gh::Routine Exchange(gh::WebRequestInfo info, Handler handle) {
    GameServices* services = GameServices::Current();
    if (!services) {
        gh::Log::Error("广告数据: no game services, " + info.path + " is not sent");
        handle(gh::WebResponse{gh::WebError::Network, 0, {}, "no game services", false});
        co_return;
    }
    gh::WebRequestHandle request = services->Web().Send(std::move(info));
    // The wait is made outside the co_await (see OxNetworkUtil::Request).
    gh::Wait::Awaiter replied = gh::Wait::Until([request] { return request->isDone(); });
    co_await replied;
    handle(request->Result());
}

// POSTs the body with the 1-second limit; the reply is handled on a later frame by the report
// client's kept object, so it survives map loads.
void Send(std::string_view path, std::string body, Handler handle) {
    gh::WebRequestInfo info;
    info.method = gh::WebMethod::Post;
    info.path = std::string(path);
    info.body = std::move(body);
    info.headers = {{"Content-Type", "application/json"}};
    info.timeout = std::chrono::seconds(ConfigManager::Timeout);
    OxNetworkUtil::Instance().StartRoutine(Exchange(std::move(info), std::move(handle)));
}

// The reply's record when the request ended with a usable text; logs why not otherwise.
template <class Reply>
bool ReadReply(std::string_view what, const gh::WebResponse& r, Reply& reply) {
    if (r.error != gh::WebError::None) {
        gh::Log::Error(std::string(what) + " 失败: " + r.errorText);
        return false;
    }
    if (r.status != 200 || r.text.empty()) {
        gh::Log::Warning(std::string(what) + ": no usable reply (status " + std::to_string(r.status) + ")");
        return false;
    }
    gh::Log::Info(std::string(what) + " 发送成功:" + gh::Log::Outside(r.text));
    if (!gh::FromJsonText(r.text, reply, gh::JsonConvention::Nulls())) {
        gh::Log::Warning(std::string(what) + ": the reply cannot be read");
        return false;
    }
    if (reply.busCode != 0) {
        gh::Log::Warning(std::string(what) + ": busCode " + std::to_string(reply.busCode) + " " +
                         gh::Log::Outside(reply.busMsg));
        return false;
    }
    return true;
}

}  // namespace

void PostDataBase::Fill() {
    pkg = ConfigManager::Pkg();
    chn = NativeBridgeManager::getChannel();
    if (GameServices* services = GameServices::Current()) {
        ver = services->Device().appVersion;
        dev = services->Device().model;
        os = services->Device().operatingSystem;
        uid = services->Device().uniqueId;
    }
    sceneId = ConfigManager::sceneId();
}

void PostDataAdCD::Describe(gh::RecordFields<PostDataAdCD>& f) {
    f.Field("loc", &PostDataAdCD::loc)
        .Field("type", &PostDataAdCD::type)
        .Field("stayTime", &PostDataAdCD::stayTime)
        .Field("sceneId", &PostDataAdCD::sceneId)
        .Field("pkg", &PostDataAdCD::pkg)
        .Field("chn", &PostDataAdCD::chn)
        .Field("ver", &PostDataAdCD::ver)
        .Field("dev", &PostDataAdCD::dev)
        .Field("os", &PostDataAdCD::os)
        .Field("uid", &PostDataAdCD::uid);
}

float PostDataAdCD::CheckedCooldown(double time) {
    if (!std::isfinite(time) || time < 0.0 || time > kMaxCooldown) return -1.0f;
    return std::max(static_cast<float>(time), kMinCooldown);
}

void PostDataAdCD::Post(std::int32_t loc, std::int32_t type, std::function<void(float)> callback) {
    PostDataAdCD body;
    body.loc = loc;
    body.type = type;
    body.stayTime = ConfigManager::StayAdTime;
    PostDataBase common;
    common.Fill();
    common.CopyTo(body);
    Send(kPath, gh::ToJsonText(body, gh::JsonConvention::Nulls()),
         [callback = std::move(callback)](const gh::WebResponse& r) {
             AdParam reply;
             float cd = -1.0f;
             if (ReadReply("广告CD数据", r, reply)) {
                 cd = CheckedCooldown(reply.data.time);
                 if (cd < 0.0f)
                     gh::Log::Warning("广告CD数据: the cooldown " + std::to_string(reply.data.time) +
                                      " is no value");
             }
             ConfigManager::AdCD = cd;
             gh::Log::Info("AdCD:" + std::to_string(cd));
             if (callback) callback(cd);
         });
}

void PostDataAdReward::Describe(gh::RecordFields<PostDataAdReward>& f) {
    f.Field("loc", &PostDataAdReward::loc)
        .Field("paramList", &PostDataAdReward::paramList)
        .Field("sceneId", &PostDataAdReward::sceneId)
        .Field("pkg", &PostDataAdReward::pkg)
        .Field("chn", &PostDataAdReward::chn)
        .Field("ver", &PostDataAdReward::ver)
        .Field("dev", &PostDataAdReward::dev)
        .Field("os", &PostDataAdReward::os)
        .Field("uid", &PostDataAdReward::uid);
}

double PostDataAdReward::CheckedReward(double value) {
    if (!std::isfinite(value) || value < 0.0 || value > kMaxReward) return -1.0;
    return value;
}

void PostDataAdReward::Post(std::int32_t loc, const std::vector<std::int32_t>& keys, IAdReward& adReward,
                            std::function<void(double)> callback) {
    PostDataAdReward body;
    body.loc = loc;
    for (std::int32_t k : keys) {
        const auto key = static_cast<AdRewardEnum>(k);
        const std::optional<double> value = AdRewardValue(adReward, key);
        if (!value) {
            gh::Log::Warning("广告Reward数据: key " + std::to_string(k) + " names no value; left out");
            continue;
        }
        const std::string name(gh::EnumInfo<AdRewardEnum>::Name(key));
        gh::Log::Error(name + " 本地返回值：" + std::to_string(*value));
        body.paramList.push_back({name, *value});
    }
    PostDataBase common;
    common.Fill();
    common.CopyTo(body);
    Send(kPath, gh::ToJsonText(body, gh::JsonConvention::Nulls()),
         [callback = std::move(callback)](const gh::WebResponse& r) {
             AdParam reply;
             double value = -1.0;
             if (ReadReply("广告Reward数据", r, reply)) {
                 value = CheckedReward(reply.data.value);
                 if (value < 0.0)
                     gh::Log::Warning("广告Reward数据: the value " + std::to_string(reply.data.value) +
                                      " is no value");
             }
             ConfigManager::AdReward = value;
             gh::Log::Info("AdReward:" + std::to_string(value));
             if (callback) callback(value);
         });
}
