#pragma once
// Application-wide settings that the report client sends and that the server's online
// parameters fill. Only Channel and UID are read by the game; the others keep what the server
// sent.

#include <cstdint>
#include <string>

class AppDataManager {
public:
    static constexpr std::int32_t TYPE_GET = 1;
    static constexpr std::int32_t TYPE_CONSUMPTION = 2;
    static constexpr std::int32_t OPT_1 = 1;
    static constexpr std::int32_t OPT_2 = 2;

    static inline std::string Channel = "unknow";  // the bridge's channel, set when the report client starts
    static inline std::string UID;                 // the install identifier (never logged)
    static inline std::string CODEID;              // codeId of the last advertisement-report reply
    static inline std::string RATE = "70,30,10";   // online parameter "video"
    static inline std::int32_t TOTAL_GDT_SHOW_COUNT = 500;               // online parameter "nativeAds"
    static inline std::string TIPS = "今日广告次数已达上限,明天再来吧";  // "banner": tips joined by commas
    static inline std::string TIP = "今日广告次数已达上限";              // one tip drawn from TIPS
    static inline std::int32_t LastFacilityID01 = 20;                    // online parameter "scene"

    static std::string getChannel();
    static void SendUmengEvent(const std::string& eventName);

    // Back to the values of a fresh start.
    static void Reset();

    AppDataManager() = delete;
};
