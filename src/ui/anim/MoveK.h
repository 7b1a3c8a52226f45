#pragma once
// MoveK: slides a screen's rectangle (anchored position) or an object (world position) between
// where it starts and `valueDes`. A Left2Right rectangle starts half a screen to the left of
// the place it was authored at, on every show alike.

#include "engine/core/Vec.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/anim/TweenQorvBase.h"

class MoveK : public TweenQorvBase<gh::Vec3> {
public:
    gh::Ref<gh::RectTransform> r;
    gh::Vec2 pos;  // kept for the data; not read
    MoveDirEnum moveDir = MoveDirEnum::Left2Right;

    void Awake() override;
    void OnEnable() override;
    void Foreward() override;
    void Backward() override;

    // Half the screen width in whole pixels (the remainder dropped).
    static float HalfScreenWidth();

    static void Describe(gh::TypeBuilder<MoveK>& t);

private:
    void MoveTo(const gh::Vec3& to, gh::Ease ease);
    void PlaceAtStart();

    gh::Vec3 authored_;  // the anchored position in the canvas data
    bool hasAuthored_ = false;
};
