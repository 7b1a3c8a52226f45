#pragma once
// The one entry through which the game loads authored assets at run time, by resource path
// (Resources.h: under content/ and the build's generated resources folder): object templates
// ("ui/canvas/Canvas_build"), sounds (gh::AudioClip, once the sound kind is registered), text and
// raw bytes (gh::TextAsset, also for extension-less files such as the table files "GameTableK1")
// and pictures (LoadSprite). A path with no such asset gives nothing; callers check for that.
//
//     gh::SceneObject* canvas = OxResource::Instance().LoadRes<gh::SceneObject>("ui/canvas/Canvas_build");
//     std::shared_ptr<gh::TextAsset> bytes = OxResource::Instance().LoadRes<gh::TextAsset>("GameTableK1");
//
// Its object, "(singleton) Oxbow.OxResource", survives scene loads; the audio registry keeps its
// sound sources under it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/sched/Routine.h"
#include "src/framework/OxSingletonMono.h"

namespace Oxbow {

// What LoadRes<T> gives: the template root for T = gh::SceneObject, else std::shared_ptr<T>.
template <class T>
using OxLoaded = decltype(std::declval<gh::Resources&>().Get<T>(std::string_view{}));

class OxResource : public OxSingletonMono<OxResource> {
public:
    static constexpr std::string_view FullTypeName = "Oxbow.OxResource";

    // Name of the asset kind that reads a file at exactly its resource path, without an
    // extension, as raw bytes (a gh::TextAsset).
    static constexpr std::string_view kRawKind = "raw";

    // Makes extension-less files (the table files) loadable as raw bytes.
    void Awake() override;

    // The asset at `fileName` of any kind, or nullptr. `isResForever` is accepted and ignored.
    std::shared_ptr<gh::Asset> LoadRes(std::string_view fileName, bool isResForever = false) {
        return LoadRes<gh::Asset>(fileName, isResForever);
    }
    // The same typed as T: a template (T = gh::SceneObject), a gh::TextAsset, a gh::AudioClip...
    template <class T>
    OxLoaded<T> LoadRes(std::string_view fileName, bool isResForever = false) {
        (void)isResForever;
        return gh::Resources::Current().Get<T>(fileName);
    }

    // Loads on a later frame and hands the result (nothing when there is none) to `callback`.
    // The load belongs to this component: destroying it drops loads that are still waiting.
    void LoadResAsync(std::string_view fileName, std::function<void(std::shared_ptr<gh::Asset>)> callback,
                      bool isResForever = false) {
        (void)isResForever;
        StartRoutine(DeliverLater<gh::Asset>(std::string(fileName), std::move(callback)));
    }
    template <class T>
    void LoadResAsync(std::string_view fileName, std::function<void(OxLoaded<T>)> callback,
                      bool isResForever = false) {
        (void)isResForever;
        gh::Log::Info("~~~~~~ LoadResAsync " + std::string(fileName) + " !");
        StartRoutine(DeliverLater<T>(std::string(fileName), std::move(callback)));
    }

    // The engine keeps loaded assets cached for the run and has nothing to free on request.
    void UnloadUnusedAssets() {}

    // A picture (".png", ".jpg"): the resource path to put into an Image's sprite when the file
    // is there, else nothing.
    std::optional<std::string> LoadSprite(std::string_view fileName) const;

private:
    template <class T>
    static gh::Routine DeliverLater(std::string fileName, std::function<void(OxLoaded<T>)> callback) {
        co_await gh::Wait::Frame();
        OxLoaded<T> loaded = gh::Resources::Current().Get<T>(fileName);
        if (callback) callback(std::move(loaded));
    }
};

}  // namespace Oxbow
