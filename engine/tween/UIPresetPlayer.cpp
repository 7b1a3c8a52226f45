#include "engine/tween/UIPresetPlayer.h"

namespace gh {
namespace {

template <class T>
Tween Channel(const UIPreset& preset, const PresetChannel& ch, const PresetTarget& target,
              const std::function<void(const T&)>& setter, const T& from, const T& to) {
    if (!ch.enabled || !setter) return {};
    Tween t = Tween::FromTo<T>(setter, from, to, ch.duration);
    t.SetEase(ch.ease).SetDelay(ch.delay).SetRealTime(preset.realTime).SetTarget(target.target);
    return t;
}

Tween PunchChannel(const UIPreset& preset, const PresetPunch& p, const PresetTarget& target,
                   const std::function<void(const Vec3&)>& setter, const Vec3& start) {
    if (!p.enabled || !setter) return {};
    Tween t = Tween::Punch([start] { return start; }, setter, p.punch, p.duration, p.vibrato, p.elasticity);
    t.SetDelay(p.delay).SetRealTime(preset.realTime).SetTarget(target.target);
    return t;
}

}  // namespace

Tween UIPresetPlayer::Move(const UIPreset& p, const PresetTarget& t, const Vec3& from, const Vec3& to) {
    return Channel<Vec3>(p, p.move, t, t.setPosition, from, to);
}
Tween UIPresetPlayer::Rotate(const UIPreset& p, const PresetTarget& t, const Vec3& from, const Vec3& to) {
    return Channel<Vec3>(p, p.rotate, t, t.setRotation, from, to);
}
Tween UIPresetPlayer::Scale(const UIPreset& p, const PresetTarget& t, const Vec3& from, const Vec3& to) {
    return Channel<Vec3>(p, p.scale, t, t.setScale, from, to);
}
Tween UIPresetPlayer::Fade(const UIPreset& p, const PresetTarget& t, float from, float to) {
    std::function<void(const float&)> set;
    if (t.setAlpha) set = [f = t.setAlpha](const float& a) { f(a); };
    return Channel<float>(p, p.fade, t, set, from, to);
}
Tween UIPresetPlayer::PunchMove(const UIPreset& p, const PresetTarget& t, const Vec3& start) {
    return PunchChannel(p, p.punchMove, t, t.setPosition, start);
}
Tween UIPresetPlayer::PunchRotate(const UIPreset& p, const PresetTarget& t, const Vec3& start) {
    return PunchChannel(p, p.punchRotate, t, t.setRotation, start);
}
Tween UIPresetPlayer::PunchScale(const UIPreset& p, const PresetTarget& t, const Vec3& start) {
    return PunchChannel(p, p.punchScale, t, t.setScale, start);
}

std::vector<Tween> UIPresetPlayer::Play(const UIPreset& p, const PresetTarget& t, const PresetFrame& frame,
                                        const PresetStart& s) {
    std::vector<Tween> started;
    auto keep = [&](Tween tw) {
        if (tw.IsActive()) started.push_back(tw);
    };
    if (p.kind == UIAnimKind::Show || p.kind == UIAnimKind::Hide) {
        keep(Move(p, t, p.MoveFrom(frame, s.position), p.MoveTo(frame, s.position)));
        keep(Rotate(p, t, p.RotateFrom(s.rotation), p.RotateTo(s.rotation)));
        keep(Scale(p, t, p.ScaleFrom(s.scale), p.ScaleTo(s.scale)));
        keep(Fade(p, t, p.FadeFrom(s.alpha), p.FadeTo(s.alpha)));
    } else if (p.kind == UIAnimKind::Punch) {
        keep(PunchMove(p, t, s.position));
        keep(PunchRotate(p, t, s.rotation));
        keep(PunchScale(p, t, s.scale));
    }
    return started;
}

}  // namespace gh
