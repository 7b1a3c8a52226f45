#include "src/factory/burst/BoomAward.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "src/factory/effects/EffectsManager.h"

namespace {

// Spin step ranges per quadrant (both bounds included).
struct SpinRange {
    float diamondY0, diamondY1;
    float coinX0, coinX1;
    float coinY0, coinY1;
};
constexpr SpinRange kSpin[4] = {
    {-30.0f, -15.0f, 15.0f, 30.0f, -30.0f, -15.0f},    // up right
    {-30.0f, -15.0f, -30.0f, -15.0f, -30.0f, -15.0f},  // down right
    {15.0f, 30.0f, -30.0f, -15.0f, 15.0f, 30.0f},      // down left
    {15.0f, 30.0f, 15.0f, 30.0f, 15.0f, 30.0f},        // up left
};

// Scatter ranges per quadrant (upper bounds excluded).
struct ScatterRange {
    int x0, x1, y0, y1;
};
constexpr ScatterRange kScatter[4] = {
    {75, 175, 0, 267},     // up right
    {75, 175, -267, 0},    // down right
    {-225, -75, -267, 0},  // down left
    {-225, -75, 0, 267},   // up left
};

// The point of the burst parent under a screen element, in the parent's own space.
gh::Vec2 LandingPoint(const gh::SceneObject* icon, const gh::RectTransform& parent, const char* what) {
    if (!icon) {
        gh::Log::Warning(std::string("BoomAward: no ") + what +
                         " icon to fly to; the icons land in the middle");
        return {};
    }
    if (const auto* rect = icon->GetComponent<gh::RectTransform>()) rect->Sync();
    const gh::Vec2 screen = gh::RectTransform::WorldToScreenPoint(icon->transform()->position());
    gh::Vec2 local;
    if (!gh::RectTransform::ScreenPointToLocalPointInRectangle(parent, screen, local)) {
        gh::Log::Warning(std::string("BoomAward: the burst parent has no area; the ") + what +
                         " icons land in the middle");
        return {};
    }
    return local;
}

}  // namespace

gh::Camera* FindScreensCamera() {
    gh::SceneObject* o = gh::SceneObject::Find("UICamera");
    return o ? o->GetComponent<gh::Camera>() : nullptr;
}

// ---- BoomAward ----

void BoomAward::Init(BoomAwardType type, int count) {
    cam = FindScreensCamera();
    EffectsManager* fx = EffectsManager::Instance;
    const gh::RectTransform* parent = fx ? fx->rectBoomParent.Get() : nullptr;
    if (parent) {
        m_DiamondEndPos = LandingPoint(fx->diaTrans.Get(), *parent, "diamond");
        m_MoneyEndPos = LandingPoint(fx->moneyTrans.Get(), *parent, "coin");
    } else {
        gh::Log::Warning("BoomAward: no burst parent; the icons land in the middle");
    }
    m_type = type;
    const gh::Vec2 end = type == BoomAwardType::Diamond ? m_DiamondEndPos : m_MoneyEndPos;
    m_endPos = gh::Vec3(end.x, end.y, 0.0f);
    m_count = count;
    figure_ = gh::Object::FindObjectOfType<BoomFigureHold>();
}

void BoomAward::Start() {
    const auto& templ = m_type == BoomAwardType::Diamond ? diamondPrefab : moneyPrefab;
    const gh::SceneObject* icon = templ ? templ->root.Get() : nullptr;
    if (!icon || m_count <= 0) {
        if (!icon)
            gh::Log::Warning(std::string("BoomAward: no ") +
                             (m_type == BoomAwardType::Diamond ? "diamond" : "coin") +
                             " icon template; the burst ends at once");
        End();
        return;
    }
    MakeIcons(*icon);
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (gh::SceneObject* e = m_elements[i].Get()) Fly(*e->transform(), i, i + 1 == m_elements.size());
}

void BoomAward::MakeIcons(const gh::SceneObject& icon) {
    m_elements.clear();
    m_Position.clear();
    m_Rotations.clear();
    const bool diamond = m_type == BoomAwardType::Diamond;
    for (std::int32_t i = 0; i < m_count; ++i) {
        const int q = i % 4;
        const int layer = i / 4;
        gh::SceneObject* copy = gh::Object::Instantiate(icon, transform());
        m_elements.emplace_back(copy);

        const ScatterRange& s = kScatter[q];
        const int x = gh::Random::Range(s.x0, s.x1);
        const int y = gh::Random::Range(s.y0, s.y1);
        m_Position.emplace_back(static_cast<float>(x), static_cast<float>(y),
                                kLayerDepth * static_cast<float>(layer + 1));

        const SpinRange& r = kSpin[q];
        if (diamond) {
            m_Rotations.emplace_back(0.0f, gh::Random::Range(r.diamondY0, r.diamondY1), 0.0f);
        } else {
            const float sx = gh::Random::Range(r.coinX0, r.coinX1);
            const float sy = gh::Random::Range(r.coinY0, r.coinY1);
            m_Rotations.emplace_back(sx, sy, 0.0f);
        }
    }
}

