#include "src/boot/GameBoot.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "engine/anim/Anim.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Json.h"
#include "engine/sched/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/world/World.h"
#include "src/boot/BootTypes.h"
#include "src/factory/FactoryTypes.h"
#include "src/framework/FrameworkTypes.h"
#include "src/framework/OxAudio.h"
#include "src/services/GameServices.h"
#include "src/state/GlobalData.h"
#include "src/ui/GameUiTypes.h"
#include "src/ui/SettingCanvasUI.h"

namespace {

std::optional<gh::Color> ReadColor(const gh::Json& doc, const char* key, const std::filesystem::path& file) {
    auto it = doc.find(key);
    if (it == doc.end()) return std::nullopt;
    if (!it->is_array() || it->size() < 3 || it->size() > 4) {
        gh::Log::Error(file.string() + ": \"" + key + "\" is not [r, g, b] or [r, g, b, a]");
        return std::nullopt;
    }
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (!(*it)[i].is_number()) {
            gh::Log::Error(file.string() + ": \"" + key + "\" holds something that is not a number");
            return std::nullopt;
        }
        c[i] = (*it)[i].get<float>();
    }
    return gh::Color(c[0], c[1], c[2], c[3]);
}

std::shared_ptr<gh::Asset> LoadMaterial(const std::filesystem::path& file, std::string_view) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<gh::Json> doc = gh::ParseJson(text.str(), &error);
    if (!doc || !doc->is_object()) {
        gh::Log::Error(file.string() + ": not a material (" + (doc ? "not an object" : error) + ")");
        return nullptr;
    }
    auto material = std::make_shared<gh::Material>();
    if (auto c = ReadColor(*doc, "color", file)) material->color = *c;
    if (auto c = ReadColor(*doc, "emissionColor", file)) material->emissionColor = *c;
    return material;
}

}  // namespace

void RegisterGameTypes(gh::TypeRegistry& registry) {
    gh::RegisterInputTypes(registry);
    gh::RegisterWorldTypes(registry);
    gh::RegisterUiTypes(registry);
    gh::RegisterAnimTypes(registry);
    gh::RegisterTweenTypes(registry);
    RegisterFrameworkTypes(registry);
    RegisterFactoryTypes(registry);
    RegisterGameUiTypes(registry);
    RegisterBootTypes(registry);
}

void InstallGameAssetKinds(gh::Resources& resources) {
    resources.AddKind({"material", {".mat.json"}, &typeid(gh::Material), &LoadMaterial});
}

void InstallSoundSwitches() {
    Oxbow::OxAudio::SetSoundSwitches({
        [] {
            return SettingCanvasUI::Instance ? std::optional<bool>(SettingCanvasUI::Instance->fxOn)
                                             : std::nullopt;
        },
        [] {
            GlobalData* hub = GlobalData::Instance;
            return hub && hub->saveDomain ? std::optional<bool>(hub->saveDomain->music.fxOn) : std::nullopt;
        },
    });
}

void StartGearhaven(gh::Engine& engine) {
    RegisterGameTypes(gh::TypeRegistry::Of(engine));
    gh::Scheduler::Of(engine);
    InstallGameAssetKinds(gh::Resources::Of(engine));
    InstallSoundSwitches();
    if (!GameServices::Current())
        GameServices::Install(engine, GameServices::Parts::ForDesktop(GameServices::ServerAddressSetting()));
    if (!engine.sceneManager().LoadScene(kBootScene))
        gh::Log::Error("StartGearhaven: the boot scene \"" + std::string(kBootScene) +
                       "\" could not be loaded");
}
