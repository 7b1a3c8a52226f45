// The settings screen on its own canvas: switches kept per map, closing once, redeem codes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Prefs.h"
#include "src/services/GameServices.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/SettingCanvasUI.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Each test starts with the settings screen already open on map 1 of a two-map save held in
// memory. The fakes answer for the network and the native side, so a redeem code goes from the
// text field through PrivilegeManager to the fake web client and back within the process. SetUp
// installs the services first, then builds the save, then the canvases; the tests tap, step time
// and read the state left behind.
class SettingsScreen : public UiTestFixture {
protected:
    void SetUp() override {
        auto webClient = std::make_unique<gh::FakeWebClient>();
        // The raw pointer is taken before the move, as parts owns the client from then on; tests
        // use it to script answers.
        web = webClient.get();
        GameServices::Parts parts;
        parts.web = std::move(webClient);
        parts.bridge = std::make_unique<gh::FakeNativeBridge>();
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        parts.device = {"TestModel", "TestOS", "0123456789abcdef0123456789abcdef", "1.2.3"};
        GameServices::Install(engine, std::move(parts));

        auto* hubObject = gh::SceneObject::Create("GlobalData");
        hub = hubObject->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        all->sceneDomainDict[2] = GameDataDomain{};
        Play(1);
        redeem = gh::SceneObject::Create("PrivilegeManager")->AddComponent<PrivilegeManager>();
        MakeScene();
        ASSERT_TRUE(ui->Show(CanvasTypeK::SETTING));
        StepSeconds(0.5f);
        screen = SettingCanvasUI::Instance;
        ASSERT_NE(screen, nullptr);
    }
    void Play(int map) {
        all->sceneNum = map;
        // The second argument points at one map's record but shares ownership of the whole save,
        // so the record lives as long as either pointer is held.
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[map]));
    }
    void TapOn(const gh::Ref<gh::Button>& b) { Tap(CentreOf(*b->gameObject())); }
    void Type(const std::string& code) { screen->inputNumber->SetText(code); }
    // A hidden label reads as no message, so text left in it from earlier does not count as shown.
    std::string Message() { return screen->txtError->gameObject()->activeSelf() ? screen->txtError->text() : ""; }

    gh::FakeWebClient* web = nullptr;
    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    PrivilegeManager* redeem = nullptr;
    SettingCanvasUI* screen = nullptr;
};

TEST_F(SettingsScreen, ShowsVersionAndUidAndKeepsMusicPerMap) {
    EXPECT_EQ(screen->txtVersion->text(), "V" + redeem->GetVersion());
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the uid itself open.
    EXPECT_EQ(screen->txtUid->text().rfind("UID:", 0), 0u);
    TapOn(screen->btnMusic);
    EXPECT_FALSE(all->sceneDomainDict[1].music.musicOn);
    // Map 2 must stay as it was: a switch kept for the whole save would pass the check on map 1
    // and fail here.
    EXPECT_TRUE(all->sceneDomainDict[2].music.musicOn);
    EXPECT_TRUE(screen->btnImgMusicOff->gameObject()->activeSelf());
    TapOn(screen->btnFx);
    EXPECT_FALSE(all->sceneDomainDict[1].music.fxOn);
    EXPECT_FALSE(screen->fxOn);
}

TEST_F(SettingsScreen, CloseTwiceClosesOnce) {
    // The place is noted while the screen is open, because the second tap has to land on the same
    // spot after closing has begun.
    gh::Vec2 close = CentreOf(*screen->btnClose->gameObject());
    Tap(close);
    EXPECT_TRUE(ui->canvasQueue.empty());
    ASSERT_TRUE(ui->Show(CanvasTypeK::TASK));  // another screen opens meanwhile
    Tap(close);                                // the closing button takes no second press
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::TASK});
}

TEST_F(SettingsScreen, EmptyOrBlankCodesAreNotSent) {
    for (const char* code : {"", "   "}) {
        Type(code);
        TapOn(screen->btnGetPrivilege);
        EXPECT_EQ(Message(), "兑换码不可为空");
        EXPECT_FALSE(redeem->redeemPending);
    }
    Type(std::string(65, 'A'));  // the field keeps 64 characters
    EXPECT_EQ(screen->inputNumber->text(), std::string(64, 'A'));
}

TEST_F(SettingsScreen, RedeemButtonRestsUntilTheAnswerAndAMapTwoCodeOpensThePrivilegeScreen) {
    web->AnswerPost(std::string(PrivilegeManager::kCheckPath),
                    gh::FakeWebClient::Reply(200, R"({"busCode":0,"data":{"code":"X","type":1,"num":"300","sceneId":2}})"));
    Type("  GH-2024 ");
    TapOn(screen->btnGetPrivilege);
    EXPECT_EQ(redeem->code, "GH-2024");
    EXPECT_FALSE(screen->btnGetPrivilege->interactable);
    TapOn(screen->btnGetPrivilege);  // a second press while waiting sends nothing more
    // The scripted answer arrives within these 0.2 seconds of frames; the button is dead before
    // them and live again after.
    StepSeconds(0.2f);
    EXPECT_TRUE(screen->btnGetPrivilege->interactable);
    EXPECT_EQ(screen->txtError->text(), "兑换成功！但是注意：你使用的兑换码是场景2的，只适用场景 2");
    EXPECT_TRUE(screen->canShowPrivilegePanel);
    ASSERT_GE(ui->shownLog.size(), 2u);
    EXPECT_EQ(ui->shownLog.back(), CanvasTypeK::Canvas_Privilege);
    EXPECT_FALSE(ui->IsShown(CanvasTypeK::SETTING));
}

TEST_F(SettingsScreen, RefusedCodeShowsTheServerMessageAndChangesNothing) {
    // The transport succeeds with 200 while the body carries a code other than 0, so the refusal
    // is decided by the body alone.
    web->AnswerPost(std::string(PrivilegeManager::kCheckPath),
                    gh::FakeWebClient::Reply(200, R"({"busCode":3,"busMsg":"已使用"})"));
    Type("USED");
    TapOn(screen->btnGetPrivilege);
    StepSeconds(0.2f);
    EXPECT_EQ(Message(), "已使用");
    EXPECT_FALSE(screen->canShowPrivilegePanel);
    EXPECT_TRUE(ui->IsShown(CanvasTypeK::SETTING));
    // The button comes back after a refusal too, so another code can be tried.
    EXPECT_TRUE(screen->btnGetPrivilege->interactable);
}

}  // namespace
}  // namespace ui_test
