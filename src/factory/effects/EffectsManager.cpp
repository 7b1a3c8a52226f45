/*
 * Hands out pooled effects for agents and buttons and starts the reward bursts. Awake publishes
 * the instance, installs the sale text hook and registers the pools, which has to come before any
 * effect is asked for. World effects go back to the caller to start, while skeletal ones are
 * placed, played and listed in pending_ until a timed routine returns them. That list also keeps a
 * clone from being handed out twice while its return is still due.
 */
#include "src/factory/effects/EffectsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/world/SkeletonGraphic.h"
#include "src/factory/effects/IFollowTransform.h"
#include "src/factory/line/SaleText.h"
#include "src/framework/OxAudio.h"
#include "src/framework/OxPool.h"
#include "src/framework/OxResource.h"

namespace {

// Starting clones of each world and screen effect pool.
constexpr int kEffectClones = 2;

}  // namespace

void EffectsManager::Awake() {
    Instance = this;
    SaleText::Install(&EffectsManager::ShowMoneyText);  // the car line's sale amounts
    RegistAllEffects();
    GetQorvEffects();
}

void EffectsManager::OnDestroy() {
    // If a later manager has taken over Instance in its own Awake, the older one must leave both
    // the pointer and the sale text hook alone.
    if (Instance != this) return;
    Instance = nullptr;
    SaleText::Install(nullptr);
}

gh::SceneObject* EffectsManager::LoadTemplate(std::string_view path) {
    gh::SceneObject* loaded = Oxbow::OxResource::Instance().LoadRes<gh::SceneObject>(path);
    if (!loaded) gh::Log::Error("EffectsManager: no effect template \"" + std::string(path) + "\"");
    return loaded;
}

void EffectsManager::RegistAllEffects() {
    Oxbow::OxPool& pools = Oxbow::OxPool::Instance();
    for (const gh::EnumEntry<EffectEnum>& e : gh::EnumInfo<EffectEnum>::Entries()) {
        // The enum name serves as both template file and pool name: MoneyText loads prevPath +
        // "MoneyText" and fills the pool "MoneyText". The show methods look the pool up by that
        // same name, so renaming a value means renaming its template.
        const std::string name(e.name);
        if (gh::SceneObject* t = LoadTemplate(prevPath + name)) pools.Regist(name, t, kEffectClones, true);
    }
}

void EffectsManager::GetQorvEffects() {
    Oxbow::OxPool& pools = Oxbow::OxPool::Instance();
    clickEF = LoadTemplate(kClickTemplate);
    clickEFBuild = LoadTemplate(kClickTemplate);
    propertyLvUpEF = LoadTemplate(kCircleTemplate);
    iconLvUpEF = LoadTemplate(kIconTemplate);
    auto regist = [&](std::string_view pool, const gh::Ref<gh::SceneObject>& t, int clones) {
        // A template that failed to load was logged by LoadTemplate; its pool is left out and the
        // other pools are still registered.
        if (gh::SceneObject* templ = t.Get()) pools.Regist(std::string(pool), templ, clones, true);
    };
    // The three star pools use the same click template but hold separate clones (3, 5 and 5), so a
    // rush of one kind of click does not use up the clones of another.
    regist(kStarDanjiPool, clickEF, 3);
    regist(kStarLianjiPool, clickEF, 5);
    regist(kStarBuildPool, clickEFBuild, 5);
    regist(kCirclePool, propertyLvUpEF, 5);
    regist(kIconPool, iconLvUpEF, 1);
}

gh::SceneObject* EffectsManager::ShowWorldUIEffect(gh::Transform* followTransform, EffectEnum effectEnum) {
    gh::SceneObject* effect =
        Oxbow::OxPool::Instance().Create(gh::EnumInfo<EffectEnum>::ToString(effectEnum));
    if (!effect) return nullptr;
    // An effect without the follow interface is still returned, so the caller gets a clone that
    // stays where it is.
    if (auto* follow = effect->GetComponent<IFollowTransform>())
        follow->SetFollowTransform(followTransform);
    else
        gh::Log::Warning("EffectsManager: '" + effect->name + "' follows nothing (no screen effect on it)");
    return effect;
}

