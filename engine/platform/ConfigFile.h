#pragma once
// The player's configuration file, "gearhaven.conf" in the data folder: one `key = value` a
// line, `#` starts a comment line, blanks around keys and values are trimmed, a later line wins.
// A setting is read from its environment variable first, then from this file, then its default.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gh {

class ConfigFile {
public:
    static constexpr std::string_view kFileName = "gearhaven.conf";

    static std::filesystem::path DefaultPath();                 // <data folder>/gearhaven.conf
    static ConfigFile Load(const std::filesystem::path& file);  // a missing file reads as empty
    static ConfigFile Parse(std::string_view text, std::string_view source = "config");

    std::optional<std::string> Get(std::string_view key) const;

    // The environment variable when set and not empty, else `key` in the default file, else
    // `fallback`. Values are never logged.
    static std::string Setting(std::string_view environmentVariable, std::string_view key,
                               std::string_view fallback);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace gh
