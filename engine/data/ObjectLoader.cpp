#include "engine/data/ObjectLoader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Resources.h"
#include "engine/reflect/TypeRegistry.h"

namespace gh {
namespace {

using nlohmann::json;

bool OnlyKeys(const json& e, std::initializer_list<const char*> keys, std::string& unknown) {
    for (auto it = e.begin(); it != e.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) {
            unknown = it.key();
            return false;
        }
    }
    return true;
}

struct Loader {
    Engine& engine;
    std::string file;
    Resources& resources;
    TypeRegistry& registry;
    LoadResult result;
    std::unordered_map<std::string, SceneObject*> ids;
    std::vector<SceneObject*> topLevel;
    struct Parenting {
        SceneObject* object;
        std::string parent;
        std::string label;
    };
    std::vector<Parenting> parenting;
    struct Fields {
        Component* component;
        const TypeInfo* type;
        const json* fields;
        std::string label;
    };
    std::vector<Fields> fields;

    void Error(const std::string& label, const std::string& problem) {
        result.errors.push_back(file + ": object '" + label + "': " + problem);
    }

    std::vector<SceneObject*> Roots() const {
        std::vector<SceneObject*> roots;
        for (SceneObject* o : topLevel)
            if (o->IsAlive() && !o->transform()->parent()) roots.push_back(o);
        return roots;
    }

    SceneObject* Resolve(std::string_view ref, std::string& error) {
        if (ref.empty()) {
            error = "empty reference";
            return nullptr;
        }
        if (ref.front() == '@') {
            std::size_t slash = ref.find('/');
            std::string id(
                ref.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
            auto it = ids.find(id);
            if (it == ids.end()) {
                error = "unknown id '@" + id + "'";
                return nullptr;
            }
            if (slash == std::string_view::npos) return it->second;
            Transform* t = it->second->transform()->Find(ref.substr(slash + 1));
            if (!t) error = "no object at '" + std::string(ref) + "'";
            return t ? t->gameObject() : nullptr;
        }
        std::vector<SceneObject*> roots = Roots();
        for (SceneObject* r : roots)
            if (r->name == ref) return r;
        for (std::size_t slash = ref.find('/'); slash != std::string_view::npos;
             slash = ref.find('/', slash + 1)) {
            std::string_view head = ref.substr(0, slash);
            for (SceneObject* r : roots)
                if (r->name == head)
                    if (Transform* t = r->transform()->Find(ref.substr(slash + 1))) return t->gameObject();
        }
        error = "no object at '" + std::string(ref) + "'";
        return nullptr;
    }

    void ReadTransform(const json& t, Transform& tr, const std::string& label) {
        if (!t.is_object()) {
            Error(label, "'transform' must be an object");
            return;
        }
        std::string unknown;
        if (!OnlyKeys(t, {"pos", "rot", "scale"}, unknown))
            Error(label, "unknown transform key '" + unknown + "'");
        FieldReadContext none;
        std::string error;
        if (t.contains("pos") && !ReadField(FieldTypeOf<Vec3>(), &tr.localPosition, t["pos"], none, error))
            Error(label, "transform 'pos': " + error);
        if (t.contains("rot") && !ReadField(FieldTypeOf<Quat>(), &tr.localRotation, t["rot"], none, error))
            Error(label, "transform 'rot': " + error);
        if (t.contains("scale") && !ReadField(FieldTypeOf<Vec3>(), &tr.localScale, t["scale"], none, error))
            Error(label, "transform 'scale': " + error);
    }

    static std::string Text(const json& e, const char* key) {
        auto it = e.find(key);
        if (it == e.end()) return {};
        if (!it->is_string()) throw std::runtime_error(std::string("'") + key + "' must be a text");
        return it->get<std::string>();
    }

    void Create(const json& e, Transform* under, const std::string& fallback) {
        if (!e.is_object()) {
            Error(fallback, "an entry must be an object");
            return;
        }
        std::string label = fallback;
        try {
            std::string name = Text(e, "name"), id = Text(e, "id"), tmpl = Text(e, "template");
            label = !name.empty() ? name : !id.empty() ? "@" + id : !tmpl.empty() ? tmpl : fallback;
            std::string unknown;
            if (!OnlyKeys(e,
                          {"id", "name", "tag", "active", "parent", "transform", "components", "children",
                           "template"},
                          unknown))
                Error(label, "unknown key '" + unknown + "'");

            SceneObject* obj = nullptr;
            if (!tmpl.empty()) {
                SceneObject* t = resources.Get<SceneObject>(tmpl);
                if (!t) {
                    Error(label, "unknown template '" + tmpl + "'");
                    return;
                }
                obj = Object::Instantiate(*t, under);
                if (!obj) {
                    Error(label, "template '" + tmpl + "' could not be copied");
                    return;
                }
                obj->name = name.empty() ? t->name : name;
            } else {
                obj = SceneObject::Create(name.empty() ? "GameObject" : name, under);
            }
            if (!under) topLevel.push_back(obj);
            if (!id.empty()) {
                if (!ids.emplace(id, obj).second) Error(label, "duplicate id '" + id + "'");
            }
            if (e.contains("tag")) obj->tag = Text(e, "tag");
            if (e.contains("transform")) ReadTransform(e["transform"], *obj->transform(), label);
            if (e.contains("active")) {
                if (!e["active"].is_boolean())
                    Error(label, "'active' must be true or false");
                else
                    obj->SetActive(e["active"].get<bool>());
            }
            if (e.contains("parent")) {
                if (under)
                    Error(label, "'parent' cannot be used inside 'children'");
                else
                    parenting.push_back({obj, Text(e, "parent"), label});
            }
            if (e.contains("components")) AddComponents(e["components"], *obj, !tmpl.empty(), label);
            if (e.contains("children")) {
                const json& children = e["children"];
                if (!children.is_array()) {
                    Error(label, "'children' must be a list");
                } else {
                    for (std::size_t i = 0; i < children.size(); ++i)
                        Create(children[i], obj->transform(), label + "/#" + std::to_string(i));
                }
            }
        } catch (const std::exception& ex) {
            Error(label, ex.what());
        }
    }

    void AddComponents(const json& list, SceneObject& obj, bool fromTemplate, const std::string& label) {
        if (!list.is_array()) {
            Error(label, "'components' must be a list");
            return;
        }
        for (const json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Error(label, "a component needs a \"type\"");
                continue;
            }
            std::string typeName = c["type"].get<std::string>();
            std::string unknown;
            if (!OnlyKeys(c, {"type", "enabled", "fields"}, unknown))
                Error(label, "component '" + typeName + "': unknown key '" + unknown + "'");
            const TypeInfo* info = registry.Find(typeName);
            if (!info || !info->isComponent) {
                Error(label, "unknown component type '" + typeName + "'");
                continue;
            }
            Component* comp = nullptr;
            if (fromTemplate)
                for (int i = 0; i < obj.componentCount() && !comp; ++i)
                    if (registry.TypeOf(*obj.GetComponentAt(i)) == info) comp = obj.GetComponentAt(i);
            if (!comp) {
                if (!info->create) {
                    Error(label, "component type '" + typeName + "' cannot be added");
                    continue;
                }
                comp = obj.AddComponent(info->create());
            }
            if (!comp) continue;
            if (c.contains("enabled")) {
                if (c["enabled"].is_boolean())
                    comp->SetEnabled(c["enabled"].get<bool>());
                else
                    Error(label, "component '" + typeName + "': 'enabled' must be true or false");
            }
            if (c.contains("fields")) fields.push_back({comp, info, &c["fields"], label});
        }
    }

