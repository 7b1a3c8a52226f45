#include "src/services/GameServices.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/ConfigFile.h"
#include "engine/platform/DesktopNativeBridge.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/WebClient.h"
#include "src/data/ConfigManager.h"
#include "src/services/NativeBridgeManager.h"

namespace {

std::string Trimmed(std::string_view s) {
    const char* blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return std::string(s.substr(first, last - first + 1));
}

void LogResultCode(const std::string& code) {
    gh::Log::Info("NativeToGame " + gh::Log::Outside(code));
}

gh::DesktopAdMode DesktopAdModeSetting() {
    std::string text = Trimmed(
        gh::ConfigFile::Setting(GameServices::kDesktopAdsVariable, GameServices::kDesktopAdsKey, "Reward"));
    if (auto mode = gh::EnumInfo<gh::DesktopAdMode>::Parse(text)) return *mode;
    gh::Log::Warning("GameServices: unknown desktop video setting '" + text + "', videos reward");
    return gh::DesktopAdMode::Reward;
}

}  // namespace

GameServices::DeviceTexts GameServices::DeviceTexts::FromDeviceInfo() {
    return {gh::DeviceInfo::Model(), gh::DeviceInfo::OperatingSystem(), gh::DeviceInfo::UniqueId(),
            gh::DeviceInfo::AppVersion()};
}

GameServices::Parts GameServices::Parts::ForDesktop(std::string serverAddress) {
    Parts parts;
    gh::WebClientSettings web;
    web.serverAddress = std::move(serverAddress);
    parts.web = std::make_unique<gh::WebClient>(std::move(web));
    gh::DesktopNativeBridgeSettings bridge;
    bridge.adMode = DesktopAdModeSetting();
    parts.bridge = std::make_unique<gh::DesktopNativeBridge>(std::move(bridge));
    parts.device = DeviceTexts::FromDeviceInfo();
    return parts;
}

std::string GameServices::ServerAddressSetting(std::optional<std::string_view> commandLine) {
    std::string address = commandLine ? Trimmed(*commandLine)
                                      : Trimmed(gh::ConfigFile::Setting(kServerVariable, kServerKey, ""));
    // The address itself is not logged: it may carry a user name or password.
    if (!address.empty() && !address.starts_with("https://"))
        gh::Log::Warning("GameServices: the server address is not https, reports travel unencrypted");
    return address;
}

GameServices& GameServices::Install(gh::Engine& engine, Parts parts) {
    if (auto* existing = engine.FindModule<GameServices>()) {
        gh::Log::Error("GameServices: already installed on this engine, the new parts are dropped");
        return *existing;
    }
    return engine.AddModule(std::unique_ptr<GameServices>(new GameServices(engine, std::move(parts))));
}

GameServices* GameServices::Current() {
    gh::Engine* engine = gh::Engine::CurrentOrNull();
    return engine ? engine->FindModule<GameServices>() : nullptr;
}

GameServices::GameServices(gh::Engine& engine, Parts parts)
    : engine_(engine),
      web_(std::move(parts.web)),
      bridge_(std::move(parts.bridge)),
      prefs_(std::move(parts.prefs)),
      device_(std::move(parts.device)),
      resultEntry_(&LogResultCode) {
    if (!web_) web_ = std::make_unique<gh::WebClient>();
    if (!bridge_) bridge_ = std::make_unique<gh::DesktopNativeBridge>();
    bridge_->SetResultHandler([this](const std::string& code) { resultEntry_(code); });
    hook_ = engine_.AddStageHook(gh::FrameStage::Deliveries, [this] { Pump(); });
    ConfigManager::SetBridgeProviders(&NativeBridgeManager::GetPackageNameForWVP,
                                      &NativeBridgeManager::GetPositionID);
}

GameServices::~GameServices() {
    engine_.RemoveStageHook(hook_);
    bridge_->SetResultHandler({});
    ConfigManager::SetBridgeProviders({}, {});
}

void GameServices::SetResultEntry(ResultEntry entry) {
    resultEntry_ = entry ? std::move(entry) : ResultEntry(&LogResultCode);
}

void GameServices::Pump() {
    web_->Pump();
    bridge_->Pump(engine_.timeState().unscaledDeltaTime);
}