gh::SceneObject* EffectsManager::ShowWorldParticalEffect(gh::Transform* followTransform,
                                                         EffectEnum effectEnum, bool isFollow) {
    Oxbow::OxPool& pools = Oxbow::OxPool::Instance();
    const std::string pool = gh::EnumInfo<EffectEnum>::ToString(effectEnum);
    gh::SceneObject* effect = pools.Create(pool);
    if (!effect) return nullptr;
    gh::Transform* t = effect->transform();
    // A following effect becomes a child of its target and moves with it. Otherwise a reused clone
    // may still hang under an earlier target and is moved back to the pool's holder.
    if (isFollow && followTransform) {
        t->SetParent(followTransform, true);
    } else if (gh::Transform* holder = pools.GetParentPoolObject(pool + "Pool");
               holder && t->parent() != holder) {
        // Left under an agent by an earlier showing: an unparented effect shows where it is put.
        t->SetParent(holder, true);
    }
    // The world position is set after the parent is settled, so the effect starts on the target
    // either way. Without a target the clone keeps its position.
    if (followTransform) t->SetPosition(followTransform->position());
    return effect;
}

void EffectsManager::ShowMoneyText(gh::Transform* followTransform, const std::string& text) {
    EffectsManager* effects = Instance;
    if (!effects) {
        gh::Log::Warning("EffectsManager.ShowMoneyText(" + text + "): no effects manager in the scene");
        return;
    }
    gh::SceneObject* effect = effects->ShowWorldUIEffect(followTransform, EffectEnum::MoneyText);
    if (!effect) return;
    if (auto* money = effect->GetComponent<AgentMoneyText>())
        money->StartMoneyText(text);
    else
        gh::Log::Warning("EffectsManager.ShowMoneyText: '" + effect->name + "' has no money text");
}

void EffectsManager::ShowMoneyAndDiaBoom(BoomAwardType type) {
    BoomFigureHold* topBar = gh::Object::FindObjectOfType<BoomFigureHold>();
    // Does nothing when the scene has no top bar; a kind other than Diamond is treated as coins.
    auto hold = [&](bool canShow) {
        if (!topBar) return;
        if (type == BoomAwardType::Diamond)
            topBar->SetCanShowDiamond(canShow);
        else
            topBar->SetCanShowCoin(canShow);
    };
    // The figure is frozen before the burst exists, so each exit below that makes no burst must
    // call hold(true), or the figure would stay frozen.
    hold(false);
    Oxbow::OxAudio::PlayOnShortSound(std::string(kBoomSound), 1.0f);

    gh::SceneObject* templ = effectBoom ? effectBoom->root.Get() : nullptr;
    gh::RectTransform* parent = rectBoomParent.Get();
    if (!templ || !parent) {
        gh::Log::Warning(std::string("EffectsManager.ShowMoneyAndDiaBoom: no ") +
                         (!templ ? "burst template" : "burst parent") + "; the figure rolls on at once");
        hold(true);
        return;
    }
    gh::SceneObject* boom = gh::Object::Instantiate(*templ, parent->transform());
    IBoomAward* award = boom ? boom->GetComponent<IBoomAward>() : nullptr;
    if (!award) {
        gh::Log::Warning("EffectsManager.ShowMoneyAndDiaBoom: the burst template carries no burst");
        // A copy without the burst component has nothing to end it, so it is removed here.
        if (boom) gh::Object::Destroy(boom);
        hold(true);
        return;
    }
    // Zero offset and unit scale line the burst's local space up with its parent's, the space in
    // which the landing points are given.
    boom->transform()->localPosition = gh::Vec3(0.0f, 0.0f, 0.0f);
    boom->transform()->localScale = gh::Vec3(1.0f, 1.0f, 1.0f);
    // From here on the burst itself has to give the figure back.
    award->Init(type, kBoomCount);
}

bool EffectsManager::IsPending(const gh::SceneObject* effect) const {
    // Compares raw pointers, so a null argument would match an entry whose clone is gone;
    // TakeSkeletal rules out null before it asks.
    return std::any_of(pending_.begin(), pending_.end(),
                       [effect](const Pending& p) { return p.effect.Get() == effect; });
}

gh::SceneObject* EffectsManager::TakeSkeletal(std::string_view pool) {
    Oxbow::OxPool& pools = Oxbow::OxPool::Instance();
    const std::string name(pool);
    // Each parked clone is skipped from then on, so this ends after at most one try per clone.
    for (std::size_t tries = 0; tries <= pending_.size(); ++tries) {
        // With two showings pending the loop makes up to three tries: two may turn up clones still
        // waiting for their return, and the third can then reach a free one.
        gh::SceneObject* effect = pools.Create(name);
        if (!effect || !IsPending(effect)) return effect;
        gh::Transform* holder = pools.GetParentPoolObject(name + "Pool");
        if (!holder) return nullptr;
        // Under the holder the clone is no longer hidden by its old button, so the pool stops
        // reading it as free and the next Create moves on.
        effect->transform()->SetParent(holder, false);
    }
    return pools.Create(name);
}

