#pragma once
// The engine-side services the game talks to: the web client of the report server, the phone
// bridge, the stored settings and the device's texts. One set per engine, owned by the engine
// and pumped in the deliveries step of every frame, so web replies and the phone's result
// codes reach the game on the main thread before the update hooks. The app installs the real
// parts (ForDesktop), tests install fakes.
//
//   GameServices::Install(engine, GameServices::Parts::ForDesktop(GameServices::ServerAddressSetting(cli)));

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/IWebClient.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Prefs.h"

class GameServices final : public gh::EngineModule {
public:
    // The server address setting: `--server URL` on the command line, else the environment
    // variable, else the key in the configuration file, else empty (nothing is sent anywhere).
    static constexpr std::string_view kServerVariable = "GEARHAVEN_SERVER";
    static constexpr std::string_view kServerKey = "server";
    // How the desktop stand-in plays videos: "Reward" (default), "Fail" or "NeverReady".
    static constexpr std::string_view kDesktopAdsVariable = "GEARHAVEN_DESKTOP_ADS";
    static constexpr std::string_view kDesktopAdsKey = "desktop_ads";

    // What the reports say about the machine. The unique id is never logged.
    struct DeviceTexts {
        std::string model;
        std::string operatingSystem;
        std::string uniqueId;
        std::string appVersion;

        static DeviceTexts FromDeviceInfo();
    };

    struct Parts {
        std::unique_ptr<gh::IWebClient> web;       // null: a client with no server address
        std::unique_ptr<gh::NativeBridge> bridge;  // null: the desktop stand-in
        std::shared_ptr<gh::Prefs> prefs;          // null: the player's stored settings
        DeviceTexts device;

        // The real web client at `serverAddress`, the desktop stand-in (its video setting read
        // from the settings), the player's stored settings and this machine's texts.
        static Parts ForDesktop(std::string serverAddress);
    };

    // `commandLine` is the value of `--server` when it was given.
    static std::string ServerAddressSetting(std::optional<std::string_view> commandLine = std::nullopt);

    // Gives the engine its services; a second install on one engine is refused (logged) and
    // returns the first.
    static GameServices& Install(gh::Engine& engine, Parts parts);
    // The services of the running engine; null when it has none.
    static GameServices* Current();

    ~GameServices() override;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    gh::IWebClient& Web() { return *web_; }
    gh::NativeBridge& Bridge() { return *bridge_; }
    gh::Prefs& Prefs() { return prefs_ ? *prefs_ : gh::Prefs::Default(); }
    const DeviceTexts& Device() const { return device_; }

    // Where the phone's video result codes go (the advertisement manager's NativeToGame).
    // Until one is set, codes are logged. An empty entry puts that back.
    using ResultEntry = std::function<void(const std::string& code)>;
    void SetResultEntry(ResultEntry entry);

private:
    GameServices(gh::Engine& engine, Parts parts);
    void Pump();

    gh::Engine& engine_;
    std::unique_ptr<gh::IWebClient> web_;
    std::unique_ptr<gh::NativeBridge> bridge_;
    std::shared_ptr<gh::Prefs> prefs_;
    DeviceTexts device_;
    ResultEntry resultEntry_;
    gh::StageHookId hook_ = 0;
};
