#include "src/data/TableBytesSource.h"

#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "src/framework/OxResource.h"

namespace {

TableBytesLoader& CurrentLoader() {
    static TableBytesLoader loader;
    return loader;
}

std::optional<std::vector<std::uint8_t>> LoadTableResource(std::string_view name) {
    auto asset = Oxbow::OxResource::Instance().LoadRes<gh::TextAsset>(name);
    if (!asset) return std::nullopt;
    const std::string_view bytes = asset->bytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadTableFileFromDir(const std::filesystem::path& dir,
                                                              std::string_view name) {
    std::ifstream in(dir / std::filesystem::path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> LoadTableBytes(std::string_view name) {
    const TableBytesLoader& loader = CurrentLoader();
    if (loader) return loader(name);
    if (gh::Engine::CurrentOrNull()) return LoadTableResource(name);
    return ReadTableFileFromDir(GH_RES_DIR, name);
}

void SetTableBytesLoader(TableBytesLoader loader) {
    CurrentLoader() = std::move(loader);
}
