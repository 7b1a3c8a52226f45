#pragma once
// The phone side of the app: device and channel identifiers, the app signature, rewarded
// videos and analytics events. The game asks through these calls on the main thread; the
// phone side answers video events with one-character result codes, which may come from any
// thread, are queued, and reach the result handler on the main thread when the engine pumps
// the bridge (once per frame, before the update hooks). DesktopNativeBridge stands in for
// the phone on desktop builds, FakeNativeBridge records calls in tests.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

// Result codes of the rewarded videos, as the phone side sends them.
namespace AdResultCode {
inline constexpr std::string_view Loaded = "0";
inline constexpr std::string_view Rewarded = "1";
inline constexpr std::string_view Error = "3";
inline constexpr std::string_view Closed = "4";
inline constexpr std::string_view Shown = "5";
}  // namespace AdResultCode

class NativeBridge {
public:
    using ResultHandler = std::function<void(const std::string& code)>;

    virtual ~NativeBridge() = default;

    // Identifiers; the phone's method names in quotes.
    virtual std::string GetChannel() = 0;      // "getChannel": distribution channel
    virtual std::string GetDeviceId() = 0;     // "getDeviceID"
    virtual std::string GetImei() = 0;         // "getImei"
    virtual std::string GetOaid() = 0;         // "getOaid"
    virtual std::string GetAndroidId() = 0;    // "getAndroidID"
    virtual std::string GetPositionId() = 0;   // "getPositionID": advertisement slot id
    virtual std::string GetSign() = 0;         // "GetSign": app signature
    virtual std::string GetUserAgent() = 0;    // "getUa"
    virtual std::string GetPackageName() = 0;  // "getPackageNameForWVN"
    virtual bool IsDebug() = 0;                // "IsDebug"

    // Rewarded videos.
    virtual bool IsReady() = 0;                                  // "isReady": a video can be shown now
    virtual void LoadRewardAd() = 0;                             // "loadRewardAd"
    virtual void ShowRewardAd(const std::string& position) = 0;  // "showRewardAd"

    // Analytics.
    virtual void SendAnalyticsEvent(const std::string& eventName) = 0;  // "sendUmengEvent"
    virtual void SendGuideEvent(const std::string& text) = 0;           // "SendGuidEvent": tutorial steps
    virtual void StartLevel(const std::string& level) = 0;              // "StartLevelTovi"
    virtual void FinishLevel(const std::string& level) = 0;             // "FinishLevelTovi"

    // Where result codes go (the ad manager's entry). Main thread.
    void SetResultHandler(ResultHandler handler) { handler_ = std::move(handler); }
    // The phone side's way back in: queues a result code. Any thread.
    void PostResult(std::string code);
    // Main thread, once per frame: lets the bridge advance by the frame's real time, then hands
    // the queued result codes to the handler in the order they came. Codes posted while they
    // are handed over wait for the next pump. Returns how many codes were handed over.
    int Pump(double realDeltaSeconds);

protected:
    // Called at the start of each pump with the real time since the last one.
    virtual void Advance(double /*realDeltaSeconds*/) {}

private:
    ResultHandler handler_;
    std::mutex mutex_;
    std::vector<std::string> queued_;
};

}  // namespace gh
