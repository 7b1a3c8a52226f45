#pragma once
// UIPresetPlayer: plays UIPreset channels on a UI element through its setters. Each channel
// puts the element on its start value at once, waits the channel's delay and tweens to its
// end value; punches kick away from the start value and settle back on it. The tweens run
// in real time unless the preset says otherwise, and belong to `target.target`.

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/UIPreset.h"

namespace gh {

struct PresetTarget {
    Object* target = nullptr;                      // the element (for KillTweensOf and its life)
    std::function<void(const Vec3&)> setPosition;  // anchored position
    std::function<void(const Vec3&)> setRotation;  // local Euler angles, degrees
    std::function<void(const Vec3&)> setScale;
    std::function<void(float)> setAlpha;
};

struct PresetStart {
    Vec3 position = UIPreset::kDefaultStartPosition;
    Vec3 rotation = UIPreset::kDefaultStartRotation;
    Vec3 scale = UIPreset::kDefaultStartScale;
    float alpha = UIPreset::kDefaultStartAlpha;
};

class UIPresetPlayer {
public:
    // One channel between two values; an inactive Tween when the channel is disabled or the
    // target has no setter for it.
    static Tween Move(const UIPreset& preset, const PresetTarget& target, const Vec3& from, const Vec3& to);
    static Tween Rotate(const UIPreset& preset, const PresetTarget& target, const Vec3& from, const Vec3& to);
    static Tween Scale(const UIPreset& preset, const PresetTarget& target, const Vec3& from, const Vec3& to);
    static Tween Fade(const UIPreset& preset, const PresetTarget& target, float from, float to);
    static Tween PunchMove(const UIPreset& preset, const PresetTarget& target, const Vec3& start);
    static Tween PunchRotate(const UIPreset& preset, const PresetTarget& target, const Vec3& start);
    static Tween PunchScale(const UIPreset& preset, const PresetTarget& target, const Vec3& start);

    // The whole preset by its kind: show or hide run the four channels between the
    // preset's start and end values, punch runs the three punches. Returns what started.
    static std::vector<Tween> Play(const UIPreset& preset, const PresetTarget& target,
                                   const PresetFrame& frame, const PresetStart& start = {});
};

}  // namespace gh
