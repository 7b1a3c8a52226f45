#include "engine/platform/ConfigFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataDir.h"

namespace gh {
namespace {

std::string_view Trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path ConfigFile::DefaultPath() {
    return DataDir::Path() / kFileName;
}

ConfigFile ConfigFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ConfigFile ConfigFile::Parse(std::string_view text, std::string_view source) {
    ConfigFile config;
    int lineNumber = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        auto eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, eq));
        if (key.empty()) {
            // The line itself is not logged: it may hold a secret.
            Log::Warning(std::string(source) + ": line " + std::to_string(lineNumber) +
                         " is not 'key = value'");
            continue;
        }
        config.values_.insert_or_assign(std::string(key), std::string(Trim(line.substr(eq + 1))));
    }
    return config;
}

std::optional<std::string> ConfigFile::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string ConfigFile::Setting(std::string_view environmentVariable, std::string_view key,
                                std::string_view fallback) {
    if (const char* value = std::getenv(std::string(environmentVariable).c_str()); value && *value)
        return value;
    if (auto value = Load(DefaultPath()).Get(key)) return *value;
    return std::string(fallback);
}

}  // namespace gh
