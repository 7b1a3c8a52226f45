/*
 * Answers the ClickBalloon message by showing an effect and scheduling its hiding. Start hides the
 * object and subscribes, ShowEffect runs when the message arrives, and HideEffect is reached by
 * name through Invoke, so renaming it means changing that string too.
 */
#include "src/factory/vip/BalloonEffect.h"

#include "engine/reflect/EnumInfo.h"
#include "engine/world/ParticleSystem.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"

void BalloonEffect::Start() {
    if (gh::SceneObject* effect = Effect.Get()) effect->SetActive(false);
    Oxbow::OxMessageT::Instance().RegisterEvent_M(
        gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::ClickBalloon), {this, &BalloonEffect::ShowEffect},
        Oxbow::DelegeteType::SINGULAR);
}

void BalloonEffect::ShowEffect(const std::string&) {
    if (gh::SceneObject* effect = Effect.Get()) {
        effect->SetActive(true);
        if (auto* particles = effect->GetComponent<gh::ParticleSystem>()) particles->Play();
    }
    // Scheduled even when Effect is null; HideEffect tests the reference again because the object
    // may be gone by then.
    Invoke("HideEffect", EffectTime);
}

void BalloonEffect::HideEffect() {
    if (gh::SceneObject* effect = Effect.Get()) effect->SetActive(false);
}

void BalloonEffect::Describe(gh::TypeBuilder<BalloonEffect>& t) {
    t.Base<gh::Component>()
        .Field("Effect", &BalloonEffect::Effect)
        .Field("EffectTime", &BalloonEffect::EffectTime)
        .Method("ShowEffect", &BalloonEffect::ShowEffect)
        .Method("HideEffect", &BalloonEffect::HideEffect);
}
