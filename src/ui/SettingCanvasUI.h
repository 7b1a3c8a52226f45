#pragma once
// The settings screen (pop-up canvas "Canvas_Setting"): the current map's music and
// sound-effect switches, the version and user id, and the redeem-code field. While the screen
// exists its sound-effects switch decides whether the screens' short sounds play. A code is
// trimmed and at most 64 characters; the redeem button stays off while its request runs.

#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/services/PrivilegeManager.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/UIBaseK.h"

class SettingCanvasUI : public UIBaseK, public EnableDisableK, public RedeemCodeScreen {
public:
    static constexpr std::size_t kMaxCodeLength = 64;  // code points

    // The screen once its canvas exists; none before, and none once it is destroyed.
    static inline SettingCanvasUI* Instance = nullptr;

    gh::Ref<gh::Image> btnImgFxOff, btnImgMusicOff;
    gh::Ref<gh::Button> btnFx, btnMusic, btnClose, btnGetPrivilege;
    gh::Ref<gh::Text> txtVersion, txtUid, txtError;
    gh::Ref<gh::InputField> inputNumber;
    bool fxOn = true;  // the sound-effects switch as the screen holds it
    bool musicOn = true;
    gh::Ref<gh::Image> imgBtnClose;
    bool canShowPrivilegePanel = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void EnableK() override;
    void DisableK() override {}

    void Btn_Music_Click();
    void SwicthMusic();
    void Btn_FX_Click();
    void SwicthFX();
    void SetMusic();
    void SetFX();
    void Btn_GetPrivilege_Click();
    void ShowErrorMsg();
    void ShowErrorMsg(const std::string& message) override;
    void CanShowPrivilegePanel() override;
    void Btn_Close_Click();

    static void Describe(gh::TypeBuilder<SettingCanvasUI>& t);

private:
    void ShowMessage(const std::string& message);
    bool redeeming_ = false;
};
