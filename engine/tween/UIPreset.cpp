#include "engine/tween/UIPreset.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace gh {

std::span<const EnumEntry<UIAnimKind>> DescribeEnum(UIAnimKind*) {
    static constexpr EnumEntry<UIAnimKind> entries[] = {
        GH_ENUM_ENTRY(UIAnimKind, None), GH_ENUM_ENTRY(UIAnimKind, Show), GH_ENUM_ENTRY(UIAnimKind, Hide),
        GH_ENUM_ENTRY(UIAnimKind, Punch)};
    return entries;
}

std::span<const EnumEntry<MoveDirection>> DescribeEnum(MoveDirection*) {
    static constexpr EnumEntry<MoveDirection> entries[] = {
        GH_ENUM_ENTRY(MoveDirection, Left),       GH_ENUM_ENTRY(MoveDirection, Right),
        GH_ENUM_ENTRY(MoveDirection, Top),        GH_ENUM_ENTRY(MoveDirection, Bottom),
        GH_ENUM_ENTRY(MoveDirection, TopLeft),    GH_ENUM_ENTRY(MoveDirection, TopRight),
        GH_ENUM_ENTRY(MoveDirection, BottomLeft), GH_ENUM_ENTRY(MoveDirection, BottomRight),
        GH_ENUM_ENTRY(MoveDirection, Custom)};
    return entries;
}

namespace {

bool IsShowOrHide(UIAnimKind k) {
    return k == UIAnimKind::Show || k == UIAnimKind::Hide;
}

template <class F>
void ForEnabled(const UIPreset& p, F&& f) {
    if (IsShowOrHide(p.kind)) {
        for (const PresetChannel* c : {&p.move, &p.rotate, &p.scale, &p.fade})
            if (c->enabled) f(c->delay, c->duration);
    } else if (p.kind == UIAnimKind::Punch) {
        for (const PresetPunch* c : {&p.punchMove, &p.punchRotate, &p.punchScale})
            if (c->enabled) f(c->delay, c->duration);
    }
}

}  // namespace

bool UIPreset::enabled() const {
    bool any = false;
    ForEnabled(*this, [&](float, float) { any = true; });
    return any;
}

float UIPreset::startDelay() const {
    float d = std::numeric_limits<float>::max();
    ForEnabled(*this, [&](float delay, float) { d = std::min(d, delay); });
    return d == std::numeric_limits<float>::max() ? 0.0f : d;
}

float UIPreset::totalDuration() const {
    float t = 0.0f;
    ForEnabled(*this, [&](float delay, float duration) { t = std::max(t, delay + duration); });
    return t;
}

Vec3 UIPreset::DirectionPosition(const PresetFrame& f, const Vec3& start) const {
    if (direction == MoveDirection::Custom) return customPosition;
    const float left = -f.canvasSize.x * 0.5f - f.rectSize.x * (1.0f - f.pivot.x);
    const float right = f.canvasSize.x * 0.5f + f.rectSize.x * f.pivot.x;
    const float top = f.canvasSize.y * 0.5f + f.rectSize.y * f.pivot.y;
    const float bottom = -f.canvasSize.y * 0.5f - f.rectSize.y * (1.0f - f.pivot.y);
    Vec3 p = start;
    switch (direction) {
        case MoveDirection::Left:
            p.x = left;
            break;
        case MoveDirection::Right:
            p.x = right;
            break;
        case MoveDirection::Top:
            p.y = top;
            break;
        case MoveDirection::Bottom:
            p.y = bottom;
            break;
        case MoveDirection::TopLeft:
            p.x = left;
            p.y = top;
            break;
        case MoveDirection::TopRight:
            p.x = right;
            p.y = top;
            break;
        case MoveDirection::BottomLeft:
            p.x = left;
            p.y = bottom;
            break;
        case MoveDirection::BottomRight:
            p.x = right;
            p.y = bottom;
            break;
        case MoveDirection::Custom:
            break;
    }
    return p;
}

Vec3 UIPreset::MoveFrom(const PresetFrame& f, const Vec3& s) const {
    return kind == UIAnimKind::Hide ? s : DirectionPosition(f, s);
}
Vec3 UIPreset::MoveTo(const PresetFrame& f, const Vec3& s) const {
    return kind == UIAnimKind::Hide ? DirectionPosition(f, s) : s;
}
Vec3 UIPreset::RotateFrom(const Vec3& s) const {
    return kind == UIAnimKind::Hide ? s : rotation;
}
Vec3 UIPreset::RotateTo(const Vec3& s) const {
    return kind == UIAnimKind::Hide ? rotation : s;
}
Vec3 UIPreset::ScaleFrom(const Vec3& s) const {
    return kind == UIAnimKind::Hide ? s : scaleValue;
}
Vec3 UIPreset::ScaleTo(const Vec3& s) const {
    return kind == UIAnimKind::Hide ? scaleValue : s;
}
float UIPreset::FadeFrom(float s) const {
    return kind == UIAnimKind::Hide ? s : alpha;
}
float UIPreset::FadeTo(float s) const {
    return kind == UIAnimKind::Hide ? alpha : s;
}

