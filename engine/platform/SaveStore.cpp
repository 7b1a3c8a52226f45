#include "engine/platform/SaveStore.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"

namespace gh {
namespace {

// Derived keys shared by every store in the process: the frame thread's store and the save
// writer's read and write the same file, and PBKDF2 is slow on purpose, so it runs once per
// password, salt and round count rather than once per store. A handful are kept.
SaveFileCodec::Key SharedKey(const std::string& password, const SaveFileCodec::Header& header) {
    struct Entry {
        std::string password;
        SaveFileCodec::Header header;
        SaveFileCodec::Key key;
    };
    constexpr std::size_t kKept = 8;
    static std::mutex mutex;
    static std::deque<Entry> entries;
    {
        std::lock_guard lock(mutex);
        for (const Entry& e : entries)
            if (e.header == header && e.password == password) return e.key;
    }
    SaveFileCodec::Key key = SaveFileCodec::DeriveKey(password, header);  // not under the lock
    std::lock_guard lock(mutex);
    entries.push_back({password, header, key});
    if (entries.size() > kKept) entries.pop_front();
    return key;
}

std::string_view ReasonText(SaveFileDamaged::Reason reason) {
    switch (reason) {
        case SaveFileDamaged::Reason::Truncated:
            return "truncated";
        case SaveFileDamaged::Reason::NotASaveFile:
            return "not a save file";
        case SaveFileDamaged::Reason::UnsupportedVersion:
            return "unknown format version";
        case SaveFileDamaged::Reason::BadTag:
            return "fails its check (damaged, or written with another password)";
        case SaveFileDamaged::Reason::BadDocument:
            return "its contents are not a valid document";
    }
    return "damaged";
}

SaveFileDamaged::Reason ReasonOf(SaveFileCodec::Status status) {
    switch (status) {
        case SaveFileCodec::Status::Truncated:
            return SaveFileDamaged::Reason::Truncated;
        case SaveFileCodec::Status::UnsupportedVersion:
            return SaveFileDamaged::Reason::UnsupportedVersion;
        case SaveFileCodec::Status::BadTag:
            return SaveFileDamaged::Reason::BadTag;
        default:
            return SaveFileDamaged::Reason::NotASaveFile;
    }
}

// Short content hash, so the same damaged content is kept once.
std::string ShortHash(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < 6 && i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

void CheckName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        throw SaveStoreError("not a save file name: \"" + std::string(name) + "\"");
    }
}

bool ValidEntries(const Json& entries) {
    if (!entries.is_object()) return false;
    for (const auto& [key, entry] : entries.items()) {
        if (!entry.is_object() || !entry.contains("value")) return false;
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) return false;
    }
    return true;
}

}  // namespace

SaveTypeMismatch::SaveTypeMismatch(std::string file, std::string key, std::string storedType,
                                   std::string requestedType)
    : SaveStoreError("save key \"" + key + "\" in " + file + " holds a " + storedType + ", not a " +
                     requestedType),
      file_(std::move(file)),
      key_(std::move(key)),
      storedType_(std::move(storedType)),
      requestedType_(std::move(requestedType)) {}

SaveFileDamaged::SaveFileDamaged(std::filesystem::path file, Reason reason, std::filesystem::path keptCopy)
    : SaveStoreError("save file " + file.string() + " is damaged: " + std::string(ReasonText(reason))),
      file_(std::move(file)),
      reason_(reason),
      keptCopy_(std::move(keptCopy)) {}

SaveStore::SaveStore(SaveSettings settings) : settings_(std::move(settings)) {}

std::filesystem::path SaveStore::FilePath(std::string_view name) const {
    CheckName(name);
    return settings_.folder / (std::string(name) + std::string(kExtension));
}

std::filesystem::path SaveStore::BackupPath(std::string_view name) const {
    std::filesystem::path path = FilePath(name);
    path += ".bak";
    return path;
}

bool SaveStore::FileExists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(name), ec);
}

bool SaveStore::KeyExists(std::string_view name, std::string_view key) {
    const Document* document = Read(name);
    return document && document->entries.contains(std::string(key));
}

std::vector<std::string> SaveStore::Keys(std::string_view name) {
    std::vector<std::string> keys;
    if (const Document* document = Read(name)) {
        for (const auto& [key, entry] : document->entries.items()) keys.push_back(key);
    }
    return keys;
}

