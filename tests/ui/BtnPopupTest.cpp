// The home screen's offer buttons: camera jump and value request together, then the offer.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/camera/CameraCtrlt.h"
#include "src/camera/CameraTypes.h"
#include "src/data/ConfigManager.h"
#include "src/state/GlobalData.h"
#include "src/ui/buttons/BtnPopup.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Replaces the server with a hook that keeps the reply callback, so a test decides when the answer
// comes, or that none comes. There is no camera unless a test makes one, and then the answer alone
// decides when the offer opens.
class OfferButtons : public UiTestFixture {
protected:
    void SetUp() override {
        RegisterCameraTypes(registry);
        WritePlainCanvas("Canvas_popup");
        WritePlainCanvas("Canvas_popupSis");
        MakeScene();
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->saveDomain = std::make_shared<GameDataDomain>();
        for (const char* point : {"HelipPos", "tuHaoPos", "officePos"}) gh::SceneObject::Create(point);
        // ConfigManager is a singleton; values left by an earlier test could otherwise pass for a
        // stored answer.
        ConfigManager::Instance().ad1Num = ConfigManager::Instance().ad2Num = ConfigManager::Instance().ad3Num = 0;

        auto* o = gh::SceneObject::Create("Offer", gui->transform());
        o->AddComponent<gh::RectTransform>()->sizeDelta = {200, 200};
        o->AddComponent<gh::Image>();
        o->AddComponent<gh::Button>();
        button = o->AddComponent<BtnPopup>();
        button->typeCanvas = CanvasTypeK::POPUP;
        // Notes the place and key and answers nothing yet. A new request replaces the kept
        // callback, so `answer` belongs to the latest one.
        BtnPopup::requestReward = [this](int loc, int key, std::function<void(double)> done) {
            asked.push_back({loc, key});
            answer = std::move(done);
        };
        Step();
    }
    // Both hooks are static and capture this fixture or a test's local variables, so they are
    // cleared before those go out of scope.
    ~OfferButtons() override {
        BtnPopup::requestReward = nullptr;
        BtnPopup::offerInitInfo = nullptr;
    }
    // A live camera whose jumps take `jumpSpeed` seconds.
    void MakeCamera() {
        auto* main = gh::SceneObject::Create("Main Camera");
        main->tag = "MainCamera";
        main->AddComponent<gh::Camera>()->orthographic = true;
        // The tilt lets the view ray meet the floor, which a level camera's would not.
        main->transform()->SetEulerAngles({45, 0, 0});  // looking down on the floor
        gh::SceneObject::Create("CameraCtrlt")->AddComponent<CameraCtrlt>();
        Step();
    }
    void TapOffer() { Tap(CentreOf(*button->gameObject())); }

    GlobalData* hub = nullptr;
    BtnPopup* button = nullptr;
    // Place and key of each request, in order; its size tells whether a tap was accepted.
    std::vector<std::pair<int, int>> asked;
    std::function<void(double)> answer;
};

TEST_F(OfferButtons, EachOfferAsksItsPlaceAndKeyAndStoresTheAnswer) {
    // Keeps the double-income offer out of the way, so ad2 and ad3 open the plain offer as ad1
    // does.
    hub->canShowSisterad = false;
    struct Case {
        PopupEnum key;
        int loc, reward;
        double ConfigManager::*field;
    };
    // Place and key are not the same number: ad2 asks place 2 with key 3, and ad3 asks place 3
    // with key 3 as well. The member pointer names the ConfigManager value that the answer must
    // land in.
    const Case cases[] = {{PopupEnum::ad1, 1, 1, &ConfigManager::ad1Num},
                          {PopupEnum::ad2, 2, 3, &ConfigManager::ad2Num},
                          {PopupEnum::ad3, 3, 3, &ConfigManager::ad3Num}};
    for (const Case& c : cases) {
        asked.clear();
        button->popupKey = c.key;
        TapOffer();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], (std::pair<int, int>{c.loc, c.reward}));
        answer(1234.5);
        EXPECT_EQ(ConfigManager::Instance().*c.field, 1234.5);
        EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
        // Empties the queue, so the next case sees just its own canvas.
        ui->Hide(CanvasTypeK::POPUP, true, 0.4f);
    }
    asked.clear();
    // A key that is none of the three offers sends no request and opens nothing.
    button->popupKey = static_cast<PopupEnum>(0);
    TapOffer();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(Queue().empty());
}

