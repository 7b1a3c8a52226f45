// The effects manager: its pools at creation, the screen placement, answers without a pool, the
// skeletal button effects and their return, and the reward burst's hand-over to the top bar.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "src/factory/effects/UIEffectCircleProgress.h"
#include "src/factory/effects/UIEffectMoneyText.h"
#include "src/factory/effects/WorldEffectBase.h"
#include "src/factory/line/SaleText.h"
#include "tests/effects/EffectsFixture.h"

namespace effects_test {
namespace {

using gh::LogCapture;
using gh::SceneObject;
using gh::Vec2;
using gh::Vec3;

// Tests start effects through the manager, then read the pools directly to see which clone was
// handed out and whether it came back. Bursts are checked against fakes of the top bar and of the
// burst itself.
class EffectsManagerTest : public EffectsFixture {
protected:
    gh::RectTransform* Button(const std::string& name, Vec2 size = {200, 80}) {
        auto* o = SceneObject::Create(name, uiRoot->transform());
        auto* rect = o->AddComponent<gh::RectTransform>();
        rect->sizeDelta = size;
        return rect;
    }
};

// No frame is stepped before the checks, so adding the manager component must itself fill the
// pools.
TEST_F(EffectsManagerTest, PoolsAreMadeAtCreationWithTheirTemplatesAndCounts) {
    EffectsManager* effects = MakeEffects();
    EXPECT_EQ(EffectsManager::Instance, effects);
    struct Case {
        const char* pool;
        std::size_t clones;
        const char* cloneName;
    };
    // The three star pools share one template, so their clones bear the same name; the clone name
    // follows the template and not the pool.
    for (const Case& c :
         {Case{"CircleProgress", 2, "CircleProgress(Clone)"}, Case{"MoneyText", 2, "MoneyText(Clone)"},
          Case{"MoneyBlast", 2, "MoneyBlast(Clone)"}, Case{"AngryNormal", 2, "AngryNormal(Clone)"},
          Case{"InstanceProgress", 2, "InstanceProgress(Clone)"},
          Case{"UIStarEffect_Danji", 3, "Skelo_BtnClickCommon(Clone)"},
          Case{"UIStarEffect_Lianji", 5, "Skelo_BtnClickCommon(Clone)"},
          Case{"UIStarEffect_Build", 5, "Skelo_BtnClickCommon(Clone)"},
          Case{"UICircleEffect", 5, "Skelo_PropertyCircle(Clone)"},
          Case{"UIIconEffect", 1, "Skelo_IconLvUp(Clone)"}}) {
        SCOPED_TRACE(c.pool);
        ASSERT_EQ(PoolSize(c.pool), c.clones);
        for (const Oxbow::OxPoolItem& entry : Oxbow::OxPool::Instance().PooledObjects[c.pool]) {
            SceneObject* clone = entry.poolObject.Get();
            ASSERT_NE(clone, nullptr);
            EXPECT_EQ(clone->name, c.cloneName);
            // A pooled clone has to wait switched off: the other tests take an active one as
            // handed out.
            EXPECT_FALSE(clone->activeSelf());
        }
    }
    // Each clone carries the component its show operation starts.
    auto first = [](const char* pool) {
        // front() needs a pool with something in it; the ASSERT on the counts above ends the test
        // before an empty one gets here.
        return Oxbow::OxPool::Instance().PooledObjects[pool].front().poolObject.Get();
    };
    EXPECT_NE(first("CircleProgress")->GetComponent<UIEffectCircleProgress>(), nullptr);
    EXPECT_NE(first("MoneyText")->GetComponent<UIEffectMoneyText>(), nullptr);
    EXPECT_NE(first("MoneyBlast")->GetComponent<WorldEffectMoneyBlast>(), nullptr);
    EXPECT_NE(first("AngryNormal")->GetComponent<WorldEffectAngry>(), nullptr);
    EXPECT_NE(first("InstanceProgress")->GetComponent<WorldEffectInstanceProgress>(), nullptr);
    for (const char* pool : {"UIStarEffect_Danji", "UICircleEffect", "UIIconEffect"})
        EXPECT_NE(first(pool)->GetComponent<gh::SkeletonGraphic>(), nullptr) << pool;
}

// ScreenPlacement is static and works from its arguments alone, so no engine or fixture is needed.
TEST(ScreenPlacement, FollowsTheViewportPointScaledToTheRootAndShiftedByHalfItsSize) {
    struct Case {
        Vec2 viewport, root, offset, expected;
    };
    // Each result is viewport * root - root / 2 + offset on both axes. The fifth row gives x =
    // -0.2 * 1080 - 540 + 10 = -746 and y = 1.2 * 1920 - 960 - 10 = 1334, which also shows that
    // points off the screen are not clamped to its edge.
    for (const Case& c : {
             Case{{0.5f, 0.5f}, {1080, 1920}, {0, 0}, {0, 0}},
             Case{{0.0f, 0.0f}, {1080, 1920}, {0, 0}, {-540, -960}},
             Case{{1.0f, 1.0f}, {1080, 1920}, {0, 0}, {540, 960}},
             Case{{0.25f, 0.75f}, {1080, 1920}, {0, 80}, {-270, 560}},
             Case{{-0.2f, 1.2f}, {1080, 1920}, {10, -10}, {-746, 1334}},
             Case{{0.5f, 0.5f}, {540, 960}, {-5, 5}, {-5, 5}},
         }) {
        Vec2 got = UIEffectBase::ScreenPlacement(c.viewport, c.root, c.offset);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.viewport.x << "," << c.viewport.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.viewport.x << "," << c.viewport.y;
    }
}

TEST_F(EffectsManagerTest, AStartedRingAndTextSitWhereThePlacementPutsThem) {
    EffectsManager* effects = MakeEffects();
    // Over(0.25, 0.75) is x = -0.25 * 2 * 5.625 = -2.8125 and y = 0.25 * 2 * 10 - 2.8 = 2.2.
    // Raised by 2.8 the point is at height 5, three quarters up the view, hence the ring at (0.25
    // * 1080 - 540, 0.75 * 1920 - 960) = (-270, 480).
    SceneObject* station = Target("Station", Over(0.25f, 0.75f));
    SceneObject* ring = effects->ShowWorldUIEffect(station->transform(), EffectEnum::CircleProgress);
    ASSERT_NE(ring, nullptr);
    ring->GetComponent<UIEffectCircleProgress>()->StartProgress(5.0f);
    Step();
    Vec2 at = ring->GetComponent<gh::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(at.x, -270.0f, 0.5f);
    EXPECT_NEAR(at.y, 480.0f, 0.5f);

    SceneObject* end = Target("LineEnd", Over(0.75f, 0.25f));
    EffectsManager::ShowMoneyText(end->transform(), "1.20K");
    // The test gets at the text through the pool. It is read without a frame in between, so the
    // text must be placed as it is shown, whereas the ring is read after one step.
    SceneObject* text = Oxbow::OxPool::Instance().PooledObjects["MoneyText"].front().poolObject.Get();
    ASSERT_TRUE(text->activeSelf());
    EXPECT_EQ(text->GetComponent<gh::Text>()->text(), "1.20K");
    Vec2 textAt = text->GetComponent<gh::RectTransform>()->anchoredPosition();
    EXPECT_NEAR(textAt.x, 270.0f, 0.5f);
    EXPECT_NEAR(textAt.y, -480.0f, 0.5f);

    // The car line's sale amounts come the same way.
    SaleText::Show(end->transform(), "2.40K");
    // The first of the pool's two clones is still showing "1.20K", so this amount has to come from
    // the last one.
    SceneObject* sale = Oxbow::OxPool::Instance().PooledObjects["MoneyText"].back().poolObject.Get();
    EXPECT_TRUE(sale->activeSelf());
    EXPECT_EQ(sale->GetComponent<gh::Text>()->text(), "2.40K");
}

TEST_F(EffectsManagerTest, WithoutPoolsEveryShowAnswersNothingAndNothingBreaks) {
    EffectsManager* effects = MakeEffects();
    SceneObject* agent = Target("Agent", Over(0.5f, 0.5f));
    gh::RectTransform* button = Button("Buy");
    Oxbow::OxPool::Instance().DestroyAllPools();  // what a map load does
    LogCapture log;
    EXPECT_EQ(effects->ShowWorldUIEffect(agent->transform(), EffectEnum::MoneyText), nullptr);
    EXPECT_EQ(effects->ShowWorldParticalEffect(agent->transform(), EffectEnum::AngryNormal, true), nullptr);
    EffectsManager::ShowMoneyText(agent->transform(), "+100");
    effects->ShowUIStarEffect(button, true);
    effects->ShowUICirlceEffect(button);
    EXPECT_TRUE(log.Contains("OxPool.Get(MoneyText) not exist!"));
    EXPECT_TRUE(log.Contains("OxPool.Get(UIStarEffect_Danji) not exist!"));
    // A show that got no clone must not queue a return either; the second stepped below would run
    // one that had been queued.
    EXPECT_EQ(effects->PendingSkeletalCount(), 0u);
    StepSeconds(1.0f);

    // And with no effects manager at all.
    gh::Object::Destroy(effects->gameObject());
    Step();
    EXPECT_EQ(EffectsManager::Instance, nullptr);
    // ShowMoneyText is static, so it can be called after the manager is gone and has to cope with
    // a null Instance; the agent is a separate object and still valid.
    EffectsManager::ShowMoneyText(agent->transform(), "+100");
    EXPECT_TRUE(log.Contains("no effects manager"));
}

TEST_F(EffectsManagerTest, FourStarsWithinHalfASecondGrowTheirPoolAndAllGoBack) {
    EffectsManager* effects = MakeEffects();
    gh::RectTransform* button = Button("Upgrade", {200, 80});
    button->pivot = {0, 0};  // the rectangle's centre is (100, 40) in its own space
    std::set<SceneObject*> shown;
    // Shows fall at 0, 0.1, 0.2 and 0.3 s and the checks at 0.4 s, before the first star's half
    // second is up. The pool starts with 3 clones, all busy at the fourth show, so it has to add
    // one.
    for (int i = 0; i < 4; ++i) {
        effects->ShowUIStarEffect(button, true);
        StepSeconds(0.1f);
    }
    for (const Oxbow::OxPoolItem& e : Oxbow::OxPool::Instance().PooledObjects["UIStarEffect_Danji"])
        if (e.poolObject.Get()->activeSelf()) shown.insert(e.poolObject.Get());
    EXPECT_EQ(PoolSize("UIStarEffect_Danji"), 4u);
    ASSERT_EQ(shown.size(), 4u);
    // The set is ordered by address, so this may be any of the four; the checks hold for each, as
    // all were shown on the same button.
    SceneObject* star = *shown.begin();
    EXPECT_EQ(star->transform()->parent(), button->transform());
    EXPECT_NEAR(star->transform()->localPosition.x, 100.0f, 1e-3f);
    EXPECT_NEAR(star->transform()->localPosition.y, 40.0f, 1e-3f);
    EXPECT_NEAR(star->transform()->localScale.x, 0.55f, 1e-5f);
    auto* skeleton = star->GetComponent<gh::SkeletonGraphic>();
    EXPECT_EQ(skeleton->currentAnimation(), "dianji");
    EXPECT_FALSE(skeleton->isLooping());

    // Now 0.85 s after the first show: the last star, shown at 0.3 s, was due back at 0.8 s.
    StepSeconds(0.45f);
    for (SceneObject* s : shown) EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(effects->PendingSkeletalCount(), 0u);
    EXPECT_EQ(PoolSize("UIStarEffect_Lianji"), 5u) << "the chained pool was not touched";
}

TEST_F(EffectsManagerTest, EachSkeletalEffectPlaysItsAnimationAtItsScale) {
    EffectsManager* effects = MakeEffects();
    gh::RectTransform* figure = Button("Figure");
    struct Case {
        void (*show)(EffectsManager&, gh::RectTransform*);
        const char* pool;
        const char* animation;
        float scale;
    };
    for (const Case& c : {
             Case{[](EffectsManager&e, gh::RectTransform*p) { e.ShowUIStarEffect(p, false); },
                  "UIStarEffect_Lianji", "dianji", 0.55f},
             Case{[](EffectsManager&e, gh::RectTransform*p) { e.ShowUIStarEffect_Build(p); },
                  "UIStarEffect_Build", "dianji", 0.55f},
             Case{[](EffectsManager&e, gh::RectTransform*p) { e.ShowUICirlceEffect(p); }, "UICircleEffect",
                  "grey", 1.0f},
             Case{[](EffectsManager&e, gh::RectTransform*p) { e.ShowIconLvUpEffect(p); }, "UIIconEffect",
                  "animation", 0.7f},
         }) {
        SCOPED_TRACE(c.pool);
        c.show(*effects, figure);
        // Each pool is used once here, with all its clones idle, so the clone handed out is the
        // first.
        SceneObject* clone = Oxbow::OxPool::Instance().PooledObjects[c.pool].front().poolObject.Get();
        EXPECT_TRUE(clone->activeSelf());
        EXPECT_EQ(clone->GetComponent<gh::SkeletonGraphic>()->currentAnimation(), c.animation);
        EXPECT_NEAR(clone->transform()->localScale.y, c.scale, 1e-5f);
        StepSeconds(0.55f);
        EXPECT_FALSE(clone->activeSelf());
    }
}

// Times from the first show: the button hides and the second star starts at 0.2 s, the checks come
// at 0.55 s, between the returns due at 0.5 and 0.7 s, and again at 0.75 s.
TEST_F(EffectsManagerTest, AStarWhoseButtonHidesIsReturnedOnceAndNeverHandedOutTwice) {
    EffectsManager* effects = MakeEffects();
    gh::RectTransform* buy = Button("Buy");
    gh::RectTransform* other = Button("Other");
    effects->ShowUIStarEffect(buy, true);
    SceneObject* first =
        Oxbow::OxPool::Instance().PooledObjects["UIStarEffect_Danji"].front().poolObject.Get();
    StepSeconds(0.2f);
    buy->gameObject()->SetActive(false);  // the screen closes under the star

    effects->ShowUIStarEffect(other, true);
    SceneObject* second = nullptr;
    // Stars are made children of their button, so the parent tells which clone went to the other
    // one.
    for (const Oxbow::OxPoolItem& e : Oxbow::OxPool::Instance().PooledObjects["UIStarEffect_Danji"])
        if (e.poolObject.Get()->transform()->parent() == other->transform()) second = e.poolObject.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "the star still waiting for its return is not handed out again";
    EXPECT_EQ(effects->PendingSkeletalCount(), 2u);

    StepSeconds(0.35f);  // the first star's half second is over, the second's is not
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf()) << "the first return takes back only its own star";
    EXPECT_EQ(effects->PendingSkeletalCount(), 1u);
    StepSeconds(0.2f);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(effects->PendingSkeletalCount(), 0u);
}

// A stand-in for the top bar's figures and for the burst on the burst template.
class FakeTopBar : public gh::Component, public BoomFigureHold {
public:
    std::vector<std::string> calls;
    void SetCanShowCoin(bool v) override { calls.push_back(std::string("coin ") + (v ? "on" : "off")); }
    void SetCanShowDiamond(bool v) override { calls.push_back(std::string("diamond ") + (v ? "on" : "off")); }
};
class FakeBurst : public gh::Component, public IBoomAward {
public:
    // Static because the manager makes the burst from the template and the test holds no pointer
    // to that copy. The list outlives a test, so it is cleared before use.
    static inline std::vector<std::pair<BoomAwardType, int>> inits;
    // Only records its arguments and lets no figure go, so an "on" in the log would have to come
    // from the manager.
    void Init(BoomAwardType type, int count) override { inits.emplace_back(type, count); }
};

// Three setups in turn: no template, one without a burst, one with. In the first two the manager
// has to undo its own hold; in the third the release is left to the burst.
TEST_F(EffectsManagerTest, ABurstFreezesTheFigureAndOneThatCannotBeMadeGivesItBack) {
    registry.Register<FakeBurst>("FakeBurst");
    EffectsManager* effects = MakeEffects();
    auto* topBar = SceneObject::Create("Canvas_TopUI")->AddComponent<FakeTopBar>();
    effects->rectBoomParent = Button("BoomParent", {1080, 1920});
    LogCapture log;

    // No template: the diamond figure is frozen and given back at once.
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);
    EXPECT_EQ(topBar->calls, (std::vector<std::string>{"diamond off", "diamond on"}));
    EXPECT_TRUE(log.Contains("no burst template"));

