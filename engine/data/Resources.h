#pragma once
// engine/data: content from files. Resources maps a resource path ("Prefabs/AI/Car3",
// "ui/canvas/Canvas_build") to a cached asset: templates from ".json" files (object trees
// that Instantiate copies), text and bytes, and whatever kinds later modules register with
// AddKind (sprites, clips, sounds, animators). Files are looked up under the roots: roots
// added with AddRoot first, then the content folder (GH_CONTENT_DIR) and the generated
// resources folder (GH_RES_DIR). Scenes are JSON files "scenes/<name>.json" under the same
// roots, loaded by SceneManager; the format is in ObjectLoader.h.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/Assets.h"

namespace gh {

struct AssetKind {
    std::string name;                      // "template", "text", "sprite", ...
    std::vector<std::string> extensions;   // tried in order: ".json"
    const std::type_info* type = nullptr;  // the Asset subclass it makes
    // Loads one file; nullptr (after logging) when it cannot.
    std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string_view resourcePath)>
        load;
};

class Resources final : public EngineModule {
public:
    explicit Resources(Engine& engine);
    ~Resources() override;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The engine's resources (made on first use; also makes scene files loadable by name).
    static Resources& Of(Engine& engine);
    static Resources& Current();

    // The current engine's asset at `path`: a template root (SceneObject*) for
    // T = SceneObject, else std::shared_ptr<T>; empty when there is none.
    template <class T>
    static auto Load(std::string_view path) {
        return Current().Get<T>(path);
    }

    template <class T>
    auto Get(std::string_view path) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            auto t = std::static_pointer_cast<TemplateAsset>(GetAsset(path, typeid(TemplateAsset)));
            return t ? t->root.Get() : static_cast<SceneObject*>(nullptr);
        } else {
            static_assert(std::is_base_of_v<Asset, T>, "Resources load assets or templates");
            return std::dynamic_pointer_cast<T>(GetAsset(path, typeid(T)));
        }
    }
    // Any asset kind that makes `type` (or any kind at all for Asset).
    std::shared_ptr<Asset> GetAsset(std::string_view path, const std::type_info& type);

    void AddKind(AssetKind kind);
    void AddRoot(std::filesystem::path root);  // searched before the others
    const std::vector<std::filesystem::path>& roots() const { return roots_; }
    // The file for a resource path with one of the extensions, if any.
    std::optional<std::filesystem::path> Locate(std::string_view path,
                                                const std::vector<std::string>& extensions) const;
    bool Exists(std::string_view path) const;
    // Forgets cached assets (templates are destroyed).
    void Clear();

    // Makes a scene loadable by name from a file.
    void AddSceneFile(std::string name, std::filesystem::path file);

private:
    std::shared_ptr<Asset> LoadTemplate(const std::filesystem::path& file, std::string_view path);

    Engine& engine_;
    std::vector<std::filesystem::path> roots_;
    std::vector<AssetKind> kinds_;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> cache_;
    // "kind:path" keys with no file under any root: a clip event's asset argument is looked up
    // every time it fires, and each kind ahead of the one that holds it would probe the disk.
    // Forgotten when a root is added or the cache is cleared.
    std::set<std::string, std::less<>> missing_;
    std::string key_;  // reused for the look-up key, so a warm look-up makes no heap call
};

}  // namespace gh
