#pragma once
// AnimationClip: a clip as a data asset. A length, a wrap mode, curves that move, turn,
// scale or show and hide the animated object's children by path, and timed events that call
// a method by name on every component of the animated object that has it.
//
// File form:
//   { "name": "jiqi_02_1", "length": 6.0, "wrap": "Once",
//     "curves": [ { "path": "Bone008", "property": "localPosition",
//                   "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1.5, "v": [0, 2, 0] } ] },
//                 { "path": "G", "property": "active", "keys": [ { "t": 0, "v": true } ] } ],
//     "events": [ { "t": 1.25, "fn": "CarMoveX_M", "float": -3.5 },
//                 { "t": 2.0, "fn": "SetParents_M", "object": "Bone008" },
//                 { "t": 6.0, "fn": "End_M" } ] }
// Properties: localPosition, localRotation (Euler degrees, blended per axis), localScale,
// active (step). "interpolation": "step" holds each key until the next. An empty path is
// the animated object itself. Event arguments: none, "float", "int", "string", "object"
// (a path from the animated object, "" for itself) or "asset" (a resource path).

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Vec.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"

namespace gh {

// What happens at the end: Once stops (and rewinds), Loop starts again, ClampForever holds
// the last pose and keeps playing.
enum class WrapMode { Once, Loop, ClampForever };
std::span<const EnumEntry<WrapMode>> DescribeEnum(WrapMode*);

enum class CurveProperty { LocalPosition, LocalRotation, LocalScale, Active };
std::span<const EnumEntry<CurveProperty>> DescribeEnum(CurveProperty*);

struct CurveKey {
    float t = 0.0f;
    Vec3 v;  // active: x is 1 or 0
};

struct ClipCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    bool step = false;
    std::vector<CurveKey> keys;  // by time
    Vec3 Evaluate(float t) const;
};

struct ClipEvent {
    float t = 0.0f;
    std::string fn;
    ArgKind arg = ArgKind::None;  // Object: `text` is a path; Asset: `text` is a resource path
    float floatValue = 0.0f;
    int intValue = 0;
    std::string text;
};

class AnimationClip final : public Asset {
public:
    std::string name;
    float length = 0.0f;
    WrapMode wrap = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // by time; equal times keep their file order

    // Reading: nullptr (with a reason in `error`) for text or values that do not fit.
    // A clip without a name takes the last part of `fallbackName`.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::ordered_json& json,
                                                   std::string* error = nullptr,
                                                   std::string_view fallbackName = {});
    static std::shared_ptr<AnimationClip> FromText(std::string_view text, std::string* error = nullptr,
                                                   std::string_view fallbackName = {});
    // Resource loader entry: reads a clip file, logging what is wrong with it.
    static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file, std::string_view resourcePath);
};

}  // namespace gh
