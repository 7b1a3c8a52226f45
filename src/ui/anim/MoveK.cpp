/*
 * Slides an object between a start position and valueDes, by its rectangle's anchored position or
 * its world position. For rectangles, Awake records the authored position and PlaceAtStart sets
 * the start that Backward returns to.
 */
#include "src/ui/anim/MoveK.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

float MoveK::HalfScreenWidth() {
    // Whole-number division drops the odd pixel: a width of 1081 gives 540.
    return static_cast<float>(gh::Screen::width() / 2);
}

void MoveK::Awake() {
    if (animaitonType != AnimationTypeQorv::Recttransform) return;
    gh::RectTransform* rect = gameObject()->GetComponent<gh::RectTransform>();
    if (!rect) return;
    r = rect;
    authored_ = rect->anchoredPosition3D();
    hasAuthored_ = true;
    PlaceAtStart();
}

void MoveK::OnEnable() {
    if (hasAuthored_ && r) PlaceAtStart();
}

void MoveK::PlaceAtStart() {
    gh::RectTransform* rect = r.Get();
    if (!rect) return;
    if (moveDir == MoveDirEnum::Left2Right) {
        gh::Vec3 p = authored_;
        // The offset is taken from the authored position, not the current one, so repeated
        // enabling does not drift: x 0 on a 1080-wide screen gives -540 each time.
        p.x -= HalfScreenWidth();
        rect->SetAnchoredPosition3D(p);
    }
    startValue = rect->anchoredPosition3D();
}

void MoveK::MoveTo(const gh::Vec3& to, gh::Ease ease) {
    gh::Tween tween;
    if (animaitonType == AnimationTypeQorv::Recttransform) {
        gh::Ref<gh::RectTransform> rect = r;
        if (!rect) return;
        tween = gh::Tween::To<gh::Vec3>(
            [rect] { return rect ? rect->anchoredPosition3D() : gh::Vec3{}; },
            [rect](const gh::Vec3& v) {
                if (rect) rect->SetAnchoredPosition3D(v);
            },
            to, duration);
    } else {
        tween = gh::Tween::Move(*transform(), to, duration);
    }
    tween.SetEase(ease);
    Run(tween);
}

void MoveK::Foreward() {
    MoveTo(valueDes, forewardEaseType);
}

void MoveK::Backward() {
    MoveTo(startValue, backwardEaseType);
}

void MoveK::Describe(gh::TypeBuilder<MoveK>& t) {
    DescribeBase(t);
    t.Field("r", &MoveK::r).Optional().Field("pos", &MoveK::pos).Field("moveDir", &MoveK::moveDir);
}
