#include "engine/data/Resources.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectLoader.h"

namespace gh {
namespace {

// Resource paths stay inside the roots: relative, forward slashes, no "..".
bool ValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Asset> LoadText(const std::filesystem::path& file, std::string_view) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: " + file.string() + " cannot be read");
        return nullptr;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    auto a = std::make_shared<TextAsset>();
    a->data = buf.str();
    return a;
}

}  // namespace

Resources::Resources(Engine& engine) : engine_(engine), roots_{GH_CONTENT_DIR, GH_RES_DIR} {
    kinds_.push_back(
        {"template",
         {".json"},
         &typeid(TemplateAsset),
         [this](const std::filesystem::path& f, std::string_view p) { return LoadTemplate(f, p); }});
    kinds_.push_back({"text", {".txt", ".json", ".bytes", ".tsv", ".csv"}, &typeid(TextAsset), &LoadText});
    engine_.sceneManager().AddFinder([this](std::string_view name) -> SceneManager::Builder {
        auto file = Locate("scenes/" + std::string(name), {".json"});
        if (!file) return {};
        return [this, f = *file](Scene&) { return ObjectLoader::LoadFile(engine_, f).parsed; };
    });
}

Resources::~Resources() = default;

Resources& Resources::Of(Engine& engine) {
    if (auto* r = engine.FindModule<Resources>()) return *r;
    return engine.AddModule(std::make_unique<Resources>(engine));
}

Resources& Resources::Current() {
    return Of(Engine::Current());
}

void Resources::AddKind(AssetKind kind) {
    for (auto& k : kinds_)
        if (k.name == kind.name) {
            k = std::move(kind);
            return;
        }
    kinds_.push_back(std::move(kind));
}

void Resources::AddRoot(std::filesystem::path root) {
    roots_.insert(roots_.begin(), std::move(root));
    missing_.clear();
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) const {
    if (!ValidPath(path)) return std::nullopt;
    std::error_code ec;
    for (const auto& root : roots_) {
        for (const auto& ext : extensions) {
            std::filesystem::path p = root / (std::string(path) + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
    for (const auto& k : kinds_)
        if (Locate(path, k.extensions)) return true;
    return false;
}

std::shared_ptr<Asset> Resources::GetAsset(std::string_view path, const std::type_info& type) {
    if (!ValidPath(path)) {
        Log::Error("Resources: invalid resource path '" + std::string(path) + "'");
        return nullptr;
    }
    bool any = type == typeid(Asset);
    for (const auto& kind : kinds_) {
        if (!any && *kind.type != type) continue;
        key_.assign(kind.name);
        key_ += ':';
        key_ += path;
        if (auto it = cache_.find(key_); it != cache_.end()) return it->second;
        if (missing_.contains(key_)) continue;
        auto file = Locate(path, kind.extensions);
        if (!file) {
            missing_.insert(key_);
            continue;
        }
        std::string key = key_;  // kind.load may come back here for other assets
        std::shared_ptr<Asset> a = kind.load ? kind.load(*file, path) : nullptr;
        if (!a) continue;
        a->path = std::string(path);
        cache_.emplace(std::move(key), a);
        return a;
    }
    return nullptr;
}

std::shared_ptr<Asset> Resources::LoadTemplate(const std::filesystem::path& file, std::string_view path) {
    SceneManager& sm = engine_.sceneManager();
    LoadResult r;
    {
        SceneManager::CreationScope scope(sm, *sm.templateScene());
        r = ObjectLoader::LoadFile(engine_, file);
    }
    if (r.roots.size() != 1) {
        if (r.parsed)
            Log::Error(file.string() + ": a template needs exactly one root object (found " +
                       std::to_string(r.roots.size()) + ")");
        for (SceneObject* o : r.roots) Object::Destroy(o);
        return nullptr;
    }
    auto a = std::make_shared<TemplateAsset>();
    a->root = r.roots.front();
    (void)path;
    return a;
}

void Resources::Clear() {
    for (auto& [key, asset] : cache_)
        if (auto* t = dynamic_cast<TemplateAsset*>(asset.get())) Object::Destroy(t->root.Get());
    cache_.clear();
    missing_.clear();
}

void Resources::AddSceneFile(std::string name, std::filesystem::path file) {
    engine_.sceneManager().AddScene(std::move(name), [this, f = std::move(file)](Scene&) {
        return ObjectLoader::LoadFile(engine_, f).parsed;
    });
}

}  // namespace gh
