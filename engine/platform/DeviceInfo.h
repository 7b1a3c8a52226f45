#pragma once
// What the game tells the report server about the machine it runs on: the model, the
// operating system, an id that stays the same for this installation, and the app's version.
// The install id is private to the player's data folder and is never logged.

#include <filesystem>
#include <string>
#include <string_view>

namespace gh {

class DeviceInfo {
public:
    static constexpr std::string_view kInstallIdFile = "install-id";

    static std::string Model();            // maker and product from the firmware tables, else "Linux <cpu>"
    static std::string OperatingSystem();  // "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64"
    // 32 lower-case hex digits, made at first use and kept in "install-id" in the data folder.
    static std::string UniqueId();
    static std::string UniqueId(const std::filesystem::path& dataFolder);
    static std::string AppVersion();  // "1.0.0"
};

}  // namespace gh
