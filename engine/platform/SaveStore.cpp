#include "engine/platform/SaveStore.h"

#include <openssl/evp.h>

#include <cstdio>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDir.h"

namespace gh {
namespace {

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
    std::optional<Document> document = Read(name);
    return document && document->entries.contains(std::string(key));
}

std::vector<std::string> SaveStore::Keys(std::string_view name) {
    std::vector<std::string> keys;
    if (std::optional<Document> document = Read(name)) {
        for (const auto& [key, entry] : document->entries.items()) keys.push_back(key);
    }
    return keys;
}

std::optional<Json> SaveStore::LoadValue(std::string_view name, std::string_view key, std::string_view type) {
    std::optional<Document> document = Read(name);
    if (!document) return std::nullopt;
    auto it = document->entries.find(std::string(key));
    if (it == document->entries.end()) return std::nullopt;
    const std::string stored = (*it)["type"].get<std::string>();
    if (stored != type)
        throw SaveTypeMismatch(std::string(name), std::string(key), stored, std::string(type));
    return std::move((*it)["value"]);
}

void SaveStore::SaveValue(std::string_view name, std::string_view key, std::string_view type, Json value) {
    std::optional<Document> existing = Read(name);
    const bool existed = existing.has_value();
    Document document = existed ? std::move(*existing)
                                : Document{SaveFileCodec::NewHeader(settings_.iterations), Json::object()};
    Json entry = Json::object();
    entry["type"] = std::string(type);
    entry["value"] = std::move(value);
    document.entries[std::string(key)] = std::move(entry);
    Write(name, document, existed);
}

bool SaveStore::DeleteKey(std::string_view name, std::string_view key) {
    std::optional<Document> document = Read(name);
    if (!document || !document->entries.contains(std::string(key))) return false;
    document->entries.erase(std::string(key));
    Write(name, *document, true);
    return true;
}

bool SaveStore::DeleteFile(std::string_view name) {
    std::error_code ec;
    bool removed = std::filesystem::remove(FilePath(name), ec);
    if (ec) throw SaveIoError("cannot delete " + FilePath(name).string() + ": " + ec.message());
    return removed;
}

bool SaveStore::CopyFile(std::string_view from, std::string_view to) {
    AtomicFile::ReadResult source = AtomicFile::Read(FilePath(from));
    if (source.status == AtomicFile::ReadStatus::Missing) return false;
    if (source.status == AtomicFile::ReadStatus::Failed) throw SaveIoError(source.error);
    EnsureFolder();
    std::string error;
    AtomicFile::WriteOptions options;
    options.beforeReplace = settings_.beforeReplace;
    if (AtomicFile::Write(FilePath(to), source.bytes, options, &error) == AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
    return true;
}

bool SaveStore::CreateBackup(std::string_view name) {
    const std::filesystem::path path = FilePath(name);
    AtomicFile::ReadResult current = AtomicFile::Read(path);
    if (current.status == AtomicFile::ReadStatus::Missing) return false;
    if (current.status == AtomicFile::ReadStatus::Failed) throw SaveIoError(current.error);
    Decode(path, current.bytes);  // a damaged file never replaces the backup
    std::string error;
    AtomicFile::WriteOptions options;
    options.beforeReplace = settings_.beforeReplace;
    if (AtomicFile::Write(BackupPath(name), current.bytes, options, &error) ==
        AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
    return true;
}

bool SaveStore::RestoreBackup(std::string_view name) {
    const std::filesystem::path backupPath = BackupPath(name);
    AtomicFile::ReadResult backup = AtomicFile::Read(backupPath);
    if (backup.status == AtomicFile::ReadStatus::Missing) return false;
    if (backup.status == AtomicFile::ReadStatus::Failed) throw SaveIoError(backup.error);
    Decode(backupPath, backup.bytes);  // a damaged backup is not restored

    // A damaged current file is kept aside before the backup replaces it.
    const std::filesystem::path path = FilePath(name);
    AtomicFile::ReadResult current = AtomicFile::Read(path);
    if (current.status == AtomicFile::ReadStatus::Ok) {
        try {
            Decode(path, current.bytes);
        } catch (const SaveFileDamaged&) {
        }
    }
    std::string error;
    AtomicFile::WriteOptions options;
    options.beforeReplace = settings_.beforeReplace;
    if (AtomicFile::Write(path, backup.bytes, options, &error) == AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
    return true;
}

std::optional<SaveStore::Document> SaveStore::Read(std::string_view name) {
    const std::filesystem::path path = FilePath(name);
    AtomicFile::ReadResult file = AtomicFile::Read(path);
    if (file.status == AtomicFile::ReadStatus::Missing) return std::nullopt;
    if (file.status == AtomicFile::ReadStatus::Failed) throw SaveIoError(file.error);
    return Decode(path, file.bytes);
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

void SaveStore::Write(std::string_view name, const Document& document, bool keepPrevious) {
    EnsureFolder();
    std::string bytes;
    try {
        bytes = SaveFileCodec::Encode(DumpJson(document.entries), document.header, KeyFor(document.header));
    } catch (const std::runtime_error& e) {
        throw SaveIoError(e.what());
    }
    AtomicFile::WriteOptions options;
    if (keepPrevious) options.keepPreviousAs = BackupPath(name);
    options.beforeReplace = settings_.beforeReplace;
    std::string error;
    if (AtomicFile::Write(FilePath(name), bytes, options, &error) == AtomicFile::WriteResult::Failed) {
        throw SaveIoError(error);
    }
}

const SaveFileCodec::Key& SaveStore::KeyFor(const SaveFileCodec::Header& header) {
    for (const auto& [known, key] : keys_) {
        if (known == header) return key;
    }
    keys_.emplace_back(header, SaveFileCodec::DeriveKey(settings_.password, header));
    return keys_.back().second;
}

void SaveStore::Damaged(const std::filesystem::path& path, const std::string& bytes,
                        SaveFileDamaged::Reason reason, std::string_view detail) {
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
