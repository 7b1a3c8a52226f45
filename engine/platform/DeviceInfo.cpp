#include "engine/platform/DeviceInfo.h"

#include <openssl/rand.h>
#include <sys/utsname.h>

#include <fstream>
#include <map>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"

namespace gh {
namespace {

std::string Trim(std::string s) {
    const char* blanks = " \t\r\n";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

// PRETTY_NAME of /etc/os-release, without its quotes.
std::string DistributionName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = Trim(line.substr(12));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

bool IsInstallId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string NewInstallId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}

}  // namespace

std::string DeviceInfo::Model() {
    std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    std::string model = Trim(vendor + " " + product);
    if (!model.empty()) return model;
    utsname names{};
    if (uname(&names) == 0) return std::string("Linux ") + names.machine;
    return "Linux";
}

std::string DeviceInfo::OperatingSystem() {
    std::string text = DistributionName();
    utsname names{};
    if (uname(&names) == 0) {
        std::string kernel = std::string(names.sysname) + " " + names.release;
        text = text.empty() ? kernel : text + ", " + kernel;
    }
    return text.empty() ? "Linux" : text;
}

std::string DeviceInfo::UniqueId() {
    return UniqueId(DataDir::Path());
}

std::string DeviceInfo::UniqueId(const std::filesystem::path& dataFolder) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::string> known;  // also covers a folder we cannot write
    std::lock_guard lock(mutex);
    if (auto it = known.find(dataFolder); it != known.end()) return it->second;

    const std::filesystem::path file = dataFolder / kInstallIdFile;
    AtomicFile::ReadResult stored = AtomicFile::Read(file, 4096);  // an id is a few dozen bytes
    std::string id = stored.status == AtomicFile::ReadStatus::Ok ? Trim(stored.bytes) : std::string();
    if (!IsInstallId(id)) {
        if (stored.status == AtomicFile::ReadStatus::Ok)
            Log::Warning("The install id file is not valid; a new id is made");
        id = NewInstallId();
        std::string error;
        if (!DataDir::Ensure(dataFolder) ||
            AtomicFile::Write(file, id + "\n", {}, &error) != AtomicFile::WriteResult::Written) {
            Log::Warning("The install id could not be stored: " + error);
        }
    }
    known.emplace(dataFolder, id);
    return id;
}

std::string DeviceInfo::AppVersion() {
    return GH_APP_VERSION;
}

}  // namespace gh
