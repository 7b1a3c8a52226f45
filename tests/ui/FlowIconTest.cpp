// The countdown icons of timed boosts on their own canvas.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"
#include "src/ui/Canvas_FlowIcon.h"
#include "tests/ui/UiTestFixture.h"

namespace ui_test {
namespace {

// Notes every bus key it hears.
class BusEar : public gh::Component {
public:
    // Keys in order of arrival with repeats kept, so comparing the whole vector checks order and
    // count together.
    std::vector<std::string> heard;
    void Listen(const std::string& key) {
        // The callback takes its own copy of key, since the parameter is a reference that may be
        // gone by the time a message comes.
        Oxbow::OxMessageT::Instance().RegisterEvent_M(
            key, Oxbow::OxMessageT::MessageDelegate(this, [this, key](const std::string&) { heard.push_back(key); }),
            Oxbow::DelegeteType::MULTIPLE);
    }
};

// Every test starts with an empty record for map 1, an instance of the real icon canvas and an ear
// that hears nothing until Listen is called. Buy changes the record and the icon together;
// StepSeconds then lets the countdown run.
class FlowIcons : public UiTestFixture {
protected:
    void SetUp() override {
        auto* hubObject = gh::SceneObject::Create("GlobalData");
        hub = hubObject->AddComponent<GlobalData>();
        hub->SetEnabled(false);
        all = std::make_shared<SaveSceneDomain>();
        all->sceneDomainDict[1] = GameDataDomain{};
        // This shared_ptr points at the map's record but shares ownership of the whole save, so
        // the record cannot outlive the SaveSceneDomain that holds it.
        hub->SetDomainData(all, std::shared_ptr<GameDataDomain>(all, &all->sceneDomainDict[1]));
        MakeScene();
        gh::SceneObject* templ = resources.Get<gh::SceneObject>("ui/canvas/Canvas_FlowIcon");
        ASSERT_NE(templ, nullptr);
        gh::Object::Instantiate(*templ, gui->transform());
        ear = gh::SceneObject::Create("Ear")->AddComponent<BusEar>();
        // Runs a frame before the canvas instance and its icon list are read.
        Step();
        icons = Canvas_FlowIcon::InstanceK;
        ASSERT_NE(icons, nullptr);
        // The tests index this pool, and the exhausted-pool test fills exactly seven places.
        ASSERT_EQ(icons->iconList.size(), 7u);
    }
    // Buys a boost of a kind and shows its icon, as the recruit screen does.
    ItemFlowIconUI* Buy(RecruitItemTypeEnum type, int seconds, RecruitEffectTypeEnum effect = RecruitEffectTypeEnum::Time) {
        RecruitDomain boost;
        boost.itemType = type;
        boost.effectType = effect;
        boost.timeCD = seconds;
        // Replaces an earlier purchase of the same kind, so buying again starts from a fresh
        // record.
        hub->saveDomain->recruitDict[type] = boost;
        ItemFlowIconUI* icon = icons->GetAvailableIcon(static_cast<int>(type));
        // Null means that no icon was free; the record written above stays in place even so.
        if (!icon) return nullptr;
        icon->gameObject()->SetActive(true);
        icon->UpdateUI(seconds, "ui/recruit/1-yanse", static_cast<int>(type));
        return icon;
    }
    // Uses count because operator[] would insert the very entry whose absence is being tested.
    bool Has(RecruitItemTypeEnum type) { return hub->saveDomain->recruitDict.count(type) != 0; }

