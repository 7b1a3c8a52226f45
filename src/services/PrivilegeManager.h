#pragma once
// PrivilegeManager: redeem codes and the privileges they grant. It sends a typed code to the
// server and turns the answer into the message the player sees; it asks for the remaining
// privileges when the scene starts and then once a minute while any remains; it sets the
// no-advertisement flags of the save, keeps one entry per advertisement place in `privilegeDict`
// and hands the remaining times to the screens' countdowns.
//
// Grants are checked before they count: `num` (coins, diamonds) and `validTime` (privileges) must
// be whole numbers of zero or more, otherwise the grant is refused (logged). The real coin
// balance is put aside only when unlimited coins turn on (StartInfinityCoin), so a repeated
// remaining-privileges answer never replaces it; a no-advertisement grant of several places ends
// all of them (EndPrivilege). A redeem that gets no answer ends after the report client's
// time-out with a message for the player; the server's message is shown as plain text.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/WebRequest.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "src/services/PrivilegeRecords.h"
#include "src/state/GameDataDomain.h"

// The settings screen's part in a redeem (SettingCanvasUI).
class RedeemCodeScreen {
public:
    virtual ~RedeemCodeScreen() = default;
    virtual void ShowErrorMsg(const std::string& message) = 0;
    // The redeem was accepted: apply privilegeData3, close, open the privilege screen.
    virtual void CanShowPrivilegePanel() = 0;
};

// The countdowns on the screens: the top bar's unlimited-coins seconds and the strip of
// no-advertisement icons (Canvas_TopUI, Canvas_PrivilegeCDUI).
class PrivilegeCountdowns {
public:
    virtual ~PrivilegeCountdowns() = default;
    virtual void SetInfinitySeconds(std::int32_t seconds) = 0;                       // allsec
    virtual void ShowPlaceCountdown(PrivilegeType place, std::int32_t seconds) = 0;  // an icon
    virtual void EndAllPlaceCountdowns() = 0;                                        // every icon to 0
};

class PrivilegeManager final : public gh::Component {
public:
    static constexpr std::string_view kCheckPath = "/game/exchange/check";
    static constexpr std::string_view kInfoPath = "/game/exchange/info";
    static constexpr float kRemainInterval = 60.0f;
    static constexpr std::string_view kInfinityCoins = "9000000000000000000";
    static constexpr std::string_view kNoAnswer = "兑换失败，请检查网络后重试";

    static inline PrivilegeManager* InstanceK = nullptr;

    std::string resStr;
    std::string noGetData = std::string(PrivilegeData::kNoGrant);
    std::string code;
    PrivilegeDataBig privilegeDataBig4;
    PrivilegeData privilegeData3;
    PrivilegeDataReminData privilegeDataRemain;
    std::map<std::int32_t, PrivilegeData> privilegeDict;
    bool isNotCALL = false;
    bool redeemPending = false;

    void SendGetPrivilegeRequest(const std::string& typedCode);
    void CheckPerMin();
    void GetRemainPrivilege() { CheckPerMin(); }
    // Puts a grant in force; fills its adFreeAll, adFreeNum and places, which SetCDUI reads.
    void SetPrivilege(PrivilegeData& data);
    void SetCDUI(const PrivilegeData& data);
    void DisableAllPrivilege();
    float GetFreeADInterval(std::int32_t adMode) const;
    std::string GetVersion() const;
    std::string GetUid() const;

    // Unlimited coins on a map's record: the real balance is put aside when they turn on (not
    // again while they run) and the coins read as kInfinityCoins.
    static void StartInfinityCoin(GameDataDomain& record);
    // Their end: the real balance back, the flag cleared, the entry removed.
    void EndInfinityCoin(GameDataDomain& record);
    // Ends the privilege under `key`: every no-advertisement place it set on the current map's
    // record, and its entry.
    void EndPrivilege(std::int32_t key);

    // The map record a grant belongs to; nullptr when that map is not in the save.
    static GameDataDomain* TargetRecord(const PrivilegeData& data);
    // `num` or `validTime` as a whole number of zero or more.
    static bool IsWholeAmount(const std::string& text);
    // The server's text with its markup taken apart, so that it shows as written.
    static std::string PlainText(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<PrivilegeManager>& t);

private:
    PrivilegeInfo MakeInfo() const;
    gh::Routine Post(std::string_view path, std::string body, bool redeem);
    void TakeRedeem(const gh::WebResponse& r);
    void TakeRemain(const gh::WebResponse& r);
    void ShowMessage();
};
