#include "engine/platform/Prefs.h"

#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Json.h"
#include "engine/platform/ShortHash.h"

namespace gh {

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Prefs Prefs::InMemory() {
    return Prefs();
}

Prefs& Prefs::Default() {
    static std::mutex mutex;
    static std::unique_ptr<Prefs> prefs;
    std::lock_guard lock(mutex);
    std::filesystem::path file = DataDir::Path() / kFileName;
    if (!prefs || prefs->file_ != file) prefs.reset(new Prefs(std::move(file)));
    return *prefs;
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(fallback);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return fallback;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* text = std::get_if<std::string>(&it->second); text && *text == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    Store();
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* number = std::get_if<std::int32_t>(&it->second); number && *number == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    Store();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Store();
}

void Prefs::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Store();
}

Prefs::Batch::~Batch() {
    if (--prefs_.batchDepth_ == 0 && prefs_.pending_) prefs_.Store();
}

void Prefs::Load() {
    AtomicFile::ReadResult file = AtomicFile::Read(file_, kMaxFileBytes);
    if (file.status == AtomicFile::ReadStatus::Missing) return;
    if (file.status == AtomicFile::ReadStatus::Failed || file.status == AtomicFile::ReadStatus::NotRegular) {
        Log::Warning("Stored settings not read: " + file.error);
        return;
    }
    std::optional<Json> json;
    if (file.status == AtomicFile::ReadStatus::Ok) json = ParseJson(file.bytes);
    if (!json || !json->is_object()) {
        // Kept aside (one copy per content, at most kMaxFileBytes of it) so that the next change
        // does not silently replace it.
        std::filesystem::path aside = file_;
        aside += ".damaged-" + ShortHash(file.bytes).substr(1);
        std::error_code ec;
        if (!std::filesystem::exists(aside, ec)) AtomicFile::Write(aside, file.bytes);
        Log::Warning("Stored settings " + file_.string() +
                     " are damaged; starting empty, a copy is kept as " + aside.filename().string());
        return;
    }
    for (const auto& [key, value] : json->items()) {
        const bool isInt =
            value.is_number_integer() &&
            (value.is_number_unsigned() ? std::in_range<std::int32_t>(value.get<std::uint64_t>())
                                        : std::in_range<std::int32_t>(value.get<std::int64_t>()));
        if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else if (isInt) {
            values_.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
        } else {
            Log::Warning("Stored setting \"" + key + "\" is neither text nor a 32-bit integer; ignored");
        }
    }
}

void Prefs::Store() const {
    if (file_.empty()) return;
    if (batchDepth_ > 0) {
        pending_ = true;
        return;
    }
    pending_ = false;
    Json json = Json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* text = std::get_if<std::string>(&value))
            json[key] = *text;
        else
            json[key] = std::get<std::int32_t>(value);
    }
    if (!DataDir::Ensure(file_.parent_path())) return;
    std::string error;
    if (AtomicFile::Write(file_, DumpJson(json, 1) + "\n", {}, &error) != AtomicFile::WriteResult::Written) {
        Log::Warning("Stored settings not written: " + error);
    }
}

}  // namespace gh
