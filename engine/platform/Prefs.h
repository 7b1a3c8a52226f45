#pragma once
// The player's stored settings: text and integer values by key, kept in "prefs.json" in the
// data folder, beside the saves. Every change is written at once, atomically. A key holds one
// kind of value: setting a text over an integer replaces it, and reading a key as the other
// kind gives the fallback. Values are never logged.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace gh {

class Prefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    explicit Prefs(std::filesystem::path file);  // reads the file now (missing: empty)
    static Prefs InMemory();                     // never touches a file (tests)
    // The settings of the current data folder; made again when the folder has changed, so a
    // reference is good until DataDir::Set is called.
    static Prefs& Default();

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

private:
    Prefs() = default;
    void Load();
    void Store() const;

    std::filesystem::path file_;  // empty: kept in memory only
    std::map<std::string, std::variant<std::string, std::int32_t>, std::less<>> values_;
};

}  // namespace gh
