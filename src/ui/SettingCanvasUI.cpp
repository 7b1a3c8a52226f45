/*
 * Runs the settings screen: two sound switches and the redeem-code form. Start copies the saved
 * switches into the screen, and each click flips the screen's copy, applies it and writes it back
 * to the save. A code passes its checks in the click handler and goes to PrivilegeManager, after
 * which Update polls for the end of the request to free the button. A successful answer hands over
 * the privilege and closes the screen through the same path as the close button, with a flag that
 * makes the privilege screen follow.
 */
#include "src/ui/SettingCanvasUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Utf8.h"
#include "src/framework/OxAudio.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"

namespace {

// Points into the live save, or is null while there is no hub or save. Callers fetch it afresh
// each time and do not keep it.
MusicDomain* Saved() {
    GlobalData* hub = GlobalData::Instance;
    return hub && hub->saveDomain ? &hub->saveDomain->music : nullptr;
}

// Cuts blanks at both ends and keeps inner ones: " AB 12\n" has first 1 and last 5, so five
// characters from index 1 remain, "AB 12". A text of blanks alone returns early, because substr
// throws when its start is npos.
std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void SetShown(const gh::Ref<gh::Image>& image, bool shown) {
    if (gh::Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

}  // namespace

void SettingCanvasUI::Awake() {
    Instance = this;
}

void SettingCanvasUI::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so a newer screen that has taken it
    // over stays registered.
    if (Instance == this) Instance = nullptr;
}

void SettingCanvasUI::Start() {
    UIBaseK::Start();
    if (gh::Button* b = btnClose.Get()) imgBtnClose = b->gameObject()->GetComponent<gh::Image>();
    if (gh::Button* b = btnFx.Get()) b->onClick.AddListener(this, [this] { Btn_FX_Click(); });
    if (gh::Button* b = btnMusic.Get()) b->onClick.AddListener(this, [this] { Btn_Music_Click(); });
    if (gh::Button* b = btnClose.Get()) b->onClick.AddListener(this, [this] { Btn_Close_Click(); });
    if (gh::Button* b = btnGetPrivilege.Get()) b->onClick.AddListener(this, [this] { Btn_GetPrivilege_Click(); });
    // The saved switches must be read before SetMusic and SetFX run below, since both write the
    // fields back and would otherwise overwrite the save with the defaults.
    if (MusicDomain* saved = Saved()) {
        fxOn = saved->fxOn;
        musicOn = saved->musicOn;
    }
    PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    if (gh::Text* t = txtVersion.Get()) t->SetText("V" + (redeem ? redeem->GetVersion() : std::string()));
    if (gh::Text* t = txtUid.Get()) t->SetText("UID:" + (redeem ? redeem->GetUid() : std::string()));
    SetMusic();
    SetFX();
}

void SettingCanvasUI::Update() {
    // The redeem button comes back once the request has its answer, failed or timed out.
    if (!redeeming_) return;
    PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    // A missing manager counts as finished, so the button cannot stay disabled after its client is
    // gone.
    if (redeem && redeem->redeemPending) return;
    redeeming_ = false;
    if (gh::Button* b = btnGetPrivilege.Get()) b->interactable = true;
}

// Undoes what the last close left behind: the close button takes presses again, and the flag is
// cleared so that an ordinary close does not open the privilege screen.
void SettingCanvasUI::EnableK() {
    if (gh::Image* i = imgBtnClose.Get()) i->raycastTarget = true;
    canShowPrivilegePanel = false;
}

void SettingCanvasUI::Btn_Music_Click() {
    musicOn = !musicOn;
    SetMusic();
}

void SettingCanvasUI::SwicthMusic() {
    Btn_Music_Click();
}

void SettingCanvasUI::Btn_FX_Click() {
    fxOn = !fxOn;
    SetFX();
}

void SettingCanvasUI::SwicthFX() {
    Btn_FX_Click();
}

// Applies musicOn rather than flipping it, so Start can call it too. The off picture is the
// inverse of the switch, and the save is changed in memory only.
void SettingCanvasUI::SetMusic() {
    if (musicOn) {
        if (GlobalData* hub = GlobalData::Instance) hub->PlayBgm();
        Oxbow::OxAudio::ResumeAllMusics();
    } else {
        Oxbow::OxAudio::PauseAllMusics();
    }
    SetShown(btnImgMusicOff, !musicOn);
    if (MusicDomain* saved = Saved()) saved->musicOn = musicOn;
}

void SettingCanvasUI::SetFX() {
    SetShown(btnImgFxOff, !fxOn);
    if (MusicDomain* saved = Saved()) saved->fxOn = fxOn;
}

void SettingCanvasUI::Btn_GetPrivilege_Click() {
    // Guards the handler itself, which is also registered as a method and so can be reached
    // without the disabled button.
    if (redeeming_) return;
    const std::string code = Trimmed(inputNumber ? inputNumber->text() : std::string());
    if (code.empty()) {
        ShowMessage("兑换码不可为空");
        return;
    }
    // Counts code points, not bytes, so a Chinese character counts as one; 64 pass and 65 are
    // refused with a log line only.
    if (gh::Utf8::CountCodePoints(code) > kMaxCodeLength) {
        gh::Log::Warning("SettingCanvasUI: a code longer than 64 characters is not sent");
        return;
    }
    PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    if (!redeem) {
        gh::Log::Warning("SettingCanvasUI: no redeem client; the code is not sent");
        return;
    }
    // From here until Update sees redeemPending false, further presses are ignored.
    redeeming_ = true;
    if (gh::Button* b = btnGetPrivilege.Get()) b->interactable = false;
    redeem->SendGetPrivilegeRequest(code);
}

void SettingCanvasUI::ShowMessage(const std::string& message) {
    if (gh::Text* t = txtError.Get()) {
        // Btn_Close_Click deactivates this text, so it has to be activated again for each message.
        t->gameObject()->SetActive(true);
        t->SetText(message);
    }
}

void SettingCanvasUI::ShowErrorMsg() {
    if (PrivilegeManager* redeem = PrivilegeManager::InstanceK) ShowMessage(redeem->resStr);
}

void SettingCanvasUI::ShowErrorMsg(const std::string& message) {
    ShowMessage(message);
}

// Acts only on a busCode of 0. The flag must be set before Btn_Close_Click, which reads it to
// decide whether the privilege screen opens.
void SettingCanvasUI::CanShowPrivilegePanel() {
    PrivilegeManager* redeem = PrivilegeManager::InstanceK;
    if (!redeem || redeem->privilegeDataBig4.busCode != 0) return;
    canShowPrivilegePanel = true;
    redeem->SetPrivilege(redeem->privilegeData3);
    Btn_Close_Click();
}

void SettingCanvasUI::Btn_Close_Click() {
    // A second press while the screen closes meets a button that ignores it.
    gh::Image* closeImage = imgBtnClose.Get();
    // The canvas is kept after closing, so an old code or error would still be there at the next
    // opening.
    if (gh::InputField* field = inputNumber.Get()) field->SetTextWithoutNotify("");
    if (gh::Text* t = txtError.Get()) t->gameObject()->SetActive(false);
    if (closeImage) closeImage->raycastTarget = false;
    UIManagerK& ui = UIManagerK::Instance();
    // Hide must come before Show: it reopens the gate that could refuse the privilege screen, and
    // it takes SETTING off the queue so Show does not hide it a second time.
    ui.Hide(CanvasTypeK::SETTING, true, 0.4f);
    if (canShowPrivilegePanel) ui.Show(CanvasTypeK::Canvas_Privilege);
}

// Registers members under their names. imgBtnClose is not among them because Start derives it from
// btnClose.
void SettingCanvasUI::Describe(gh::TypeBuilder<SettingCanvasUI>& t) {
    t.Base<UIBaseK>()
        .Field("btnImgFxOff", &SettingCanvasUI::btnImgFxOff)
        .Field("btnImgMusicOff", &SettingCanvasUI::btnImgMusicOff)
        .Field("btnFx", &SettingCanvasUI::btnFx)
        .Field("btnMusic", &SettingCanvasUI::btnMusic)
        .Field("btnClose", &SettingCanvasUI::btnClose)
        .Field("btnGetPrivilege", &SettingCanvasUI::btnGetPrivilege)
        .Field("txtVersion", &SettingCanvasUI::txtVersion)
        .Field("txtUid", &SettingCanvasUI::txtUid)
        .Field("txtError", &SettingCanvasUI::txtError)
        .Field("inputNumber", &SettingCanvasUI::inputNumber)
        .Field("fxOn", &SettingCanvasUI::fxOn)
        .Field("musicOn", &SettingCanvasUI::musicOn)
        .Method("Btn_Music_Click", &SettingCanvasUI::Btn_Music_Click)
        .Method("Btn_FX_Click", &SettingCanvasUI::Btn_FX_Click)
        .Method("Btn_GetPrivilege_Click", &SettingCanvasUI::Btn_GetPrivilege_Click)
        .Method("Btn_Close_Click", &SettingCanvasUI::Btn_Close_Click);
}