void EffectsManager::ShowSkeletal(std::string_view pool, gh::RectTransform* parent, const gh::Vec3& scale,
                                  std::string_view animation) {
    if (!parent) {
        gh::Log::Warning("EffectsManager: a " + std::string(pool) + " effect without a place to show");
        return;
    }
    gh::SceneObject* effect = TakeSkeletal(pool);
    if (!effect) return;
    gh::Transform* t = effect->transform();
    t->SetParent(parent->transform(), false);
    // Using the rect's centre instead of local zero keeps the effect in the middle of a button
    // whose pivot is off centre: a 100 by 40 rect starting at (0, 0) gives (50, 20).
    const gh::Vec2 centre = parent->rect().center();
    t->localPosition = gh::Vec3(centre.x, centre.y, 0.0f);
    if (auto* skeleton = effect->GetComponent<gh::SkeletonGraphic>()) {
        skeleton->Initialize();
        t->localScale = scale;
        skeleton->SetAnimation(animation, false);
    } else {
        t->localScale = scale;
        gh::Log::Warning("EffectsManager: '" + effect->name + "' has no skeletal graphic");
    }
    // Activated last, so the clone does not appear at its old place, size or pose.
    effect->SetActive(true);
    // Each showing gets its own number because clones are reused and the object alone would not
    // tell one showing from the next.
    const std::uint64_t showing = ++showings_;
    pending_.push_back({gh::Ref<gh::SceneObject>(effect), showing});
    StartRoutine(ShowUIStarEffect_Complete(gh::Ref<gh::SceneObject>(effect), showing));
}

gh::Routine EffectsManager::ShowUIStarEffect_Complete(gh::Ref<gh::SceneObject> effect,
                                                      std::uint64_t showing) {
    co_await gh::Wait::Seconds(kSkeletalLife);
    // Matching by number still finds the entry when the clone was destroyed along with its button,
    // so pending_ does not keep dead entries.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [showing](const Pending& p) { return p.showing == showing; });
    if (it == pending_.end()) co_return;
    // The entry goes before the clone returns to the pool, so TakeSkeletal can accept that clone
    // again at once.
    pending_.erase(it);
    if (gh::SceneObject* e = effect.Get()) Oxbow::OxPool::Instance().Destory(e);
}

void EffectsManager::ShowUIStarEffect(gh::RectTransform* parent, bool isDanji) {
    // The flag changes the pool alone; scale and animation are the same for both kinds of click.
    ShowSkeletal(isDanji ? kStarDanjiPool : kStarLianjiPool, parent, uiStarEffectScale, "dianji");
}

void EffectsManager::ShowUIStarEffect_Build(gh::RectTransform* parent) {
    ShowSkeletal(kStarBuildPool, parent, uiStarEffectScale_Build, "dianji");
}

void EffectsManager::ShowUICirlceEffect(gh::RectTransform* parent) {
    ShowSkeletal(kCirclePool, parent, uiStarEffectScale_Circle, "grey");
}

void EffectsManager::ShowIconLvUpEffect(gh::RectTransform* parent) {
    ShowSkeletal(kIconPool, parent, gh::Vec3(0.7f, 0.7f, 0.7f), "animation");
}

// The four template references filled by GetQorvEffects are not listed here; Awake sets them.
void EffectsManager::Describe(gh::TypeBuilder<EffectsManager>& t) {
    t.Base<gh::Component>()
        .Order(-500)
        .Field("prevPath", &EffectsManager::prevPath)
        .Field("UIRoot", &EffectsManager::UIRoot)
        .Field("effectBoom", &EffectsManager::effectBoom)
        .Field("rectBoomParent", &EffectsManager::rectBoomParent)
        .Field("diaTrans", &EffectsManager::diaTrans)
        .Field("moneyTrans", &EffectsManager::moneyTrans)
        .Field("uiStarEffectScale", &EffectsManager::uiStarEffectScale)
        .Field("uiStarEffectScale_Build", &EffectsManager::uiStarEffectScale_Build)
        .Field("uiStarEffectScale_Circle", &EffectsManager::uiStarEffectScale_Circle);
}
