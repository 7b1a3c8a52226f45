#pragma once
// BoomAward: the reward burst on the burst template (EffectsManager.effectBoom). The effects
// manager freezes the top bar's coin or diamond figure, makes a copy under its burst parent and
// calls Init; from its first frame the burst throws `m_count` icons out into the four screen
// quadrants (two layers deep), spins them, and after a short pause flies them shrinking into
// the figure's icon. At 1.2 s the burst ends with all its icons and lets the figure roll on to
// the new balance. The figure is given back exactly once, also when the burst is destroyed
// early or has no icon to show.
//
//     EffectsManager::Instance->ShowMoneyAndDiaBoom(BoomAwardType::Diamond);

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/data/Assets.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/Camera.h"
#include "src/factory/effects/BoomAwardType.h"

class BoomAward : public gh::Component, public IBoomAward {
public:
    // The flight's time line.
    static constexpr float kScatterTime = 0.5f;
    static constexpr float kHoldTime = 0.2f;
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kLife = kScatterTime + kHoldTime + kFlyTime;
    static constexpr float kSpinTime = 0.1f;  // one spin step
    static constexpr float kEndScale = 0.1f;
    static constexpr float kLayerDepth = -150.0f;

    std::shared_ptr<gh::TemplateAsset> moneyPrefab;
    std::shared_ptr<gh::TemplateAsset> diamondPrefab;
    std::vector<gh::Vec3> m_Position;   // scatter point of each icon, local to the burst
    std::vector<gh::Vec3> m_Rotations;  // spin step of each icon, degrees per 0.1 s
    gh::Vec2 m_MoneyEndPos;             // landing points in the burst parent's space
    gh::Vec2 m_DiamondEndPos;
    std::vector<gh::Ref<gh::SceneObject>> m_elements;
    BoomAwardType m_type = BoomAwardType::Money;
    std::int32_t m_count = 8;
    gh::Vec3 m_endPos;
    gh::Ref<gh::Camera> cam;

    void Init(BoomAwardType type, int count) override;
    void Start() override;
    void OnDestroy() override;

    // The figure has been given back.
    bool released() const { return released_; }

    static void Describe(gh::TypeBuilder<BoomAward>& t);

private:
    void MakeIcons(const gh::SceneObject& icon);
    void Fly(gh::Transform& icon, std::size_t i, bool last);
    // Lets the figure of this burst's kind roll again (once).
    void Release();
    // The first icon to land ends the burst and all its icons.
    void End();

    gh::Ref<BoomFigureHold> figure_;  // the top bar
    bool released_ = false;
};

// The earlier form of the burst, which nothing makes: one icon at the top bar's matching icon,
// its "DollarbillBlast" particles moved to the centre of the screen.
class BoomAward2 : public gh::Component {
public:
    static constexpr const char* kBlastName = "DollarbillBlast";

    std::shared_ptr<gh::TemplateAsset> moneyPrefab;
    std::shared_ptr<gh::TemplateAsset> diamondPrefab;
    BoomAwardType m_type = BoomAwardType::Money;
    gh::Ref<gh::Camera> cam;

    void Init(BoomAwardType type);
    void Start() override;

    static void Describe(gh::TypeBuilder<BoomAward2>& t);
};

// The screens' camera (the scene's "UICamera"), or nothing.
gh::Camera* FindScreensCamera();

void RegisterBurstTypes(gh::TypeRegistry& registry);
