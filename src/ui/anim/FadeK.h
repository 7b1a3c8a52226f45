#pragma once
// FadeK: fades the canvas group on its object between its starting alpha and `valueDes`.

#include "engine/ui/CanvasGroup.h"
#include "src/ui/anim/TweenQorvBase.h"

class FadeK : public TweenQorvBase<float> {
public:
    gh::Ref<gh::CanvasGroup> canvasGroup;

    void Awake() override;
    void Foreward() override;
    void Backward() override;

    static void Describe(gh::TypeBuilder<FadeK>& t);

private:
    void FadeTo(float to, gh::Ease ease);
};
