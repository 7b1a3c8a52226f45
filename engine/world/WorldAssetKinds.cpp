#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/data/Resources.h"
#include "engine/world/World.h"

namespace gh {

namespace {

// The material's field table under the name its files know it by.
const TypeInfo& MaterialFields() {
    static const TypeInfo info = [] {
        TypeInfo i = RecordInfo<Material>();
        i.name = "Material";
        return i;
    }();
    return info;
}

std::shared_ptr<Asset> LoadSound(const std::filesystem::path& file, std::string_view) {
    return AudioClip::FromWavFile(file);
}

std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& file, std::string_view) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Material: " + file.string() + " cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Material: " + file.string() + ": not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    std::vector<std::string> errors;
    ReadFields(nullptr, MaterialFields(), nullptr, m.get(), doc, FieldReadContext{}, errors);
    for (const std::string& e : errors) Log::Error("Material: " + file.string() + ": " + e);
    return errors.empty() ? m : nullptr;
}

}  // namespace

void RegisterWorldAssetKinds(Resources& resources) {
    resources.AddKind({"sound", {".wav"}, &typeid(AudioClip), &LoadSound});
    resources.AddKind({"material", {".mat.json"}, &typeid(Material), &LoadMaterial});
}

}  // namespace gh
