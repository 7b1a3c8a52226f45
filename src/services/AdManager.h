#pragma once
// AdManager: the game's side of the rewarded videos. It keeps one video loaded (asking again
// every GlobalData::Ad_ReLoad_Interval seconds while none is ready), shows it for a screen,
// silences the game while it plays, takes the phone side's result codes through NativeToGame and
// hands the result to the waiting screen from the frame loop 0.2 seconds after the video ended:
//
//   AdManager::instance->ShowRewardAd(this, "boost_x2reward");   // this: an IRewardAdCallBack
//
// One video at a time: a show request while another is pending is refused (logged) and its screen
// gets no callback. A screen that is gone by the hand-over is not called. Each show starts with no
// reward and no error, so a reward or an error of an earlier video never reaches the next one, and
// outside DEBUG a reward code counts only while a video is on screen. With GlobalData::DEBUG set
// nothing is asked of the phone side and every show succeeds 0.2 seconds later.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/services/IRewardAdCallBack.h"

class AdManager final : public gh::Component {
public:
    static constexpr float kHandOverDelay = 0.2f;
    static constexpr std::int32_t kErrorCode = 10000;
    static constexpr std::int32_t kOptEnded = 2;

    static inline AdManager* instance = nullptr;

    // The live manager, or one made on its own kept object "AdManager".
    static AdManager& Instance();

    std::int32_t plf = 0;
    std::string deviceModel;
    float loadTimer = 0.0f;
    bool isShowAding = false;
    bool isWillAward = false;
    bool isWaitAd = false;
    float showRewardDelay = 0.0f;
    std::int32_t _opt = 0;
    std::int32_t _errorCode = 0;
    std::string _posID;

    // The phone side has a video ready.
    bool isRewardLoaded() const;

    // Shows a video for `callback` (a screen component). False when refused: no video ready, or
    // another video still pending.
    bool ShowRewardAd(IRewardAdCallBack* callback, const std::string& adPosName);
    void LoadRewardAd();
    void DisposeAds() { LoadRewardAd(); }
    // The phone side's entry: a one-character result code.
    void NativeToGame(const std::string& code);
    void NativeToGameOnThread(const std::string& code);

    // The game's master volume (silenced while a video plays).
    static void SetVolume(float volume);

    // Forwarders to the phone bridge.
    static std::string GetDeviceID();
    static std::string GetImei();
    static std::string GetOaid();
    static std::string GetAndroidID();
    static std::string GetSign();
    static std::string getChannel();
    static std::string GetPositionID();
    static std::string AndroidGetOaid() { return GetOaid(); }
    static std::string AndroidGetAndroidID() { return GetAndroidID(); }
    static std::string AndroidGetImei() { return GetImei(); }
    static std::string AndroidGetPositionID() { return GetPositionID(); }
    static std::string AndroidGetDeviceID() { return GetDeviceID(); }
    static std::string AndroidGetSign() { return GetSign(); }
    static std::string GETCodeId();
    static void SendUmengEvent(const std::string& eventName);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<AdManager>& t);

private:
    void HandOver();

    static inline gh::Ref<AdManager> live_;  // `instance` while it lives
    IRewardAdCallBack* _callback = nullptr;  // used only while _callbackOwner lives
    gh::Ref<gh::Object> _callbackOwner;
    bool hasCallback_ = false;
};
