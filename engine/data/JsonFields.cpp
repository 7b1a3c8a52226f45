#include "engine/data/JsonFields.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {
namespace {

using nlohmann::json;

bool Numbers(const json& v, std::size_t minCount, std::size_t maxCount, float* out, std::string& error) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        error = "expected a list of " + std::to_string(minCount) +
                (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            error = "expected numbers";
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

bool Members(const json& v, std::initializer_list<const char*> names, float* out, std::string& error) {
    std::size_t i = 0;
    for (const char* n : names) {
        auto it = v.find(n);
        if (it != v.end()) {
            if (!it->is_number()) {
                error = std::string("'") + n + "' must be a number";
                return false;
            }
            out[i] = it->get<float>();
        }
        ++i;
    }
    return true;
}

std::string RefText(const json& v) {
    if (v.is_object()) {
        auto it = v.find("ref");
        if (it != v.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

std::string AssetText(const json& v) {
    if (v.is_object()) {
        auto it = v.find("asset");
        if (it != v.end() && it->is_string()) return it->get<std::string>();
    }
    return {};
}

}  // namespace

bool ReadField(const FieldType& type, void* address, const json& value, const FieldReadContext& ctx,
               std::string& error) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!value.is_boolean()) {
                error = "expected true or false";
                return false;
            }
            *static_cast<bool*>(address) = value.get<bool>();
            return true;
        case FieldKind::Int:
            if (value.is_number_integer()) {
                type.setInt(address, value.get<std::int64_t>());
                return true;
            }
            if (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>()) {
                type.setInt(address, static_cast<std::int64_t>(value.get<double>()));
                return true;
            }
            error = "expected a whole number";
            return false;
        case FieldKind::Float:
            if (!value.is_number()) {
                error = "expected a number";
                return false;
            }
            *static_cast<float*>(address) = value.get<float>();
            return true;
        case FieldKind::Double:
            if (!value.is_number()) {
                error = "expected a number";
                return false;
            }
            *static_cast<double*>(address) = value.get<double>();
            return true;
        case FieldKind::String:
            if (!value.is_string()) {
                error = "expected a text";
                return false;
            }
            *static_cast<std::string*>(address) = value.get<std::string>();
            return true;
        case FieldKind::Enum:
            if (value.is_string()) {
                if (type.parseEnum(address, value.get<std::string>())) return true;
                error = "unknown value '" + value.get<std::string>() + "'";
                return false;
            }
            if (value.is_number_integer()) {
                type.setInt(address, value.get<std::int64_t>());
                return true;
            }
            error = "expected a value name";
            return false;
        case FieldKind::Vec2: {
            float v[2] = {0, 0};
            auto* out = static_cast<Vec2*>(address);
            v[0] = out->x;
            v[1] = out->y;
            if (value.is_object() ? !Members(value, {"x", "y"}, v, error) : !Numbers(value, 2, 2, v, error))
                return false;
            *out = {v[0], v[1]};
            return true;
        }
        case FieldKind::Vec3: {
            auto* out = static_cast<Vec3*>(address);
            float v[3] = {out->x, out->y, out->z};
            if (value.is_object() ? !Members(value, {"x", "y", "z"}, v, error)
                                  : !Numbers(value, 2, 3, v, error))
                return false;
            *out = {v[0], v[1], value.is_array() && value.size() == 2 ? 0.0f : v[2]};
            return true;
        }
        case FieldKind::Quat: {
            float v[4] = {0, 0, 0, 1};
            if (!Numbers(value, 3, 4, v, error)) return false;
            *static_cast<Quat*>(address) =
                value.size() == 3 ? Quat::Euler(v[0], v[1], v[2]) : Quat{v[0], v[1], v[2], v[3]}.normalized();
            return true;
        }
        case FieldKind::Color: {
            if (value.is_string()) {
                auto c = Color::FromHex(value.get<std::string>());
                if (!c) {
                    error = "expected a colour like \"#RRGGBB\"";
                    return false;
                }
                *static_cast<Color*>(address) = *c;
                return true;
            }
            float v[4] = {0, 0, 0, 1};
            if (!Numbers(value, 3, 4, v, error)) return false;
            *static_cast<Color*>(address) = {v[0], v[1], v[2], v[3]};
            return true;
        }
        case FieldKind::Rect: {
            auto* out = static_cast<Rect*>(address);
            float v[4] = {out->x, out->y, out->width, out->height};
            if (value.is_object() ? !Members(value, {"x", "y", "width", "height"}, v, error)
                                  : !Numbers(value, 4, 4, v, error))
                return false;
            *out = {v[0], v[1], v[2], v[3]};
            return true;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            if (value.is_null()) {
                type.setRef(address, nullptr);
                return true;
            }
            SceneObject* target = nullptr;
            std::string asset = AssetText(value);
            std::string ref = RefText(value);
            if (!asset.empty()) {
                target = ctx.resources ? ctx.resources->Get<SceneObject>(asset) : nullptr;
                if (!target) {
                    error = "no template at '" + asset + "'";
                    return false;
                }
            } else if (!ref.empty()) {
                if (!ctx.resolve) {
                    error = "references cannot be resolved here";
                    return false;
                }
                target = ctx.resolve(ref, error);
                if (!target) return false;
            } else {
                error = "expected {\"ref\": ...}, {\"asset\": ...} or null";
                return false;
            }
            Object* object = target;
            if (type.kind == FieldKind::ComponentRef) {
                object = type.pick(*target);
                if (!object) {
                    error = "'" + target->name + "' has no component of the field's type";
                    return false;
                }
            }
            if (!type.setRef(address, object)) {
                error = "the target has the wrong type";
                return false;
            }
            return true;
        }
        case FieldKind::Asset: {
            if (value.is_null()) {
                type.setAsset(address, nullptr);
                return true;
            }
            std::string path = AssetText(value);
            if (path.empty()) {
                error = "expected {\"asset\": \"path\"} or null";
                return false;
            }
            std::shared_ptr<Asset> a =
                ctx.resources ? ctx.resources->GetAsset(path, *type.assetType) : nullptr;
            if (!a) {
                error = "no asset at '" + path + "'";
                return false;
            }
            if (!type.setAsset(address, a)) {
                error = "the asset at '" + path + "' has the wrong type";
                return false;
            }
            return true;
        }
        case FieldKind::List: {
            if (!value.is_array()) {
                error = "expected a list";
                return false;
            }
            type.listResize(address, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::string e;
                if (!ReadField(*type.element, type.listAt(address, i), value[i], ctx, e)) {
                    error = "item " + std::to_string(i) + ": " + e;
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Record: {
            if (!value.is_object()) {
                error = "expected an object";
                return false;
            }
            std::vector<std::string> errors;
            ReadFields(nullptr, *type.record(), nullptr, address, value, ctx, errors);
            if (errors.empty()) return true;
            error = errors.front();
            for (std::size_t i = 1; i < errors.size(); ++i) error += "; " + errors[i];
            return false;
        }
    }
    error = "unsupported field";
    return false;
}

void ReadFields(const TypeRegistry* registry, const TypeInfo& type, Component* component, void* record,
                const json& fields, const FieldReadContext& ctx, std::vector<std::string>& errors) {
    if (!fields.is_object()) {
        errors.push_back("'fields' must be an object");
        return;
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = nullptr;
        void* address = nullptr;
        if (component && registry) {
            TypeRegistry::FieldMatch m = registry->FindField(type, it.key());
            field = m.field;
            address = m ? registry->FieldAddress(*component, m) : nullptr;
        } else {
            for (const FieldInfo& f : type.fields)
                if (f.name == it.key()) field = &f;
            address = field ? field->address(record) : nullptr;
        }
        if (!field || !address) {
            errors.push_back("unknown field '" + it.key() + "' of '" + type.name + "'");
            continue;
        }
        std::string error;
        if (!ReadField(*field->type, address, it.value(), ctx, error))
            errors.push_back("field '" + it.key() + "' of '" + type.name + "': " + error);
    }
}

}  // namespace gh
