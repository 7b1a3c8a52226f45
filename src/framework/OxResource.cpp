#include "src/framework/OxResource.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace Oxbow {
namespace {

std::shared_ptr<gh::Asset> LoadRawFile(const std::filesystem::path& file, std::string_view) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        gh::Log::Error("OxResource: " + file.string() + " cannot be read");
        return nullptr;
    }
    auto asset = std::make_shared<gh::TextAsset>();
    asset->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        gh::Log::Error("OxResource: " + file.string() + " cannot be read");
        return nullptr;
    }
    return asset;
}

}  // namespace

void OxResource::Awake() {
    // Registering again replaces the kind of the same name, so a new instance changes nothing.
    gh::Resources::Current().AddKind({std::string(kRawKind), {""}, &typeid(gh::TextAsset), &LoadRawFile});
}

std::optional<std::string> OxResource::LoadSprite(std::string_view fileName) const {
    static const std::vector<std::string> extensions = {".png", ".jpg"};
    if (!gh::Resources::Current().Locate(fileName, extensions)) return std::nullopt;
    return std::string(fileName);
}

}  // namespace Oxbow
