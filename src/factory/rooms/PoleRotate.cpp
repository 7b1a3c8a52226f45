/*
 * Swings a pole open and shut with tweens. Each Open renews the delayed Close, and both stop the
 * running swing first, so two tweens never turn the pole at once.
 */
#include "src/factory/rooms/PoleRotate.h"

#include "engine/tween/Tweens.h"

std::span<const gh::EnumEntry<PoleType>> DescribeEnum(PoleType*) {
    static constexpr gh::EnumEntry<PoleType> entries[] = {
        GH_ENUM_ENTRY(PoleType, Left),
        GH_ENUM_ENTRY(PoleType, Right),
    };
    return entries;
}

void PoleRotate::Awake() {
    Pole = transform();
    // Has to be read before the first Open, as Close returns to this rotation.
    closedRotation_ = transform()->localRotation;
}

void PoleRotate::Open() {
    gh::Transform* pole = Pole.Get();
    if (!pole) return;
    gh::Tween::KillTweensOf(pole);
    const float y = PoleRotateType_ == PoleType::Left ? -kOpenAngle : kOpenAngle;
    gh::Tween::LocalRotate(*pole, gh::Vec3(0.0f, y, 0.0f), kSwingSeconds);
    // Drops the Close still pending from an earlier Open, which would otherwise shut the pole too
    // early.
    CancelInvoke("Close");
    Invoke("Close", kCloseDelay);
}

void PoleRotate::Close() {
    gh::Transform* pole = Pole.Get();
    if (!pole) return;
    gh::Tween::KillTweensOf(pole);
    const gh::Quat from = pole->localRotation;
    const gh::Quat to = closedRotation_;
    // Tweens a share from 0 to 1 and blends from the current rotation, so a half-open pole closes
    // smoothly. SetTarget lets KillTweensOf find this tween.
    gh::Tween::To<float>(
        [] { return 0.0f; },
        [pole, from, to](const float& s) { pole->localRotation = gh::Quat::Slerp(from, to, s); }, 1.0f,
        kSwingSeconds)
        .SetTarget(pole);
}

void PoleRotate::Describe(gh::TypeBuilder<PoleRotate>& t) {
    t.Base<gh::Component>()
        .Field("PoleRotateType_", &PoleRotate::PoleRotateType_)
        .Method("Open", &PoleRotate::Open)
        .Method("Close", &PoleRotate::Close);
}
