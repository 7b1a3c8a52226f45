#pragma once
// AnimationManagerK: the scene's counter of screen tween completions. Every hidden canvas with
// tweens waits here until its own hide tweens have completed and is then made inactive, at the
// first per-frame check after its last completion; a show of that canvas in between takes it
// off the list. `allAnimCount` and `animDoneCount` follow the tweens of the last toggle.

#include "engine/reflect/TypeInfo.h"
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "src/framework/OxSingletonMono.h"
#include "src/ui/CanvasTable.h"

class CanvasAnimationManager;

class AnimationManagerK : public Oxbow::OxSingletonMono<AnimationManagerK> {
public:
    static constexpr std::string_view FullTypeName = "AnimationManagerK";

    CanvasTypeK type1 = kNoCanvas;  // a screen to show once the tweens have finished
    gh::Ref<gh::SceneObject> needHideObj;    // the canvas last asked to hide
    int allAnimCount = 0;                    // tweens started by the last toggle
    int animDoneCount = 0;                   // completions since
    bool canAnim = true;

    // The canvas goes inactive once the tweens its manager just started have completed.
    void HideWhenDone(CanvasAnimationManager& canvas);
    // The canvas is shown again: it stays active.
    void KeepShown(CanvasAnimationManager& canvas);
    bool IsWaitingToHide(const gh::SceneObject& canvas) const;

    void Start() override;
    void Update() override;

    static void Describe(gh::TypeBuilder<AnimationManagerK>& t);

private:
    std::vector<gh::Ref<CanvasAnimationManager>> hiding_;
};
