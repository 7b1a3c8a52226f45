// The reward burst from the real templates: where its icons scatter and spin, when they land,
// and that the top bar's figure of the burst's kind is let go exactly once, however the burst ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/factory/burst/BoomAward.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::LogCapture;
using gh::SceneObject;
using gh::Vec2;
using gh::Vec3;

// The top bar's figures as the burst sees them.
class FigureLog : public gh::Component, public BoomFigureHold {
public:
    // Each call is appended in order, repeats included, so a figure let go twice shows as two "on"
    // entries, not as one final state.
    std::vector<std::string> calls;
    void SetCanShowCoin(bool v) override { calls.push_back(std::string("coin ") + (v ? "on" : "off")); }
    void SetCanShowDiamond(bool v) override { calls.push_back(std::string("diamond ") + (v ? "on" : "off")); }
};

// The tests start a burst through the manager, step the clock and then read the burst's own
// fields, its icons and the logged calls.
class BoomAwardTest : public EffectsFixture {
protected:
    void SetUp() override {
        registry.Register<FigureLog>("FigureLog");
        effects = MakeEffects();
        effects->effectBoom = resources.Get<gh::TemplateAsset>("Prefabs/Effects/effectBoom");
        ASSERT_TRUE(effects->effectBoom);
        // The burst parent covers the screen (its centre is the screen's); the figures' icons sit
        // near the top.
        effects->rectBoomParent = Child("BoomParent", {0, 0}, {1, 1}, {0, 0});
        effects->moneyTrans = Child("CoinIcon", {0.5f, 1}, {0.5f, 1}, {-430, -170})->gameObject();
        effects->diaTrans = Child("DiamondIcon", {0.5f, 1}, {0.5f, 1}, {70, -170})->gameObject();
        figures = SceneObject::Create("Canvas_TopUI")->AddComponent<FigureLog>();
        Step();
    }
    gh::RectTransform* Child(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 at) {
        auto* o = SceneObject::Create(name, uiRoot->transform());
        auto* r = o->AddComponent<gh::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        // With both anchors on one point sizeDelta is the size itself, so an icon is 64 by 64.
        // With stretched anchors it is added to the parent's size, so zero gives exactly the
        // parent's rectangle.
        r->sizeDelta = anchorMin == anchorMax ? Vec2(64, 64) : Vec2(0, 0);
        r->SetAnchoredPosition(at);
        return r;
    }
    gh::Transform* Parent() { return effects->rectBoomParent.Get()->transform(); }
    // The newest burst under the parent.
    BoomAward* Burst() {
        gh::Transform* p = Parent();
        // Walks back from the last child, since a new burst is put after the older ones; null
        // means none is left.
        for (int i = p->childCount() - 1; i >= 0; --i)
            if (auto* b = p->GetChild(i)->gameObject()->GetComponent<BoomAward>()) return b;
        return nullptr;
    }
    int Bursts() {
        int n = 0;
        for (int i = 0; i < Parent()->childCount(); ++i)
            if (Parent()->GetChild(i)->gameObject()->GetComponent<BoomAward>()) ++n;
        return n;
    }

    EffectsManager* effects = nullptr;
    FigureLog* figures = nullptr;
};

