/*
 * Builds a full advertisement scene without a network or a phone: the web client and the phone
 * bridge are fakes that record what the game sends and let a test play the other side. SetUp
 * installs them through GameServices first, then loads the tables, then creates the hub and the
 * redeem client, and builds the scene last. A test opens a canvas, taps a button, plays the
 * video's codes and compares the bridge's positions, the reports and the player's money. Services,
 * tables and debug switches are shared singletons, so TearDown puts the switches, the table and
 * the configuration back for the next test.
 */
#pragma once
// The screens that pay for videos, on the game's own canvases and the first map's tables: a
// scripted web client, a recording phone bridge with a video ready, the ad manager, the redeem
// client and a hub with records of both maps (map 1 played). Video() plays the phone's codes of
// one video and waits for the hand-over; Reports() reads the advertisement reports sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FakeNativeBridge.h"
#include "engine/platform/FakeWebClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/services/AdManager.h"
#include "src/services/GameServices.h"
#include "src/services/OxNetworkUtil.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/GlobalData.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {

// One report reduced to the four numbers the tests compare. The defaulted equality lets a whole
// vector be checked in one EXPECT_EQ, and the field order is the order of the braces in Reports()
// and in the expected lists.
struct AdReport {
    int loc, opt, errorCode, plf;
    bool operator==(const AdReport&) const = default;
};
// GoogleTest prints values through this operator, so a failed comparison shows readable fields
// instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const AdReport& r) {
    return os << "{loc " << r.loc << " opt " << r.opt << " err " << r.errorCode << " plf " << r.plf << "}";
}

class AdScreens : public UiTestFixture {
protected:
    void SetUp() override {
        auto webClient = std::make_unique<gh::FakeWebClient>();
        // The raw pointers are taken before ownership moves into the parts below; after std::move
        // the local unique_ptrs are null.
        web = webClient.get();
        auto fake = std::make_unique<gh::FakeNativeBridge>();
        bridge = fake.get();
        bridge->answers.ready = true;
        GameServices::Parts parts;
        parts.web = std::move(webClient);
        parts.bridge = std::move(fake);
        parts.prefs = std::make_shared<gh::Prefs>(gh::Prefs::InMemory());
        parts.device = {"TestModel", "TestOS", "0123456789abcdef0123456789abcdef", "1.2.3"};
        GameServices::Install(engine, std::move(parts));
        GlobalData::DEBUG = false;
        GlobalData::DEBUGEnoughMoney = false;

        // A fatal failure here leaves SetUp at once with the hub still null; GoogleTest then skips
        // the test body but still runs TearDown, which therefore touches none of the pointers.
        ASSERT_TRUE(OxTable::Instance().Init("GameTableK1"));
        ConfigManager::Instance().Init();
        hub = gh::SceneObject::Create("GlobalData")->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        all->sceneDomainDict[2] = GameDataDomain{};
        all->sceneDomainDict[2].sceneNum = 2;
        all->sceneNum = 1;
        // The aliasing constructor makes a pointer to map 1's record that shares ownership with
        // the whole save. The record lives inside the dictionary, so owning it separately would
        // free it twice.
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[1]));
        domain = hub->saveDomain.get();
        // Both balances start from zero, so a test can compare Coins() and Diamonds() directly
        // with the reward it expects.
        domain->currency.money = "0";
        domain->currency.diamond = 0;
        ads = &AdManager::Instance();
        redeem = gh::SceneObject::Create("PrivilegeManager")->AddComponent<PrivilegeManager>();
        MakeScene();
        // Taken last, so reports sent while the scene was being built are not counted as the
        // test's own.
        reportBase = web->RequestsTo("/report/count/adv").size();
    }
    void TearDown() override {
        GlobalData::DEBUG = false;
        GlobalData::DEBUGEnoughMoney = false;
        OxTable::Instance().GameTable = std::make_shared<Table>();
        ConfigManager::Instance().Init();
    }

    // The half second lets opening animations finish before a test taps. The assertion returns
    // from this helper and not from the calling test, which carries on after recording the
    // failure.
    void Open(CanvasTypeK type) {
        ASSERT_TRUE(ui->Show(type));
        StepSeconds(0.5f);
    }
    void Press(const gh::Ref<gh::Button>& b) { Tap(CentreOf(*b->gameObject())); }
    // One video's phone codes, then the hand-over.
    void Video(bool rewarded) {
        // A rewarded video posts "1" and then "4"; an unrewarded one posts just "4". The order
        // matters, because the result has to be known by the time the second code arrives.
        if (rewarded) bridge->PostResult("1");
        bridge->PostResult("4");
        StepSeconds(0.3f);
    }
    int Shows() const { return bridge->CountOf("showRewardAd"); }
    std::vector<std::string> Positions() const { return bridge->ArgumentsOf("showRewardAd"); }
    std::vector<AdReport> Reports() const {
        std::vector<AdReport> out;
        const auto sent = web->RequestsTo("/report/count/adv");
        // Starts at the count noted in SetUp: with 2 earlier requests and 5 now, entries 2, 3 and
        // 4 are returned, in sending order.
        for (std::size_t i = reportBase; i < sent.size(); ++i) {
            const auto& r = sent[i];
            auto json = gh::ParseJson(r.body);
            // A body that is not JSON is left out rather than failing here, so it shows up as a
            // shorter list in the caller's comparison.
            if (!json) continue;
            out.push_back({(*json)["loc"].get<int>(), (*json)["opt"].get<int>(), (*json)["errorCode"].get<int>(),
                           (*json)["plf"].get<int>()});
        }
        return out;
    }
    // An ad-free privilege of `place` (0 all) with a cooldown, in force on map 1.
    void GrantAdFree(int place, float interval, int seconds = 3600) {
        // Place 0 gives the code "CODE0" and an empty moudle, while place 3 gives "CODE3" and "3".
        // The validity is passed as text in seconds, an hour by default, but the cooldown stays a
        // float.
        PrivilegeData d;
        d.code = "CODE" + std::to_string(place);
        d.type = 3;
        d.moudle = place == 0 ? "" : std::to_string(place);
        d.validTime = std::to_string(seconds);
        d.intervalTime = interval;
        // The data is stored in the client's own slot first and SetPrivilege gets that stored
        // object, not the local one that ends with this function.
        redeem->privilegeData3 = d;
        redeem->SetPrivilege(redeem->privilegeData3);
    }
    // Switches the game's money flag and the engine's debug setting together, so a test cannot
    // have one without the other.
    void Debug(bool on) {
        GlobalData::DEBUGEnoughMoney = on;
        gh::DebugSetting::Set(on);
    }
    std::string Coins() const { return domain->currency.money; }
    int Diamonds() const { return domain->currency.diamond; }

    // Not owned here: the web client and the bridge belong to the parts handed to GameServices, so
    // these pointers are good just as long as that installation.
    gh::FakeWebClient* web = nullptr;
    std::size_t reportBase = 0;
    gh::FakeNativeBridge* bridge = nullptr;
    GlobalData* hub = nullptr;
    // Shares ownership of both maps' records; `domain` below points into map 1's entry, so that
    // entry must not be erased or replaced by a new dictionary during a test.
    std::shared_ptr<SaveSceneDomain> all;
    GameDataDomain* domain = nullptr;
    AdManager* ads = nullptr;
    PrivilegeManager* redeem = nullptr;
};

}  // namespace ui_test
