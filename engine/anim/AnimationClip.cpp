#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace gh {

std::span<const EnumEntry<WrapMode>> DescribeEnum(WrapMode*) {
    static constexpr EnumEntry<WrapMode> entries[] = {
        GH_ENUM_ENTRY(WrapMode, Once), GH_ENUM_ENTRY(WrapMode, Loop), GH_ENUM_ENTRY(WrapMode, ClampForever)};
    return entries;
}

std::span<const EnumEntry<CurveProperty>> DescribeEnum(CurveProperty*) {
    static constexpr EnumEntry<CurveProperty> entries[] = {{CurveProperty::LocalPosition, "localPosition"},
                                                           {CurveProperty::LocalRotation, "localRotation"},
                                                           {CurveProperty::LocalScale, "localScale"},
                                                           {CurveProperty::Active, "active"}};
    return entries;
}

Vec3 ClipCurve::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().t) return keys.front().v;
    if (t >= keys.back().t) return keys.back().v;
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const CurveKey& k) { return x < k.t; });
    const CurveKey& b = *it;
    const CurveKey& a = *(it - 1);
    if (step || property == CurveProperty::Active) return a.v;
    float span = b.t - a.t;
    float f = span > 0.0f ? (t - a.t) / span : 1.0f;
    return Vec3::LerpUnclamped(a.v, b.v, f);
}

namespace {

using json = nlohmann::ordered_json;

class ClipReader {
public:
    std::string error;

    bool Fail(std::string where, std::string what) {
        if (error.empty()) error = where.empty() ? what : where + ": " + what;
        return false;
    }

    bool Read(const json& j, AnimationClip& clip) {
        if (!j.is_object()) return Fail("", "a clip must be a JSON object");
        if (j.contains("name")) {
            if (!j.at("name").is_string()) return Fail("", "\"name\" must be text");
            clip.name = j.at("name").get<std::string>();
        }
        if (!j.contains("length") || !j.at("length").is_number())
            return Fail("", "\"length\" (seconds) is required");
        clip.length = j.at("length").get<float>();
        if (!(clip.length >= 0.0f) || !std::isfinite(clip.length))
            return Fail("", "\"length\" must not be negative");
        if (j.contains("wrap")) {
            auto w = j.at("wrap").is_string() ? EnumInfo<WrapMode>::Parse(j.at("wrap").get<std::string>())
                                              : std::nullopt;
            if (!w) return Fail("", "\"wrap\" must be Once, Loop or ClampForever");
            clip.wrap = *w;
        }
        if (j.contains("curves")) {
            const json& cs = j.at("curves");
            if (!cs.is_array()) return Fail("", "\"curves\" must be a list");
            for (std::size_t i = 0; i < cs.size(); ++i)
                if (!ReadCurve(cs[i], "curve " + std::to_string(i), clip.curves.emplace_back())) return false;
        }
        if (j.contains("events")) {
            const json& es = j.at("events");
            if (!es.is_array()) return Fail("", "\"events\" must be a list");
            for (std::size_t i = 0; i < es.size(); ++i)
                if (!ReadEvent(es[i], "event " + std::to_string(i), clip.length, clip.events.emplace_back()))
                    return false;
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.t < b.t; });
        }
        return true;
    }