TEST_F(BoomAwardTest, IconsScatterIntoTheFourQuadrantsTwoLayersDeepAndSpinByTheirKind) {
    struct Case {
        BoomAwardType type;
        bool diamond;
    };
    for (const Case c : {Case{BoomAwardType::Diamond, true}, Case{BoomAwardType::Money, false}}) {
        SCOPED_TRACE(c.diamond ? "diamonds" : "coins");
        gh::Random::InitState(7);
        effects->ShowMoneyAndDiaBoom(c.type);
        BoomAward* burst = Burst();
        ASSERT_NE(burst, nullptr);
        Step();  // the first frame makes the icons
        ASSERT_EQ(burst->m_elements.size(), 8u);
        ASSERT_EQ(burst->m_Position.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE("icon " + std::to_string(i));
            const Vec3 p = burst->m_Position[i];
            const Vec3 r = burst->m_Rotations[i];
            // The quadrant repeats every four icons and the layer changes after the first four:
            // icon 5 has q = 1, so it belongs down right, in the layer at z = -300.
            const int q = static_cast<int>(i % 4);
            EXPECT_EQ(p.z, i < 4 ? -150.0f : -300.0f);
            EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x)));  // whole numbers
            // up right, down right, down left, up left
            const bool right = q < 2, up = q == 0 || q == 3;
            // The ranges are half open, as whole-number draws leave out their upper end, and
            // lopsided: 75 to 174 on the right, -225 to -76 on the left.
            EXPECT_TRUE(right ? (p.x >= 75 && p.x < 175) : (p.x >= -225 && p.x < -75)) << p.x;
            EXPECT_TRUE(up ? (p.y >= 0 && p.y < 267) : (p.y >= -267 && p.y < 0)) << p.y;
            // Multiplying by the expected sign folds both directions into one range. A right-hand
            // icon with r.y = -20 gives 20 and passes; +20 would give -20 and fail the lower
            // bound.
            const float ySign = (q < 2) ? -1.0f : 1.0f;
            EXPECT_GE(r.y * ySign, 15.0f);
            EXPECT_LE(r.y * ySign, 30.0f);
            EXPECT_EQ(r.z, 0.0f);
            if (c.diamond) {
                EXPECT_EQ(r.x, 0.0f);  // diamonds turn about the vertical only
            } else {
                // Tilt about x follows the upper or lower half, while the turn about y follows
                // left or right, so a coin's two signs together tell its quadrant.
                const float xSign = (q == 0 || q == 3) ? 1.0f : -1.0f;
                EXPECT_GE(r.x * xSign, 15.0f);
                EXPECT_LE(r.x * xSign, 30.0f);
            }
        }
        // The same seed lays the same burst out again.
        const std::vector<Vec3> first = burst->m_Position, spins = burst->m_Rotations;
        // Reseeding has to come before the burst is shown, so that its draws repeat. The earlier
        // burst is still in flight here, and Burst() picks the new one because it searches from
        // the end.
        gh::Random::InitState(7);
        effects->ShowMoneyAndDiaBoom(c.type);
        Step();
        EXPECT_EQ(Burst()->m_Position, first);
        EXPECT_EQ(Burst()->m_Rotations, spins);
        StepSeconds(1.5f);
        EXPECT_EQ(Bursts(), 0);
    }
}