// ---- reading ----

namespace {

using json = nlohmann::ordered_json;

struct Reader {
    std::string error;

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool Number(const json& o, const char* key, float& out, bool positive = false) {
        if (!o.contains(key)) return true;
        const json& v = o.at(key);
        if (!v.is_number()) return Fail(std::string("\"") + key + "\" must be a number");
        out = v.get<float>();
        if (positive && out < 0.0f) return Fail(std::string("\"") + key + "\" must not be negative");
        return true;
    }
    bool Vector(const json& o, const char* key, Vec3& out) {
        if (!o.contains(key)) return true;
        const json& v = o.at(key);
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return Fail(std::string("\"") + key + "\" must be [x, y, z]");
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }
    template <class E>
    bool Enum(const json& o, const char* key, E& out) {
        if (!o.contains(key)) return true;
        const json& v = o.at(key);
        auto parsed = v.is_string() ? EnumInfo<E>::Parse(v.get<std::string>()) : std::nullopt;
        if (!parsed) return Fail(std::string("\"") + key + "\" names no known value");
        out = *parsed;
        return true;
    }
    bool Bool(const json& o, const char* key, bool& out) {
        if (!o.contains(key)) return true;
        if (!o.at(key).is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
        out = o.at(key).get<bool>();
        return true;
    }
    // A channel object: present means enabled unless it says otherwise.
    const json* Channel(const json& o, const char* key, bool& enabled) {
        if (!o.contains(key)) return nullptr;
        const json& c = o.at(key);
        if (!c.is_object()) {
            Fail(std::string("\"") + key + "\" must be an object");
            return nullptr;
        }
        enabled = true;
        Bool(c, "enabled", enabled);
        return &c;
    }
    bool Tweened(const json& o, const char* key, PresetChannel& ch) {
        const json* c = Channel(o, key, ch.enabled);
        if (!c) return error.empty();
        return Enum(*c, "ease", ch.ease) && Number(*c, "delay", ch.delay, true) &&
               Number(*c, "duration", ch.duration, true);
    }
    bool Punch(const json& o, const char* key, PresetPunch& p) {
        const json* c = Channel(o, key, p.enabled);
        if (!c) return error.empty();
        float vibrato = static_cast<float>(p.vibrato);
        bool ok = Vector(*c, "punch", p.punch) && Number(*c, "delay", p.delay, true) &&
                  Number(*c, "duration", p.duration, true) && Number(*c, "vibrato", vibrato, true) &&
                  Number(*c, "elasticity", p.elasticity, true);
        p.vibrato = static_cast<int>(vibrato);
        return ok;
    }
};

}  // namespace

std::shared_ptr<UIPreset> UIPreset::FromJson(const json& j, std::string* error) {
    Reader r;
    auto p = std::make_shared<UIPreset>();
    bool ok = false;
    if (!j.is_object()) {
        r.Fail("a preset must be a JSON object");
    } else {
        if (j.contains("name") && j.at("name").is_string()) p->name = j.at("name").get<std::string>();
        if (j.contains("category") && j.at("category").is_string())
            p->category = j.at("category").get<std::string>();
        ok = r.Enum(j, "type", p->kind) && r.Bool(j, "realTime", p->realTime) &&
             r.Tweened(j, "move", p->move) && r.Tweened(j, "rotate", p->rotate) &&
             r.Tweened(j, "scale", p->scale) && r.Tweened(j, "fade", p->fade) &&
             r.Punch(j, "punchMove", p->punchMove) && r.Punch(j, "punchRotate", p->punchRotate) &&
             r.Punch(j, "punchScale", p->punchScale);
        if (ok && j.contains("move")) {
            const json& m = j.at("move");
            ok = r.Enum(m, "direction", p->direction) && r.Vector(m, "position", p->customPosition);
        }
        if (ok && j.contains("rotate")) ok = r.Vector(j.at("rotate"), "rotation", p->rotation);
        if (ok && j.contains("scale")) ok = r.Vector(j.at("scale"), "scale", p->scaleValue);
        if (ok && j.contains("fade")) ok = r.Number(j.at("fade"), "alpha", p->alpha);
    }
    if (!ok) {
        if (error) *error = r.error;
        return nullptr;
    }
    return p;
}

std::shared_ptr<UIPreset> UIPreset::FromText(std::string_view text, std::string* error) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return nullptr;
    }
    return FromJson(j, error);
}

std::shared_ptr<Asset> UIPreset::LoadFile(const std::filesystem::path& file, std::string_view resourcePath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("UIPreset: " + file.string() + " cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto p = FromText(text.str(), &error);
    if (!p) {
        Log::Error("UIPreset: " + file.string() + ": " + error);
        return nullptr;
    }
    p->path = std::string(resourcePath);
    return p;
}

}  // namespace gh
