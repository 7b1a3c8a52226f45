#include "src/services/AdManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/services/GameServices.h"
#include "src/services/NativeBridgeManager.h"
#include "src/state/GlobalData.h"

namespace {

std::string LowerTrimmed(std::string text) {
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

AdManager& AdManager::Instance() {
    if (AdManager* live = live_.Get()) return *live;
    gh::SceneObject* object = gh::SceneObject::Create("AdManager");
    return *object->AddComponent<AdManager>();  // Awake sets the instance
}

void AdManager::Awake() {
    if (live_.Get() && live_.Get() != this) {
        gh::Log::Warning("AdManager: a second manager was made; the first stays");
        return;
    }
    GameServices* services = GameServices::Current();
    deviceModel = LowerTrimmed(services ? services->Device().model : std::string());
    gh::Log::Info("当前机型为:" + deviceModel);
    instance = this;
    live_ = this;
    DontDestroyOnLoad(gameObject());
    if (services)
        services->SetResultEntry([self = gh::Ref<AdManager>(this)](const std::string& code) {
            if (AdManager* m = self.Get()) m->NativeToGame(code);
        });
    LoadRewardAd();
}

void AdManager::OnDestroy() {
    if (live_.Get() && live_.Get() != this) return;
    instance = nullptr;
    live_ = nullptr;
    if (GameServices* services = GameServices::Current()) services->SetResultEntry({});
}

bool AdManager::isRewardLoaded() const {
    return NativeBridgeManager::IsReady();
}

void AdManager::SetVolume(float volume) {
    Oxbow::OxAudio::SetSoundVolume(volume);
    Oxbow::OxAudio::SetMusicVolume(volume);
}

bool AdManager::ShowRewardAd(IRewardAdCallBack* callback, const std::string& adPosName) {
    if (isWaitAd) {
        gh::Log::Warning("AdManager: a video for \"" + adPosName +
                         "\" is refused while another is still pending");
        return false;
    }
    if (!GlobalData::DEBUG && !NativeBridgeManager::IsReady()) {
        gh::Log::Error("请先加载广告");
        return false;
    }
    _callback = callback;
    _callbackOwner = gh::Ref<gh::Object>(dynamic_cast<gh::Object*>(callback));
    hasCallback_ = callback != nullptr;
    if (callback && !_callbackOwner)
        gh::Log::Warning("AdManager: the video's callback is not a scene component; it is not called");
    // A new video: nothing earned, no error yet.
    isWillAward = false;
    _opt = 0;
    _errorCode = 0;
    showRewardDelay = 0.0f;
    if (GlobalData::DEBUG) {
        SetVolume(0.0f);
        isWaitAd = true;
        isShowAding = false;
        isWillAward = true;
        return true;
    }
    NativeBridgeManager::ShowRewardAd(adPosName);
    SetVolume(0.0f);
    isWaitAd = true;
    isShowAding = true;
    return true;
}

void AdManager::LoadRewardAd() {
    if (GlobalData::DEBUG) return;
    gh::Log::Info("加载ttAd=" + _posID);
    NativeBridgeManager::LoadRewardAd();
}

void AdManager::NativeToGame(const std::string& code) {
    gh::Log::Info("NativeToGame: " + gh::Log::Outside(code));
    NativeToGameOnThread(code);
}

void AdManager::NativeToGameOnThread(const std::string& code) {
    if (code == "0") {
        gh::Log::Info("rewardVideoAd loaded");
        Oxbow::OxMessageT::Instance().SendMessage(TypeOfMessage::ADLoaded, "yes");
    } else if (code == "1") {
        if (!isShowAding) {
            gh::Log::Warning("rewardVideoAd reward with no video on screen: ignored");
            return;
        }
        isWillAward = true;
        gh::Log::Info("rewardVideoAd reward");
        NativeBridgeManager::SendUmengEvent("GDTAd_Reward");
    } else if (code == "3") {
        isShowAding = false;
        gh::Log::Error("rewardVideoAd error");
        NativeBridgeManager::SendUmengEvent("GDTAd_LoadError");
        _opt = kOptEnded;
        _errorCode = kErrorCode;
    } else if (code == "4") {
        isShowAding = false;
        gh::Log::Info("rewardVideoAd close");
        _opt = kOptEnded;
        LoadRewardAd();
    } else if (code == "5") {
        gh::Log::Info("rewardVideoAd show");
    }
}

void AdManager::Update() {
    const float dt = gh::Time::deltaTime();
    if (NativeBridgeManager::IsReady()) {
        loadTimer = 0.0f;
    } else {
        loadTimer += dt;
        if (loadTimer >= GlobalData::Ad_ReLoad_Interval) {
            loadTimer = 0.0f;
            LoadRewardAd();
        }
    }
    if (isWaitAd && !isShowAding) {
        showRewardDelay += dt;
        if (showRewardDelay >= kHandOverDelay) HandOver();
    }
}

void AdManager::HandOver() {
    const bool rewarded = isWillAward;
    IRewardAdCallBack* callback = _callbackOwner ? _callback : nullptr;
    _callback = nullptr;
    _callbackOwner = nullptr;
    showRewardDelay = 0.0f;
    isWillAward = false;
    isWaitAd = false;
    if (hasCallback_ && !callback) gh::Log::Info("AdManager: the screen that asked for the video is gone");
    hasCallback_ = false;
    if (callback) {
        if (rewarded)
            callback->WatchSuccess(plf);
        else
            callback->WatchFailed(_opt, _errorCode, plf);
    }
    NativeBridgeManager::SendUmengEvent("Reward_CallBack_Total");
    SetVolume(1.0f);
}

std::string AdManager::GetDeviceID() {
    return NativeBridgeManager::GetDeviceID();
}
std::string AdManager::GetImei() {
    return NativeBridgeManager::GetImei();
}
std::string AdManager::GetOaid() {
    return NativeBridgeManager::GetOaid();
}
std::string AdManager::GetAndroidID() {
    return NativeBridgeManager::GetAndroidID();
}
std::string AdManager::GetSign() {
    return NativeBridgeManager::GetSign();
}
std::string AdManager::getChannel() {
    return NativeBridgeManager::getChannel();
}
std::string AdManager::GetPositionID() {
    return NativeBridgeManager::GetPositionID();
}
void AdManager::SendUmengEvent(const std::string& eventName) {
    NativeBridgeManager::SendUmengEvent(eventName);
}

std::string AdManager::GETCodeId() {
    std::string id = NativeBridgeManager::GetPositionID();
    gh::Log::Info("初始化ttAd=" + id);
    return id;
}

void AdManager::Describe(gh::TypeBuilder<AdManager>& t) {
    t.Base<gh::Component>()
        .Field("plf", &AdManager::plf)
        .Method("NativeToGame", &AdManager::NativeToGame)
        .Method("NativeToGameOnThread", &AdManager::NativeToGameOnThread)
        .Method("LoadRewardAd", &AdManager::LoadRewardAd)
        .Method("DisposeAds", &AdManager::DisposeAds);
}
