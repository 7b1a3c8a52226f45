#pragma once
// Where the save store keeps its files and how it enciphers them. The password is a setting:
// the environment variable GEARHAVEN_SAVE_PASSWORD, else `save_password` in the configuration
// file (ConfigFile), else kDefaultSavePassword. It is never logged.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace gh {

inline constexpr std::string_view kSavePasswordVariable = "GEARHAVEN_SAVE_PASSWORD";
inline constexpr std::string_view kSavePasswordKey = "save_password";
// The one place the default password is written down. Changing it makes saves written with the
// old one unreadable (they then read as damaged).
inline constexpr std::string_view kDefaultSavePassword = "gearhaven-save-v1";

struct SaveSettings {
    static constexpr std::uint32_t kDefaultIterations = 100'000;

    std::filesystem::path folder;                   // the save files live here
    std::string password;                           // never logged
    std::uint32_t iterations = kDefaultIterations;  // PBKDF2 rounds for files this store creates
    // Test hook of every file write: see AtomicFile::WriteOptions::beforeReplace.
    std::function<bool()> beforeReplace;

    // The data folder and the password setting as they are now.
    static SaveSettings FromSettings();
};

// The password setting on its own (environment, then configuration file, then default).
std::string SavePasswordSetting();

}  // namespace gh
