#pragma once
// Stands in for the phone side on desktop builds: answers the identifier calls with configured
// texts, has a rewarded video ready a moment after a load request, and plays a shown video as
// the result codes a phone would send (shown, reward earned, closed). A setting makes every
// video fail, or keeps videos from ever becoming ready. Analytics and level events go to the
// log. Times run on the real time handed to Pump().

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/NativeBridge.h"
#include "engine/reflect/EnumInfo.h"

namespace gh {

// What a shown video does on the desktop.
enum class DesktopAdMode {
    Reward,      // shown, reward earned, closed
    Fail,        // ends in an error
    NeverReady,  // no video ever becomes ready
};
std::span<const EnumEntry<DesktopAdMode>> DescribeEnum(DesktopAdMode*);

struct DesktopNativeBridgeSettings {
    std::string channel = "desktop";
    std::string deviceId;
    std::string imei;
    std::string oaid;
    std::string androidId;
    std::string positionId;
    std::string sign;
    std::string userAgent = "Gearhaven Desktop";
    std::string packageName = "com.gearhaven.desktop";
    bool isDebug = false;
    DesktopAdMode adMode = DesktopAdMode::Reward;
    double loadSeconds = 1.0;   // from a load request to a ready video
    double videoSeconds = 2.0;  // from the video showing to its reward and close
};

class DesktopNativeBridge final : public NativeBridge {
public:
    explicit DesktopNativeBridge(DesktopNativeBridgeSettings settings = {})
        : settings_(std::move(settings)) {}

    std::string GetChannel() override { return settings_.channel; }
    std::string GetDeviceId() override { return settings_.deviceId; }
    std::string GetImei() override { return settings_.imei; }
    std::string GetOaid() override { return settings_.oaid; }
    std::string GetAndroidId() override { return settings_.androidId; }
    std::string GetPositionId() override { return settings_.positionId; }
    std::string GetSign() override { return settings_.sign; }
    std::string GetUserAgent() override { return settings_.userAgent; }
    std::string GetPackageName() override { return settings_.packageName; }
    bool IsDebug() override { return settings_.isDebug; }

    bool IsReady() override { return state_ == State::Ready; }
    void LoadRewardAd() override;
    void ShowRewardAd(const std::string& position) override;

    void SendAnalyticsEvent(const std::string& eventName) override;
    void SendGuideEvent(const std::string& text) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;

    const DesktopNativeBridgeSettings& Settings() const { return settings_; }

protected:
    void Advance(double realDeltaSeconds) override;

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct Scheduled {
        double at;
        std::string code;
    };
    void Schedule(double delay, std::string_view code);

    DesktopNativeBridgeSettings settings_;
    State state_ = State::Idle;
    double now_ = 0.0;
    double readyAt_ = 0.0;
    std::vector<Scheduled> scheduled_;  // in time order
};

}  // namespace gh