private:
    bool ReadVec(const json& v, Vec3& out) {
        if (!v.is_array() || v.size() != 3) return false;
        for (const auto& x : v)
            if (!x.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    bool ReadCurve(const json& c, const std::string& where, ClipCurve& curve) {
        if (!c.is_object()) return Fail(where, "must be an object");
        if (c.contains("path")) {
            if (!c.at("path").is_string()) return Fail(where, "\"path\" must be text");
            curve.path = c.at("path").get<std::string>();
        }
        auto prop = c.contains("property") && c.at("property").is_string()
                        ? EnumInfo<CurveProperty>::Parse(c.at("property").get<std::string>())
                        : std::nullopt;
        if (!prop)
            return Fail(where, "\"property\" must be localPosition, localRotation, localScale or active");
        curve.property = *prop;
        if (c.contains("interpolation")) {
            const json& m = c.at("interpolation");
            if (m == "step")
                curve.step = true;
            else if (m != "linear")
                return Fail(where, "\"interpolation\" must be linear or step");
        }
        if (!c.contains("keys") || !c.at("keys").is_array() || c.at("keys").empty())
            return Fail(where, "\"keys\" must be a list of at least one key");
        for (const json& k : c.at("keys")) {
            if (!k.is_object() || !k.contains("t") || !k.at("t").is_number() || !k.contains("v"))
                return Fail(where, "a key needs \"t\" and \"v\"");
            CurveKey key;
            key.t = k.at("t").get<float>();
            const json& v = k.at("v");
            if (curve.property == CurveProperty::Active) {
                if (v.is_boolean())
                    key.v.x = v.get<bool>() ? 1.0f : 0.0f;
                else if (v.is_number())
                    key.v.x = v.get<float>() != 0.0f ? 1.0f : 0.0f;
                else
                    return Fail(where, "an active key's \"v\" must be true or false");
            } else if (!ReadVec(v, key.v)) {
                return Fail(where, "a key's \"v\" must be [x, y, z]");
            }
            if (!curve.keys.empty() && key.t < curve.keys.back().t)
                return Fail(where, "keys must be in time order");
            curve.keys.push_back(key);
        }
        return true;
    }

    bool ReadEvent(const json& e, const std::string& where, float length, ClipEvent& ev) {
        if (!e.is_object()) return Fail(where, "must be an object");
        if (!e.contains("t") || !e.at("t").is_number()) return Fail(where, "\"t\" (seconds) is required");
        ev.t = e.at("t").get<float>();
        if (!(ev.t >= 0.0f) || ev.t > length) return Fail(where, "\"t\" must lie within the clip's length");
        if (!e.contains("fn") || !e.at("fn").is_string() || e.at("fn").get<std::string>().empty())
            return Fail(where, "\"fn\" (the method name) is required");
        ev.fn = e.at("fn").get<std::string>();
        int args = 0;
        if (e.contains("float")) {
            if (!e.at("float").is_number()) return Fail(where, "\"float\" must be a number");
            ev.arg = ArgKind::Float;
            ev.floatValue = e.at("float").get<float>();
            ++args;
        }
        if (e.contains("int")) {
            if (!e.at("int").is_number_integer()) return Fail(where, "\"int\" must be a whole number");
            ev.arg = ArgKind::Int;
            ev.intValue = e.at("int").get<int>();
            ++args;
        }
        for (auto [key, kind] : {std::pair{"string", ArgKind::String}, std::pair{"object", ArgKind::Object},
                                 std::pair{"asset", ArgKind::Asset}}) {
            if (!e.contains(key)) continue;
            if (!e.at(key).is_string()) return Fail(where, std::string("\"") + key + "\" must be text");
            ev.arg = kind;
            ev.text = e.at(key).get<std::string>();
            ++args;
        }
        if (args > 1) return Fail(where, "an event passes at most one argument");
        return true;
    }
};

std::string LastPart(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::ordered_json& json, std::string* error,
                                                       std::string_view fallbackName) {
    ClipReader r;
    auto clip = std::make_shared<AnimationClip>();
    if (!r.Read(json, *clip)) {
        if (error) *error = r.error;
        return nullptr;
    }
    if (clip->name.empty()) clip->name = LastPart(fallbackName);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromText(std::string_view text, std::string* error,
                                                       std::string_view fallbackName) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    return FromJson(j, error, fallbackName);
}

std::shared_ptr<Asset> AnimationClip::LoadFile(const std::filesystem::path& file,
                                               std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("AnimationClip: " + file.string() + " cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto clip = FromText(text.str(), &error, resourcePath);
    if (!clip) {
        Log::Error("AnimationClip: " + file.string() + ": " + error);
        return nullptr;
    }
    clip->path = std::string(resourcePath);
    return clip;
}

}  // namespace gh