TEST_F(BoomAwardTest, IconsHoldAtTheirPointsThenFlyShrinkingIntoTheFigureWhichRollsAtOnePointTwoSeconds) {
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
    BoomAward* burst = Burst();
    ASSERT_NE(burst, nullptr);
    // The landing point is the diamond icon's place in the parent: 70 right of the centre and
    // 170 below the top edge of the 1920-high screen.
    EXPECT_EQ(burst->m_DiamondEndPos, Vec2(70, 960 - 170));
    // Both landing points are worked out whichever kind is shown; m_endPos then holds the one for
    // this kind, with z at 0.
    EXPECT_EQ(burst->m_MoneyEndPos, Vec2(-430, 960 - 170));
    EXPECT_EQ(burst->m_endPos, Vec3(70, 790, 0));
    EXPECT_EQ(figures->calls, (std::vector<std::string>{"diamond off"}));

    // The burst is gone after landing and the raw pointer then dangles; the Ref reads as empty
    // instead. The icon list is copied out for the same reason, as the burst's own vector goes
    // with it.
    gh::Ref<BoomAward> ref(burst);
    Step();  // first frame
    const std::vector<gh::Ref<SceneObject>> icons = burst->m_elements;
    // Times add up from the show: about 0.57 s here, 0.67 s after the next wait, 1.15 s near the
    // landing and 1.25 s past it.
    StepSeconds(0.55f);  // scattered, holding
    for (std::size_t i = 0; i < icons.size(); ++i)
        EXPECT_LT((icons[i].Get()->transform()->localPosition - burst->m_Position[i]).magnitude(), 0.5f) << i;
    const Vec3 spinA = icons[0].Get()->transform()->localEulerAngles();
    StepSeconds(0.1f);  // still holding, and turning all along
    EXPECT_LT((icons[0].Get()->transform()->localPosition - burst->m_Position[0]).magnitude(), 0.5f);
    EXPECT_NE(icons[0].Get()->transform()->localEulerAngles(), spinA);
    EXPECT_EQ(icons[0].Get()->transform()->localScale, Vec3(1, 1, 1));

    StepSeconds(0.48f);  // about 1.15 s: nearly there, nearly shrunk, the figure still held
    ASSERT_TRUE(ref.Get());
    for (const auto& icon : icons) {
        const Vec3 at = icon.Get()->transform()->localPosition;
        EXPECT_LT((Vec2(at.x, at.y) - Vec2(70, 790)).magnitude(), 30.0f);
        EXPECT_LT(icon.Get()->transform()->localScale.x, 0.2f);
    }
    EXPECT_EQ(figures->calls, (std::vector<std::string>{"diamond off"}));

    StepSeconds(0.1f);  // past 1.2 s: gone with every icon, the figure let go once
    EXPECT_FALSE(ref.Get());
    for (const auto& icon : icons) EXPECT_FALSE(icon.Get());
    EXPECT_EQ(Bursts(), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(figures->calls, (std::vector<std::string>{"diamond off", "diamond on"}));
}

// The cases share one manager and one log, so each later case first clears the calls left by the
// one before.
TEST_F(BoomAwardTest, TheFigureIsLetGoOnceWhenTheBurstIsCutShortOrHasNothingToFly) {
    {
        SCOPED_TRACE("destroyed in flight");
        effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
        StepSeconds(0.8f);
        // The log is read straight after Destroy with no frame between, so the release has to
        // happen during the destruction itself. The wait below runs past the 1.2 s landing time,
        // when no third call may appear.
        gh::Object::Destroy(Burst()->gameObject());
        EXPECT_EQ(figures->calls, (std::vector<std::string>{"coin off", "coin on"}));
        StepSeconds(1.0f);
        EXPECT_EQ(figures->calls.size(), 2u);
    }
    {
        SCOPED_TRACE("the parent goes (a map load)");
        figures->calls.clear();
        effects->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
        Step();
        gh::Object::Destroy(effects->rectBoomParent.Get()->gameObject());
        EXPECT_EQ(figures->calls, (std::vector<std::string>{"diamond off", "diamond on"}));
        StepSeconds(1.5f);
        EXPECT_EQ(figures->calls.size(), 2u);
        effects->rectBoomParent = Child("BoomParent", {0, 0}, {1, 1}, {0, 0});
    }
    {
        SCOPED_TRACE("no icon template");
        figures->calls.clear();
        BoomAward* templ = effects->effectBoom->root.Get()->GetComponent<BoomAward>();
        // The shared template is edited in place, so its diamond prefab is kept aside and put
        // back; bursts made from it later would otherwise have no diamonds either.
        auto kept = templ->diamondPrefab;
        templ->diamondPrefab.reset();
        LogCapture log;
        effects->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
        Step();
        templ->diamondPrefab = kept;
        EXPECT_TRUE(log.Contains("no diamond icon template"));
        EXPECT_EQ(figures->calls, (std::vector<std::string>{"diamond off", "diamond on"}));
        EXPECT_EQ(Bursts(), 0);
        StepSeconds(1.5f);
        EXPECT_EQ(figures->calls.size(), 2u);
    }
    {
        SCOPED_TRACE("no icons asked for");
        figures->calls.clear();
        effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
        // Set between the show and the first frame, because the icons are made from the count on
        // that frame.
        Burst()->m_count = 0;
        Step();
        EXPECT_EQ(figures->calls, (std::vector<std::string>{"coin off", "coin on"}));
        EXPECT_EQ(Bursts(), 0);
    }
    {
        SCOPED_TRACE("the top bar gone before the end");
        figures->calls.clear();
        effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
        // This case stays last: figures points at a destroyed object from here on, and its log
        // can't be read again.
        gh::Object::Destroy(figures->gameObject());
        StepSeconds(1.5f);  // nothing to let go, nothing breaks
        EXPECT_EQ(Bursts(), 0);
    }
}

// Holds are not counted. Bursts shown at 0 and 0.5 s land at 1.2 and 1.7 s, so at 1.25 s the first
// "coin on" is logged with the second burst still flying, and by 1.75 s the second has added its
// own.
TEST_F(BoomAwardTest, EachBurstLetsGoOnlyItsOwnKindAndTheFirstToLandReleasesTheFigure) {
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    StepSeconds(0.5f);
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    EXPECT_EQ(figures->calls, (std::vector<std::string>{"coin off", "coin off"}));
    StepSeconds(0.75f);  // the first has landed; the diamond figure was never touched
    EXPECT_EQ(figures->calls, (std::vector<std::string>{"coin off", "coin off", "coin on"}));
    EXPECT_EQ(Bursts(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(figures->calls, (std::vector<std::string>{"coin off", "coin off", "coin on", "coin on"}));
    EXPECT_EQ(Bursts(), 0);
}

}  // namespace
}  // namespace effects_test
