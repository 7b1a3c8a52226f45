#pragma once
// The encrypted key-value save store: typed values by text key, every key of one name in one
// file, "<folder>/<name>.sav", enciphered as SaveFileCodec.h describes. The document inside is
// a JSON object with one member per key, in the order the keys were first stored:
//
//     { "FileName": { "type": "string",          "value": "ghvn" },
//       "qorv123":  { "type": "SaveSceneDomain", "value": { ...the record... } } }
//
// "type" is the JsonTypeName of the stored value; loading a key as another type raises
// SaveTypeMismatch. Files beside "<name>.sav":
//
//     <name>.sav.tmp             the next content while it is written (AtomicFile)
//     <name>.sav.bak             the backup: the previous good file, kept at every write and
//                                by CreateBackup; RestoreBackup copies it back
//     <name>.sav.damaged-<hash>  a copy of a file found damaged, made before anything else
//                                (at most kMaxFileBytes of it)
//
// A damaged file (truncated, not a save file, failing its check, or holding a bad document)
// raises SaveFileDamaged from every operation that reads it and is never overwritten by a
// save: the caller restores the backup or deletes the file. So is anything that is not a
// regular file (a FIFO, a device, a link out of the folder), which is not read at all, and a
// file larger than kMaxFileBytes. Writes are whole-file and atomic. The store keeps the last
// document of each file it read or wrote and only compares the file's bytes with it before the
// next use, instead of deciphering and parsing it again. One store is used from one thread.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"
#include "engine/platform/RecordFields.h"
#include "engine/platform/SaveFileCodec.h"
#include "engine/platform/SaveSettings.h"

namespace gh {

class SaveStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key holds a value of another type than the one asked for.
class SaveTypeMismatch : public SaveStoreError {
public:
    SaveTypeMismatch(std::string file, std::string key, std::string storedType, std::string requestedType);
    const std::string& File() const { return file_; }
    const std::string& Key() const { return key_; }
    const std::string& StoredType() const { return storedType_; }
    const std::string& RequestedType() const { return requestedType_; }

private:
    std::string file_, key_, storedType_, requestedType_;
};

// The file cannot be read back; a copy of it was kept aside first.
class SaveFileDamaged : public SaveStoreError {
public:
    enum class Reason { Truncated, NotASaveFile, UnsupportedVersion, BadTag, BadDocument };
    SaveFileDamaged(std::filesystem::path file, Reason reason, std::filesystem::path keptCopy);
    const std::filesystem::path& File() const { return file_; }
    Reason Why() const { return reason_; }
    const std::filesystem::path& KeptCopy() const { return keptCopy_; }  // empty when the copy failed

private:
    std::filesystem::path file_;
    Reason reason_;
    std::filesystem::path keptCopy_;
};

// A file could not be read or written (no space, no rights...).
class SaveIoError : public SaveStoreError {
public:
    using SaveStoreError::SaveStoreError;
};

class SaveStore {
public:
    static constexpr std::string_view kExtension = ".sav";
    // Far beyond any real save (a late game on both maps is well under 1 MiB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    explicit SaveStore(SaveSettings settings);

    const SaveSettings& Settings() const { return settings_; }
    std::filesystem::path FilePath(std::string_view name) const;
    std::filesystem::path BackupPath(std::string_view name) const;

    bool FileExists(std::string_view name) const;
    bool KeyExists(std::string_view name, std::string_view key);
    std::vector<std::string> Keys(std::string_view name);

    // The value under `key`, empty when the file or the key is missing.
    template <class T>
    std::optional<T> Load(std::string_view name, std::string_view key,
                          JsonConvention convention = JsonConvention::Nulls()) {
        std::optional<Json> json = LoadValue(name, key, JsonTypeName<T>());
        if (!json) return std::nullopt;
        T value = RecordAccess::Make<T>();
        FromJson(*json, value, convention, std::string(name) + ":" + std::string(key));
        return value;
    }

    // Stores `value` under `key`, replacing what was there; creates the file when missing.
    template <class T>
    void Save(std::string_view name, std::string_view key, const T& value,
              JsonConvention convention = JsonConvention::Nulls()) {
        SaveValue(name, key, JsonTypeName<T>(), ToJson(value, convention));
    }

    // The same, untyped: the JSON of a value stored with type name `type`.
    std::optional<Json> LoadValue(std::string_view name, std::string_view key, std::string_view type);
    void SaveValue(std::string_view name, std::string_view key, std::string_view type, Json value);

    bool DeleteKey(std::string_view name, std::string_view key);  // false when it was not there
    bool DeleteFile(std::string_view name);                       // the backup stays
    bool CopyFile(std::string_view from, std::string_view to);    // false when `from` is missing
    bool CreateBackup(std::string_view name);                     // false when there is no file
    bool RestoreBackup(std::string_view name);                    // false when there is no backup

private:
    struct Document {
        SaveFileCodec::Header header;
        Json entries;
    };

    struct Cached {
        std::string bytes;  // the file as last read or written
        Document document;
    };

    // The file's document (kept in the cache), null when the file is missing.
    Document* Read(std::string_view name);
    Document Decode(const std::filesystem::path& path, const std::string& bytes);
    // Reads a file for the store: a missing file is null; refusals and failures raise.
    std::optional<std::string> ReadBytes(const std::filesystem::path& path);
    void Write(std::string_view name, Document&& document, bool keepPrevious);
    void Forget(std::string_view name);
    const SaveFileCodec::Key& KeyFor(const SaveFileCodec::Header& header);
    [[noreturn]] void Damaged(const std::filesystem::path& path, const std::string& bytes,
                              SaveFileDamaged::Reason reason, std::string_view detail);
    void EnsureFolder();

    SaveSettings settings_;
    std::vector<std::pair<SaveFileCodec::Header, SaveFileCodec::Key>> keys_;  // derived keys by salt
    std::vector<std::pair<std::string, Cached>> cache_;                      // by file name
};

}  // namespace gh
