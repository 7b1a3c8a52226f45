#include "engine/data/Resources.h"
#include "engine/tween/Tweens.h"

namespace gh {

void RegisterTweenAssetKinds(Resources& resources) {
    resources.AddKind({"uipreset", {".uipreset.json"}, &typeid(UIPreset), &UIPreset::LoadFile});
}

}  // namespace gh