void BoomAward::Fly(gh::Transform& icon, std::size_t i, bool last) {
    // A steady turn by the step every 0.1 s for as long as the icon lives.
    gh::Tween::LocalRotate(icon, m_Rotations[i], kSpinTime)
        .SetEase(gh::Ease::Linear)
        .SetLoops(-1, gh::LoopType::Incremental);

    const gh::Vec3 landing(m_endPos.x, m_endPos.y, icon.position().z);
    gh::Sequence flight = gh::Tween::NewSequence();
    flight.Append(gh::Tween::LocalMove(icon, m_Position[i], kScatterTime).SetEase(gh::Ease::OutExpo))
        .AppendInterval(kHoldTime)
        .Append(gh::Tween::LocalMove(icon, landing, kFlyTime))
        .Join(gh::Tween::Scale(icon, kEndScale, kFlyTime))
        .AppendCallback([self = gh::Ref<BoomAward>(this)] {
            if (BoomAward* b = self.Get()) b->End();
        });
    flight.SetTarget(&icon);
    if (last)
        flight.OnComplete([self = gh::Ref<BoomAward>(this)] {
            if (BoomAward* b = self.Get()) b->Release();
        });
}

void BoomAward::Release() {
    if (released_) return;
    released_ = true;
    BoomFigureHold* figure = figure_.Get();
    if (!figure) return;
    if (m_type == BoomAwardType::Diamond)
        figure->SetCanShowDiamond(true);
    else
        figure->SetCanShowCoin(true);
}

void BoomAward::End() {
    Release();
    if (gameObject()->IsAlive()) gh::Object::Destroy(gameObject());
}

void BoomAward::OnDestroy() {
    // Cut short (a map load, a parent destroyed): the figure must not stay frozen.
    Release();
}

void BoomAward::Describe(gh::TypeBuilder<BoomAward>& t) {
    t.Base<gh::Component>()
        .Field("moneyPrefab", &BoomAward::moneyPrefab)
        .Field("diamondPrefab", &BoomAward::diamondPrefab)
        .Field("m_Position", &BoomAward::m_Position)
        .Optional()
        .Field("m_Rotations", &BoomAward::m_Rotations)
        .Optional()
        .Field("m_MoneyEndPos", &BoomAward::m_MoneyEndPos)
        .Optional()
        .Field("m_DiamondEndPos", &BoomAward::m_DiamondEndPos)
        .Optional()
        .Field("m_type", &BoomAward::m_type)
        .Optional()
        .Field("m_count", &BoomAward::m_count)
        .Optional();
}

// ---- BoomAward2 ----

void BoomAward2::Init(BoomAwardType type) {
    m_type = type;
    cam = FindScreensCamera();
}

void BoomAward2::Start() {
    EffectsManager* fx = EffectsManager::Instance;
    const bool diamond = m_type == BoomAwardType::Diamond;
    const auto& templ = diamond ? diamondPrefab : moneyPrefab;
    const gh::SceneObject* icon = templ ? templ->root.Get() : nullptr;
    const gh::SceneObject* at = fx ? (diamond ? fx->diaTrans.Get() : fx->moneyTrans.Get()) : nullptr;
    if (!icon || !at) {
        gh::Log::Warning(std::string("BoomAward2: no ") + (!icon ? "icon template" : "top-bar icon"));
        return;
    }
    gh::SceneObject* copy = gh::Object::Instantiate(*icon, transform());
    copy->transform()->SetPosition(at->transform()->position());
    gh::Transform* blast = copy->transform()->Find(kBlastName);
    gh::Camera* camera = cam.Get();
    if (!blast || !camera) return;
    const float depth = camera->WorldToViewportPoint(copy->transform()->position()).z;
    blast->SetPosition(camera->ViewportToWorldPoint(gh::Vec3(0.5f, 0.5f, depth)));
}

void BoomAward2::Describe(gh::TypeBuilder<BoomAward2>& t) {
    t.Base<gh::Component>()
        .Field("moneyPrefab", &BoomAward2::moneyPrefab)
        .Field("diamondPrefab", &BoomAward2::diamondPrefab)
        .Field("m_type", &BoomAward2::m_type)
        .Optional();
}

void RegisterBurstTypes(gh::TypeRegistry& registry) {
    registry.Register<BoomAward>("BoomAward");
    registry.Register<BoomAward2>("BoomAward2");
}
