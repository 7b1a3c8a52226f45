#include "engine/anim/Anim.h"
#include "engine/data/Resources.h"

namespace gh {

void RegisterAnimAssetKinds(Resources& resources) {
    resources.AddKind({"clip", {".clip.json"}, &typeid(AnimationClip), &AnimationClip::LoadFile});
    Resources* res = &resources;
    resources.AddKind({"animator",
                       {".animator.json"},
                       &typeid(AnimatorController),
                       [res](const std::filesystem::path& file, std::string_view path) {
                           return AnimatorController::LoadFile(file, path, [res](std::string_view clip) {
                               return res->Get<AnimationClip>(clip);
                           });
                       }});
}

}  // namespace gh
