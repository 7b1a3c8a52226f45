#include "engine/platform/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace gh {
namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataDir::Default() {
    // XDG asks for an absolute path; a relative value is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "gearhaven";
    }
    return HomeFolder() / ".local" / "share" / "gearhaven";
}

std::filesystem::path DataDir::Path() {
    {
        std::lock_guard lock(Mutex());
        if (Override()) return *Override();
    }
    return Default();
}

void DataDir::Set(std::filesystem::path folder) {
    std::lock_guard lock(Mutex());
    Override() = std::move(folder);
}

void DataDir::Reset() {
    std::lock_guard lock(Mutex());
    Override().reset();
}

bool DataDir::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Error("Cannot create the data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace gh
