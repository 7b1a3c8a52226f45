#pragma once
// AnimatorController: the state machine a StateAnimator runs, as a data asset. Named
// states (each with an optional clip and a speed), bool and trigger parameters with their
// defaults, transitions with conditions and an optional exit time, and the default state.
//
// File form:
//   { "name": "Helicopter", "defaultState": "away",
//     "parameters": [ { "name": "ComeOn", "type": "bool", "default": false },
//                     { "name": "Hit", "type": "trigger" } ],
//     "states": [ { "name": "away" },
//                 { "name": "arrive", "clip": "Anims/heli_arrive", "speed": 1 },
//                 { "name": "降落", "clip": { ...an inline clip... } } ],
//     "transitions": [ { "from": "away", "to": "arrive", "conditions": [ { "param": "ComeOn", "is": true } ]
//     },
//                      { "from": "arrive", "to": "降落", "exitTime": 1.0 },
//                      { "from": "*", "to": "away", "conditions": [ { "param": "Hit" } ] } ] }
// "from": "*" is any state. A transition needs a condition or an exit time (the share of
// the state's clip played; a state without a clip counts as one second long). A state
// loops when its clip's wrap mode is Loop, else it holds the clip's last pose.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace gh {

class AnimatorController final : public Asset {
public:
    // Finds a clip named by resource path in a controller file.
    using ClipResolver = std::function<std::shared_ptr<AnimationClip>(std::string_view path)>;

    enum class ParamType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Bool;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1.0f;
    };
    struct Condition {
        int param = 0;
        bool value = true;  // for bools; a trigger holds when it is set
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        bool hasExitTime = false;
        float exitTime = 0.0f;
        std::vector<Condition> conditions;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // any-state ones are checked first, then in order
    int defaultState = 0;

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view paramName) const;

    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json,
                                                        const ClipResolver& clips = {},
                                                        std::string* error = nullptr,
                                                        std::string_view fallbackName = {});
    static std::shared_ptr<AnimatorController> FromText(std::string_view text, const ClipResolver& clips = {},
                                                        std::string* error = nullptr,
                                                        std::string_view fallbackName = {});
    // Resource loader entry: reads a controller file, clips named by path through `clips`.
    static std::shared_ptr<Asset> LoadFile(const std::filesystem::path& file, std::string_view resourcePath,
                                           const ClipResolver& clips);
};

}  // namespace gh
