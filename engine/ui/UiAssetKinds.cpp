#include "engine/data/Resources.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"

namespace gh {

void RegisterUiAssetKinds(Resources& resources) {
    resources.AddKind({"sprite",
                       {".png"},
                       &typeid(Sprite),
                       [](const std::filesystem::path& file, std::string_view) -> std::shared_ptr<Asset> {
                           return Sprite::FromPngFile(file);
                       }});
}

}  // namespace gh