    // A template without a burst component: the same, and no stray copy is left.
    SceneObject* plain = MakeTemplate("EffectBoomPlain");
    auto plainAsset = std::make_shared<gh::TemplateAsset>();
    plainAsset->root = plain;
    effects->effectBoom = plainAsset;
    topBar->calls.clear();
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    EXPECT_EQ(topBar->calls, (std::vector<std::string>{"coin off", "coin on"}));
    // One frame, so that a copy made before the missing component was noticed is gone from the
    // parent when the children are counted.
    Step();
    EXPECT_EQ(effects->rectBoomParent.Get()->transform()->childCount(), 0);

    // A real burst: frozen until the burst lets go, Init with eight icons.
    SceneObject* boom = MakeTemplate("EffectBoom");
    boom->AddComponent<FakeBurst>();
    // The odd scale shows that the manager sets the copy's scale to 1, checked at the end; with a
    // template already at 1 that check would pass either way.
    boom->transform()->localScale = {3, 3, 3};
    auto boomAsset = std::make_shared<gh::TemplateAsset>();
    boomAsset->root = boom;
    effects->effectBoom = boomAsset;
    topBar->calls.clear();
    FakeBurst::inits.clear();
    effects->ShowMoneyAndDiaBoom(BoomAwardType::Money);
    EXPECT_EQ(topBar->calls, (std::vector<std::string>{"coin off"}));
    ASSERT_EQ(FakeBurst::inits.size(), 1u);
    EXPECT_EQ(FakeBurst::inits[0], std::make_pair(BoomAwardType::Money, 8));
    gh::Transform* parent = effects->rectBoomParent.Get()->transform();
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0)->localPosition, Vec3(0, 0, 0));
    EXPECT_EQ(parent->GetChild(0)->localScale, Vec3(1, 1, 1));
}

}  // namespace
}  // namespace effects_test
