#pragma once
// UIPreset: a UI animation preset as a data asset. A show or hide preset has four channels
// (move, rotate, scale, fade), each with its own enabled flag, ease, start delay and
// duration; a punch preset has three punches (move, rotate, scale). Show presets run from
// the preset's values to the element's start values, hide presets from the start values
// to the preset's values. UIPresetPlayer plays them with the tween engine.
//
// File form (one preset per file; every channel is optional and enabled when present):
//   { "name": "SlideIn", "category": "Panels", "type": "Show", "realTime": true,
//     "move":   { "direction": "Left", "ease": "OutBack", "delay": 0, "duration": 0.4 },
//     "rotate": { "rotation": [0, 0, 90], "duration": 0.3 },
//     "scale":  { "scale": [0, 0, 1] },  "fade": { "alpha": 0 },
//     "punchMove": { "punch": [0, 12, 0], "duration": 0.3, "vibrato": 10, "elasticity": 1 } }
// "type" is Show, Hide or Punch; "direction" is Left, Right, Top, Bottom, TopLeft, TopRight,
// BottomLeft, BottomRight or Custom (then "position": [x, y, z]).

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/tween/Ease.h"

namespace gh {

// The kind of a preset, as panel and button components name it.
enum class UIAnimKind { None = 0, Show = 1, Hide = 2, Punch = 4 };
std::span<const EnumEntry<UIAnimKind>> DescribeEnum(UIAnimKind*);

enum class MoveDirection { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Custom };
std::span<const EnumEntry<MoveDirection>> DescribeEnum(MoveDirection*);

// Where a moved element sits: sizes in canvas units, positions measured from the canvas
// centre. Off-screen move positions put the element just outside the canvas.
struct PresetFrame {
    Vec2 canvasSize;
    Vec2 rectSize;
    Vec2 pivot{0.5f, 0.5f};
};

struct PresetChannel {
    bool enabled = false;
    Ease ease = kDefaultEase;
    float delay = 0.0f;
    float duration = 0.5f;
};

struct PresetPunch {
    bool enabled = false;
    Vec3 punch;
    float delay = 0.0f;
    float duration = 0.5f;
    int vibrato = 10;
    float elasticity = 1.0f;
};

class UIPreset final : public Asset {
public:
    // The library's defaults for an element's start values.
    static constexpr Vec3 kDefaultStartPosition{0, 0, 0};
    static constexpr Vec3 kDefaultStartRotation{0, 0, 0};
    static constexpr Vec3 kDefaultStartScale{1, 1, 1};
    static constexpr float kDefaultStartAlpha = 1.0f;

    std::string name;
    std::string category;
    UIAnimKind kind = UIAnimKind::Show;
    bool realTime = true;  // UI animations ignore the game's time scale

    PresetChannel move;
    MoveDirection direction = MoveDirection::Left;
    Vec3 customPosition;
    PresetChannel rotate;
    Vec3 rotation;
    PresetChannel scale;
    Vec3 scaleValue{0, 0, 1};
    PresetChannel fade;
    float alpha = 0.0f;
    PresetPunch punchMove, punchRotate, punchScale;

    // Any channel of the preset's kind is enabled.
    bool enabled() const;
    // Earliest start delay and latest end (delay + duration) of the enabled channels.
    float startDelay() const;
    float totalDuration() const;

    // Start and end values of each channel for an element's start values.
    Vec3 MoveFrom(const PresetFrame& frame, const Vec3& startPosition) const;
    Vec3 MoveTo(const PresetFrame& frame, const Vec3& startPosition) const;
    Vec3 RotateFrom(const Vec3& startRotation) const;
    Vec3 RotateTo(const Vec3& startRotation) const;
    Vec3 ScaleFrom(const Vec3& startScale) const;
    Vec3 ScaleTo(const Vec3& startScale) const;
    float FadeFrom(float startAlpha) const;
    float FadeTo(float startAlpha) const;
    // The off-screen (or custom) position of the move channel.
    Vec3 DirectionPosition(const PresetFrame& frame, const Vec3& startPosition) const;

    // Reading: nullptr (with a reason in `error`) for text or values that do not fit.
    static std::shared_ptr<UIPreset> FromJson(const nlohmann::ordered_json& json,
                                              std::string* error = nullptr);
    static std::shared_ptr<UIPreset> FromText(std::string_view text, std::string* error = nullptr);
    // Resource loader entry: reads a preset file, logging what is wrong with it.
    static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file, std::string_view resourcePath);
};

}  // namespace gh