    GlobalData* hub = nullptr;
    std::shared_ptr<SaveSceneDomain> all;
    Canvas_FlowIcon* icons = nullptr;
    BusEar* ear = nullptr;
};

TEST_F(FlowIcons, ASixtySecondBoostCountsDownAndEnds) {
    ear->Listen("UpdateNPCSpeed");
    ItemFlowIconUI* icon = Buy(RecruitItemTypeEnum::Move, 60);
    EXPECT_EQ(icon->txtCD->text(), "60s");
    StepSeconds(1.05f);
    EXPECT_EQ(icon->txtCD->text(), "59s");
    EXPECT_EQ(hub->saveDomain->recruitDict[RecruitItemTypeEnum::Move].timeCD, 59);
    // Brings the total to 58.05 seconds, so at most 58 of the 60 counts can have passed and the
    // boost must still be in the record.
    StepSeconds(57.0f);
    EXPECT_TRUE(Has(RecruitItemTypeEnum::Move));
    StepSeconds(3.5f);  // each second counts from the frame that ended the last one
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_FALSE(Has(RecruitItemTypeEnum::Move));
    // Comparing the whole list shows that the key was sent once, at the end, and not on each tick.
    EXPECT_EQ(ear->heard, std::vector<std::string>{"UpdateNPCSpeed"});  // the walk speed drops back
}

TEST_F(FlowIcons, KindsKeepTheirIconsInPoolOrder) {
    ItemFlowIconUI* a = Buy(RecruitItemTypeEnum::Enter, 30);
    ItemFlowIconUI* b = Buy(RecruitItemTypeEnum::Sale, 30);
    ItemFlowIconUI* c = Buy(RecruitItemTypeEnum::TmpWorker, 30);
    EXPECT_EQ(a, icons->iconList[0].Get());
    EXPECT_EQ(b, icons->iconList[1].Get());
    EXPECT_EQ(c, icons->iconList[2].Get());
    // Lets the first countdown fall to about 25, so the 90s read below can only come from a
    // restart.
    StepSeconds(5.0f);
    EXPECT_EQ(Buy(RecruitItemTypeEnum::Enter, 90), a);  // the same kind again restarts its icon
    EXPECT_EQ(a->txtCD->text(), "90s");
}

TEST_F(FlowIcons, EndsSendTheKeysOfTheirPurchase) {
    struct Case {
        RecruitItemTypeEnum type;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {RecruitItemTypeEnum::JiaGong, {"UpdateProgressTime11"}},
        {RecruitItemTypeEnum::Enter,
         {"UpdateProgressTime301", "UpdateProgressTime302", "UpdateProgressTime303", "UpdateProgressTime304",
          "UpdateProgressTime305"}},
        {RecruitItemTypeEnum::TmpWorker, {"UpdateTempWorkerCount"}},
        {RecruitItemTypeEnum::InstanceEnter,
         {"DoseProgressImmediately301", "DoseProgressImmediately302", "DoseProgressImmediately303",
          "DoseProgressImmediately304", "DoseProgressImmediately305"}},
        {RecruitItemTypeEnum::InstanceJiaGong, {"DoseProgressImmediately11"}},
    };
    // Listens to the keys of all the cases from the start, so a boost that sends another kind's
    // key fails the comparison too.
    for (const char* key : {"UpdateProgressTime11", "UpdateProgressTime301", "UpdateProgressTime302",
                            "UpdateProgressTime303", "UpdateProgressTime304", "UpdateProgressTime305",
                            "UpdateTempWorkerCount", "DoseProgressImmediately301", "DoseProgressImmediately302",
                            "DoseProgressImmediately303", "DoseProgressImmediately304", "DoseProgressImmediately305",
                            "DoseProgressImmediately11"})
        ear->Listen(key);
    for (const Case& c : cases) {
        // Drops what the previous case sent; the ear and its registrations are shared by the whole
        // loop.
        ear->heard.clear();
        Buy(c.type, 1);
        // Just past the single second bought, enough for the boost to end within its own case.
        StepSeconds(1.1f);
        EXPECT_EQ(ear->heard, c.keys) << static_cast<int>(c.type);
    }
}

TEST_F(FlowIcons, ANumberBoostBoughtOverATimedOneStays) {
    ItemFlowIconUI* icon = Buy(RecruitItemTypeEnum::Sale, 2);
    // Changes only the saved record; the icon goes on with the two-second countdown it was given.
    // When that ends the icon hides, but the entry stays because its effect is now Number, whereas
    // the Time boost in the first test was removed.
    hub->saveDomain->recruitDict[RecruitItemTypeEnum::Sale].effectType = RecruitEffectTypeEnum::Number;
    StepSeconds(2.1f);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_TRUE(Has(RecruitItemTypeEnum::Sale));
}

TEST_F(FlowIcons, AnExhaustedPoolAnswersNone) {
    // Fills the used list by hand instead of buying seven boosts, since the pool is larger than
    // the set of kinds these tests use.
    for (int i = 0; i < 7; ++i) icons->usedList.push_back(icons->iconList[static_cast<std::size_t>(i)]);
    // Gives every icon a kind other than Sale, so the request below cannot be met by reusing an
    // icon that already shows Sale.
    for (auto& icon : icons->iconList) icon->showType = RecruitItemTypeEnum::Move;
    // Has to exist before the call, or the logged message would not be captured.
    gh::LogCapture logs;
    EXPECT_EQ(icons->GetAvailableIcon(static_cast<int>(RecruitItemTypeEnum::Sale)), nullptr);
    EXPECT_TRUE(logs.Contains("every countdown icon is taken"));
    // A refused request must leave the used list as it was.
    EXPECT_EQ(icons->usedList.size(), 7u);
}

}  // namespace
}  // namespace ui_test
