#pragma once
// Reads described fields from JSON values, the one reader for scenes, templates and the
// data files of later modules (clips, canvases). Values:
//   bool, numbers, strings, enums by name, [x, y(, z)] vectors, rotations as [x, y, z]
//   Euler degrees or [x, y, z, w], colours as "#RRGGBB(AA)" or [r, g, b(, a)],
//   rectangles [x, y, w, h], lists as arrays, records as objects,
//   {"ref": "A/B"} (path from the file's roots) or {"ref": "@id"} (optionally "@id/child"),
//   {"asset": "resource/path"} for assets and templates, null for an empty reference.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/TypeInfo.h"

namespace gh {

class Resources;
class TypeRegistry;

struct FieldReadContext {
    Resources* resources = nullptr;
    // Resolves the text of {"ref": ...}; sets error and returns nullptr when it cannot.
    std::function<SceneObject*(std::string_view ref, std::string& error)> resolve;
};

// Writes `value` into the field at `address`; false with `error` set when it does not fit.
bool ReadField(const FieldType& type, void* address, const nlohmann::json& value, const FieldReadContext& ctx,
               std::string& error);

// Reads {"name": value, ...} into a record or component: `self` points at the declaring type
// of each field. Every problem is appended to `errors` as "field 'x': reason".
void ReadFields(const TypeRegistry* registry, const TypeInfo& type, Component* component, void* record,
                const nlohmann::json& fields, const FieldReadContext& ctx, std::vector<std::string>& errors);

}  // namespace gh