    void Run(const json& doc) {
        if (engine.sceneManager().creationScene()->isLoaded()) {
            Error("-", "objects can only be loaded into a scene that is being built or into templates");
            return;
        }
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            result.errors.push_back(file + ": expected {\"objects\": [...]}");
            return;
        }
        const json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) Create(objects[i], nullptr, "#" + std::to_string(i));

        // Parents may name objects that get their own parent later in the file.
        for (bool progress = true; progress && !parenting.empty();) {
            progress = false;
            for (auto it = parenting.begin(); it != parenting.end();) {
                std::string error;
                SceneObject* p = Resolve(it->parent, error);
                if (p && !p->transform()->IsChildOf(*it->object->transform())) {
                    it->object->transform()->SetParent(p->transform(), false);
                    it = parenting.erase(it);
                    progress = true;
                } else {
                    ++it;
                }
            }
        }
        for (auto& p : parenting) Error(p.label, "unknown parent '" + p.parent + "'");

        FieldReadContext ctx;
        ctx.resources = &resources;
        ctx.resolve = [this](std::string_view ref, std::string& error) { return Resolve(ref, error); };
        for (auto& f : fields) {
            if (!f.component->IsAlive()) continue;
            std::vector<std::string> errors;
            ReadFields(&registry, *f.type, f.component, nullptr, *f.fields, ctx, errors);
            for (auto& e : errors) Error(f.label, e);
        }
        result.roots = Roots();
    }
};

}  // namespace

LoadResult ObjectLoader::Load(Engine& engine, const json& doc, std::string_view file) {
    Loader loader{engine, std::string(file), Resources::Of(engine), TypeRegistry::Of(engine), {}, {}, {}, {},
                  {}};
    loader.Run(doc);
    for (const auto& e : loader.result.errors) Log::Error(e);
    return std::move(loader.result);
}

LoadResult ObjectLoader::LoadFile(Engine& engine, const std::filesystem::path& path) {
    LoadResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.parsed = false;
        result.errors.push_back(path.string() + ": cannot be read");
        Log::Error(result.errors.back());
        return result;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    json doc;
    try {
        doc = json::parse(buf.str());
    } catch (const json::exception& ex) {
        result.parsed = false;
        result.errors.push_back(path.string() + ": invalid JSON: " + ex.what());
        Log::Error(result.errors.back());
        return result;
    }
    return Load(engine, doc, path.string());
}

}  // namespace gh
