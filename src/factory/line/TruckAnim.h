#pragma once
// The delivery truck of both maps: plays its animator state "货车" from the start at each spawn.

#include <string_view>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class TruckAnim : public Oxbow::OxSingletonMono<TruckAnim> {
public:
    static constexpr std::string_view FullTypeName = "TruckAnim";

    gh::Ref<gh::StateAnimator> animator;

    void Awake() override { animator = GetComponent<gh::StateAnimator>(); }
    void PlayTruckAnim() {
        if (gh::StateAnimator* a = animator.Get()) a->Play("货车");
    }

    static void Describe(gh::TypeBuilder<TruckAnim>& t) {
        t.Field("animator", &TruckAnim::animator).Method("PlayTruckAnim", &TruckAnim::PlayTruckAnim);
    }
};
