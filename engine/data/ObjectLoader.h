#pragma once
// Builds objects from a scene or template document:
//
//   { "objects": [
//     { "id": "hub", "name": "GlobalData", "tag": "x", "active": true, "parent": "A/B",
//       "transform": { "pos": [0, 0, 0], "rot": [0, 90, 0], "scale": [1, 1, 1] },
//       "components": [ { "type": "GlobalData", "enabled": true, "fields": { ... } } ],
//       "children": [ ...entries... ] },
//     { "template": "Templates/StationSlot", "name": "Slot3_2", "tag": "machine3",
//       "parent": "Factory/Station3", "transform": { "pos": [40, 0, 12] },
//       "components": [ { "type": "Slot", "fields": { ... } } ] }   // changes or adds
//   ] }
//
// Every object and component is made with its defaults, then fields are applied and
// references resolved; creation hooks run when the scene is activated (templates never run).
// Objects go into the creation scene, which must not be running (a scene being loaded, or
// the template store). Problems name the file and the object, are logged, and are skipped.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace gh {

class Engine;
class SceneObject;

struct LoadResult {
    std::vector<SceneObject*> roots;  // the document's root objects
    std::vector<std::string> errors;  // "<file>: object '<name>': <problem>"
    bool parsed = true;               // false when the document could not be read at all
    bool ok() const { return errors.empty(); }
};

class ObjectLoader {
public:
    static LoadResult Load(Engine& engine, const nlohmann::json& doc, std::string_view file);
    static LoadResult LoadFile(Engine& engine, const std::filesystem::path& path);
};

}  // namespace gh