std::optional<Json> SaveStore::LoadValue(std::string_view name, std::string_view key, std::string_view type) {
    const Document* document = Read(name);
    if (!document) return std::nullopt;
    auto it = document->entries.find(std::string(key));
    if (it == document->entries.end()) return std::nullopt;
    const std::string stored = (*it)["type"].get<std::string>();
    if (stored != type)
        throw SaveTypeMismatch(std::string(name), std::string(key), stored, std::string(type));
    return (*it)["value"];  // the store keeps its document
}

void SaveStore::SaveValue(std::string_view name, std::string_view key, std::string_view type, Json value) {
    Document* existing = Read(name);
    const bool existed = existing != nullptr;
    Document document = existed ? std::move(*existing)
                                : Document{SaveFileCodec::NewHeader(settings_.iterations), Json::object()};
    Json entry = Json::object();
    entry["type"] = std::string(type);
    entry["value"] = std::move(value);
    document.entries[std::string(key)] = std::move(entry);
    Write(name, std::move(document), existed);
}

bool SaveStore::DeleteKey(std::string_view name, std::string_view key) {
    Document* cached = Read(name);
    if (!cached || !cached->entries.contains(std::string(key))) return false;
    Document document = std::move(*cached);
    document.entries.erase(std::string(key));
    Write(name, std::move(document), true);
    return true;
}

bool SaveStore::DeleteFile(std::string_view name) {
    Forget(name);
    std::error_code ec;
    bool removed = std::filesystem::remove(FilePath(name), ec);
    if (ec) throw SaveIoError("cannot delete " + FilePath(name).string() + ": " + ec.message());
    return removed;
}