// The double-income screen comes first for ad2 and ad3 if it is allowed, not refused and not
// already running. Each later row changes one of these conditions, and any one of them is enough
// to fall back to the plain offer.
TEST_F(OfferButtons, DoubleIncomeOfferComesFirstUnlessRefusedRunningOrHelicopter) {
    struct Case {
        PopupEnum key;
        bool canShowSisterad, refused, doubling;
        CanvasTypeK opens;
        std::string popupKey;
    };
    const Case cases[] = {
        {PopupEnum::ad2, true, false, false, CanvasTypeK::Canvas_popupSis, "ad2"},
        {PopupEnum::ad3, true, false, false, CanvasTypeK::Canvas_popupSis, "ad3"},
        {PopupEnum::ad1, true, false, false, CanvasTypeK::POPUP, "ad1"},
        {PopupEnum::ad2, false, false, false, CanvasTypeK::POPUP, "ad2"},
        {PopupEnum::ad3, true, true, false, CanvasTypeK::POPUP, "ad3"},
        {PopupEnum::ad2, true, false, true, CanvasTypeK::POPUP, "ad2"},
    };
    std::vector<std::string> initialised;
    // Captures a local list by reference; the fixture's destructor removes the hook.
    BtnPopup::offerInitInfo = [&](const std::string& key) { initialised.push_back(key); };
    for (const Case& c : cases) {
        hub->canShowSisterad = c.canShowSisterad;
        hub->saveDomain->noMoreShowSisDoubleAD = c.refused;
        hub->canADdouble = c.doubling;
        initialised.clear();
        button->popupKey = c.key;
        TapOffer();
        answer(10);
        EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{c.opens}) << c.popupKey;
        EXPECT_EQ(hub->popupKey, c.popupKey);
        // The double-income screen only postpones the chosen offer: its type is kept in
        // WannaShowPopType and its details are not initialised yet. The plain offer is initialised
        // at once, with its key.
        if (c.opens == CanvasTypeK::Canvas_popupSis) {
            EXPECT_EQ(hub->WannaShowPopType, c.key);
            EXPECT_TRUE(initialised.empty());
        } else {
            EXPECT_EQ(initialised, std::vector<std::string>{c.popupKey});
        }
        ui->Hide(c.opens, true, 0.4f);
    }
}

// The offer needs two things, the end of the camera jump and a value. Here the jump ends first, so
// the tap stays pending until the answer or the time-out supplies the value.
TEST_F(OfferButtons, OfferOpensOnceTheJumpAndASlowAnswerHaveBothEnded) {
    MakeCamera();
    hub->canShowSisterad = false;
    button->popupKey = PopupEnum::ad2;
    TapOffer();
    ASSERT_EQ(asked.size(), 1u);
    TapOffer();  // while pending: nothing
    EXPECT_EQ(asked.size(), 1u);
    StepSeconds(3.0f);  // the jump has ended, the server has not answered
    EXPECT_TRUE(Queue().empty());
    answer(77);
    EXPECT_EQ(ConfigManager::Instance().ad2Num, 77);
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::POPUP});

    // A server that never answers counts as failed after the time-out.
    ui->Hide(CanvasTypeK::POPUP, true, 0.4f);
    TapOffer();
    ASSERT_EQ(asked.size(), 2u);
    // Probes both sides of the limit: 1 s before it nothing is open, and 0.5 s after it the value
    // is -1 and the offer opens.
    StepSeconds(BtnPopup::kRequestTimeout - 1.0f);
    EXPECT_TRUE(Queue().empty());
    StepSeconds(1.5f);
    EXPECT_EQ(ConfigManager::Instance().ad2Num, -1);
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
    answer(5);  // too late: ignored
    EXPECT_EQ(ConfigManager::Instance().ad2Num, -1);
}

TEST_F(OfferButtons, WithoutACameraTheOfferOpensWithTheAnswer) {
    hub->canShowSisterad = false;
    // Capturing starts before the tap, because the message is logged while the tap is handled.
    gh::LogCapture logs;
    button->popupKey = PopupEnum::ad3;
    TapOffer();
    EXPECT_TRUE(logs.Contains("no live camera"));
    EXPECT_TRUE(Queue().empty());
    // A failed request is stored as -1 and still opens the offer, so the player is not left with a
    // dead button.
    answer(-1);  // a failed request
    EXPECT_EQ(ConfigManager::Instance().ad3Num, -1);
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::POPUP});

    // No request at all: the value is a failure at once.
    ui->Hide(CanvasTypeK::POPUP, true, 0.4f);
    // With no hook there is nobody to wait for, so the offer is in the queue right after the tap,
    // without an answer or a further step.
    BtnPopup::requestReward = nullptr;
    TapOffer();
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
}

// The camera controller exists but has no main camera to move, so the end of the jump is not
// reported. The answer is already in, and the jump's own time limit is what finally opens the
// offer.
TEST_F(OfferButtons, AJumpThatNeverEndsStillOpensTheOffer) {
    gh::SceneObject::Create("CameraCtrlt")->AddComponent<CameraCtrlt>();  // no main camera: no jump
    Step();
    hub->canShowSisterad = false;
    button->popupKey = PopupEnum::ad1;
    TapOffer();
    answer(3);
    // Half a second short of the limit the button is still pending; the next second goes past it.
    StepSeconds(BtnPopup::kJumpTimeout - 0.5f);
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(button->pending());
    StepSeconds(1.0f);
    EXPECT_EQ(Queue(), std::vector<CanvasTypeK>{CanvasTypeK::POPUP});
}

}  // namespace
}  // namespace ui_test
