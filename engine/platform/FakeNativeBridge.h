#pragma once
// A phone side for tests: answers from settable fields and records every call, named by the
// phone's method name ("loadRewardAd", "sendUmengEvent", ...) with its argument. Tests play
// the phone's result codes with PostResult().

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace gh {

class FakeNativeBridge final : public NativeBridge {
public:
    struct Answers {
        std::string channel;
        std::string deviceId;
        std::string imei;
        std::string oaid;
        std::string androidId;
        std::string positionId;
        std::string sign;
        std::string userAgent;
        std::string packageName;
        bool isDebug = false;
        bool ready = false;
    };
    struct Call {
        std::string name;
        std::string argument;
    };

    Answers answers;

    std::string GetChannel() override { return Record("getChannel", answers.channel); }
    std::string GetDeviceId() override { return Record("getDeviceID", answers.deviceId); }
    std::string GetImei() override { return Record("getImei", answers.imei); }
    std::string GetOaid() override { return Record("getOaid", answers.oaid); }
    std::string GetAndroidId() override { return Record("getAndroidID", answers.androidId); }
    std::string GetPositionId() override { return Record("getPositionID", answers.positionId); }
    std::string GetSign() override { return Record("GetSign", answers.sign); }
    std::string GetUserAgent() override { return Record("getUa", answers.userAgent); }
    std::string GetPackageName() override { return Record("getPackageNameForWVN", answers.packageName); }
    bool IsDebug() override { return Record("IsDebug", answers.isDebug); }
    bool IsReady() override { return Record("isReady", answers.ready); }
    void LoadRewardAd() override { calls_.push_back({"loadRewardAd", {}}); }
    void ShowRewardAd(const std::string& position) override { calls_.push_back({"showRewardAd", position}); }
    void SendAnalyticsEvent(const std::string& eventName) override {
        calls_.push_back({"sendUmengEvent", eventName});
    }
    void SendGuideEvent(const std::string& text) override { calls_.push_back({"SendGuidEvent", text}); }
    void StartLevel(const std::string& level) override { calls_.push_back({"StartLevelTovi", level}); }
    void FinishLevel(const std::string& level) override { calls_.push_back({"FinishLevelTovi", level}); }

    const std::vector<Call>& Calls() const { return calls_; }
    int CountOf(std::string_view name) const;
    // The arguments of every call of `name`, oldest first.
    std::vector<std::string> ArgumentsOf(std::string_view name) const;
    void ClearCalls() { calls_.clear(); }

private:
    template <class T>
    T Record(const char* name, const T& answer) {
        calls_.push_back({name, {}});
        return answer;
    }
    std::vector<Call> calls_;
};

}  // namespace gh