bool SaveStore::CopyFile(std::string_view from, std::string_view to) {
    std::optional<std::string> source = ReadBytes(FilePath(from));
    if (!source) return false;
    Forget(to);
    EnsureFolder();
    std::string error;
    AtomicFile::WriteOptions options;
    options.beforeReplace = settings_.beforeReplace;
    if (AtomicFile::Write(FilePath(to), *source, options, &error) == AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
    return true;
}

bool SaveStore::CreateBackup(std::string_view name) {
    const std::filesystem::path path = FilePath(name);
    std::optional<std::string> current = ReadBytes(path);
    if (!current) return false;
    Decode(path, *current);  // a damaged file never replaces the backup
    std::string error;
    AtomicFile::WriteOptions options;
    options.beforeReplace = settings_.beforeReplace;
    if (AtomicFile::Write(BackupPath(name), *current, options, &error) ==
        AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
    return true;
}

bool SaveStore::RestoreBackup(std::string_view name) {
    const std::filesystem::path backupPath = BackupPath(name);
    std::optional<std::string> backup = ReadBytes(backupPath);
    if (!backup) return false;
    Decode(backupPath, *backup);  // a damaged backup is not restored

    // A damaged current file is kept aside before the backup replaces it.
    const std::filesystem::path path = FilePath(name);
    Forget(name);
    try {
        if (std::optional<std::string> current = ReadBytes(path)) Decode(path, *current);
    } catch (const SaveFileDamaged&) {
    }
    std::string error;
    AtomicFile::WriteOptions options;
    options.beforeReplace = settings_.beforeReplace;
    if (AtomicFile::Write(path, *backup, options, &error) == AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
    return true;
}

std::optional<std::string> SaveStore::ReadBytes(const std::filesystem::path& path) {
    AtomicFile::ReadResult file = AtomicFile::Read(path, kMaxFileBytes);
    switch (file.status) {
        case AtomicFile::ReadStatus::Ok:
            return std::move(file.bytes);
        case AtomicFile::ReadStatus::Missing:
            return std::nullopt;
        case AtomicFile::ReadStatus::Failed:
            throw SaveIoError(file.error);
        case AtomicFile::ReadStatus::NotRegular:
            Log::Error("Save file " + path.string() + " is not a regular file; it is not read");
            throw SaveFileDamaged(path, SaveFileDamaged::Reason::NotASaveFile, {});
        case AtomicFile::ReadStatus::TooLarge:
            Damaged(path, file.bytes, SaveFileDamaged::Reason::NotASaveFile,
                    "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    }
    throw SaveIoError(file.error);
}

SaveStore::Document* SaveStore::Read(std::string_view name) {
    const std::filesystem::path path = FilePath(name);
    auto cached = std::find_if(cache_.begin(), cache_.end(), [&](const auto& c) { return c.first == name; });
    std::optional<std::string> bytes;
    try {
        bytes = ReadBytes(path);
    } catch (...) {
        Forget(name);
        throw;
    }
    if (!bytes) {
        Forget(name);
        return nullptr;
    }
    // The same bytes as last time: the document in memory is the file's.
    if (cached != cache_.end() && cached->second.bytes == *bytes) return &cached->second.document;
    Forget(name);
    Document document = Decode(path, *bytes);
    cache_.emplace_back(std::string(name), Cached{std::move(*bytes), std::move(document)});
    return &cache_.back().second.document;
}

void SaveStore::Forget(std::string_view name) {
    std::erase_if(cache_, [&](const auto& c) { return c.first == name; });
}

SaveStore::Document SaveStore::Decode(const std::filesystem::path& path, const std::string& bytes) {
    Document document;
    SaveFileCodec::Status status = SaveFileCodec::ReadHeader(bytes, document.header);
    std::string text;
    if (status == SaveFileCodec::Status::Ok)
        status = SaveFileCodec::Decode(bytes, KeyFor(document.header), text);
    if (status != SaveFileCodec::Status::Ok)
        Damaged(path, bytes, ReasonOf(status), SaveFileCodec::StatusText(status));
    std::optional<Json> entries = ParseJson(text);
    if (!entries || !ValidEntries(*entries)) {
        Damaged(path, bytes, SaveFileDamaged::Reason::BadDocument,
                entries ? "unexpected layout" : "not JSON");
    }
    document.entries = std::move(*entries);
    return document;
}

void SaveStore::Write(std::string_view name, Document&& kept, bool keepPrevious) {
    // Kept in memory only when the write went through; else the file is read again next time.
    Forget(name);
    EnsureFolder();
    std::string bytes;
    try {
        bytes = SaveFileCodec::Encode(DumpJson(kept.entries), kept.header, KeyFor(kept.header));
    } catch (const std::runtime_error& e) {
        throw SaveIoError(e.what());
    }
    AtomicFile::WriteOptions options;
    if (keepPrevious) options.keepPreviousAs = BackupPath(name);
    options.beforeReplace = settings_.beforeReplace;
    std::string error;
    AtomicFile::WriteResult result = AtomicFile::Write(FilePath(name), bytes, options, &error);
    if (result == AtomicFile::WriteResult::Failed) throw SaveIoError(error);
    if (result == AtomicFile::WriteResult::Written)
        cache_.emplace_back(std::string(name), Cached{std::move(bytes), std::move(kept)});
}

const SaveFileCodec::Key& SaveStore::KeyFor(const SaveFileCodec::Header& header) {
    for (const auto& [known, key] : keys_) {
        if (known == header) return key;
    }
    keys_.emplace_back(header, SharedKey(settings_.password, header));
    return keys_.back().second;
}

void SaveStore::Damaged(const std::filesystem::path& path, const std::string& bytes,
                        SaveFileDamaged::Reason reason, std::string_view detail) {
    // `bytes` is at most kMaxFileBytes: ReadBytes reads no further.
    std::filesystem::path copy = path;
    copy += ".damaged-" + ShortHash(bytes);
    std::error_code ec;
    if (!std::filesystem::exists(copy, ec)) {
        std::string error;
        if (AtomicFile::Write(copy, bytes, {}, &error) != AtomicFile::WriteResult::Written) {
            Log::Error("Save file " + path.string() + " is damaged (" + std::string(detail) +
                       ") and could not be copied aside: " + error);
            throw SaveFileDamaged(path, reason, {});
        }
    }
    Log::Error("Save file " + path.string() + " is damaged (" + std::string(detail) +
               "); a copy is kept as " + copy.filename().string());
    throw SaveFileDamaged(path, reason, copy);
}

void SaveStore::EnsureFolder() {
    if (!DataDir::Ensure(settings_.folder)) throw SaveIoError("cannot create " + settings_.folder.string());
}

}  // namespace gh
