#pragma once
// EffectsManager: the scene's one source of short-lived effects. At creation it registers the
// pools of the world and screen effects (templates under "Prefabs/Effects/", two clones each)
// and of the skeletal button effects (templates under "Effects/"), and hands clones out:
//
//   GameObject* ring = EffectsManager::Instance->ShowWorldUIEffect(point, EffectEnum::CircleProgress);
//   if (ring) ring->GetComponent<UIEffectCircleProgress>()->StartProgress(4.0f);
//   EffectsManager::ShowMoneyText(carEnd, "1.20K");
//
// The show operations return the clone still hidden (the caller starts it), or nothing when the
// pool is missing (its template could not be loaded, or the pools were destroyed by a map load);
// every caller checks. The skeletal click, circle and icon effects are placed on the button or
// figure, play their animation once and are returned 0.5 second later by a routine of this
// manager. Reward bursts are made from `effectBoom` under `rectBoomParent` and destroy themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/data/Assets.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "engine/ui/RectTransform.h"
#include "src/agents/AgentWorld.h"
#include "src/factory/effects/BoomAwardType.h"

class EffectsManager : public gh::Component, public AgentEffects {
public:
    static inline EffectsManager* Instance = nullptr;

    // Life of every skeletal screen effect.
    static constexpr float kSkeletalLife = 0.5f;
    static constexpr int kBoomCount = 8;

    // Skeletal effect templates and their pools.
    static constexpr std::string_view kClickTemplate = "Effects/Skelo_BtnClickCommon";
    static constexpr std::string_view kCircleTemplate = "Effects/Skelo_PropertyCircle";
    static constexpr std::string_view kIconTemplate = "Effects/Skelo_IconLvUp";
    static constexpr std::string_view kStarDanjiPool = "UIStarEffect_Danji";
    static constexpr std::string_view kStarLianjiPool = "UIStarEffect_Lianji";
    static constexpr std::string_view kStarBuildPool = "UIStarEffect_Build";
    static constexpr std::string_view kCirclePool = "UICircleEffect";
    static constexpr std::string_view kIconPool = "UIIconEffect";

    // The burst's sound (the game's sound folder and burst sound).
    static constexpr std::string_view kBoomSound = "Audios/SoundFX/点击音效/获得钻石钞票";

    std::string prevPath = "Prefabs/Effects/";
    gh::Ref<gh::RectTransform> UIRoot;
    std::shared_ptr<gh::TemplateAsset> effectBoom;
    gh::Ref<gh::SceneObject> clickEF;
    gh::Ref<gh::SceneObject> clickEFBuild;
    gh::Ref<gh::SceneObject> propertyLvUpEF;
    gh::Ref<gh::SceneObject> iconLvUpEF;
    gh::Ref<gh::RectTransform> rectBoomParent;
    gh::Ref<gh::SceneObject> diaTrans;
    gh::Ref<gh::SceneObject> moneyTrans;
    gh::Vec3 uiStarEffectScale{0.55f, 0.55f, 0.55f};
    gh::Vec3 uiStarEffectScale_Build{0.55f, 0.55f, 0.55f};
    gh::Vec3 uiStarEffectScale_Circle{1.0f, 1.0f, 1.0f};

    void Awake() override;
    void OnDestroy() override;

    // The pools of the EffectEnum values, 2 clones each, templates at prevPath + the value's name.
    void RegistAllEffects();
    // The skeletal templates and their five pools.
    void GetQorvEffects();

    gh::SceneObject* ShowWorldUIEffect(gh::Transform* followTransform, EffectEnum effectEnum) override;
    gh::SceneObject* ShowWorldParticalEffect(gh::Transform* followTransform, EffectEnum effectEnum,
                                             bool isFollow) override;
    // A money text over the object, shown unchanged; nothing (logged) without an effects manager
    // or a free text.
    static void ShowMoneyText(gh::Transform* followTransform, const std::string& text);

    // Freezes the top bar's figure of the kind, plays the burst sound and starts a burst; when no
    // burst can be made the figure is given back at once.
    void ShowMoneyAndDiaBoom(BoomAwardType type);
    void ShowMoneyAndDiaBoomOld(BoomAwardType type) { ShowMoneyAndDiaBoom(type); }

    void ShowUIStarEffect(gh::RectTransform* parent, bool isDanji);
    void ShowUIStarEffect_Build(gh::RectTransform* parent);
    void ShowUICirlceEffect(gh::RectTransform* parent);
    void ShowIconLvUpEffect(gh::RectTransform* parent);
    // Waits 0.5 second, then returns the effect to its pool (once per showing).
    gh::Routine ShowUIStarEffect_Complete(gh::Ref<gh::SceneObject> effect, std::uint64_t showing);

    // Skeletal effects shown and not yet returned.
    std::size_t PendingSkeletalCount() const { return pending_.size(); }

    static void Describe(gh::TypeBuilder<EffectsManager>& t);

private:
    struct Pending {
        gh::Ref<gh::SceneObject> effect;
        std::uint64_t showing = 0;
    };
    // A free clone of a skeletal pool. A clone whose button was hidden before its return came reads
    // as free to the pool; it is parked under its pool's holder until that return and another is taken.
    gh::SceneObject* TakeSkeletal(std::string_view pool);
    void ShowSkeletal(std::string_view pool, gh::RectTransform* parent, const gh::Vec3& scale,
                      std::string_view animation);
    bool IsPending(const gh::SceneObject* effect) const;
    gh::SceneObject* LoadTemplate(std::string_view path);

    std::vector<Pending> pending_;
    std::uint64_t showings_ = 0;
};
