#pragma once
// The game's one way out to the phone side: identifiers, rewarded videos and analytics events.
// Each operation calls the bridge that the game services own (the phone side, the desktop
// stand-in or a test fake) on the calling thread, which is the main thread, and returns its
// answer unchanged. Without game services the operations log once and answer empty or false.
// The way back in (video result codes) goes to the entry set on GameServices.

#include <string>

class NativeBridgeManager {
public:
    static std::string getChannel();
    static std::string GetDeviceID();
    static std::string GetImei();
    static std::string GetOaid();
    static std::string GetAndroidID();
    static std::string GetPositionID();
    static std::string GetSign();
    static std::string GetUa();
    static std::string GetPackageNameForWVP();
    static bool IsDebug();
    static bool IsReady();
    static void LoadRewardAd();
    static void ShowRewardAd(const std::string& adPosName);
    static void SendUmengEvent(const std::string& eventName);
    static void SendGuidEvent(const std::string& str);
    static void StartLevelTovi(const std::string& str);
    static void FinishLevelTovi(const std::string& str);

    NativeBridgeManager() = delete;
};
