#pragma once
// The game's save layer over the engine's encrypted save store: values by text key in a named
// file, one record file ("ghvn") holding the player's progress. Reading a record that is not
// there yet stores its new-game value first. Store failures (a key holding another type, a
// damaged file, a disk that cannot be written) are raised by the store and reach the caller
// as gh::SaveTypeMismatch, gh::SaveFileDamaged and gh::SaveIoError.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SaveStore.h"
#include "src/framework/OxSingleton.h"

namespace Oxbow {

class OxSave : public OxSingleton<OxSave> {
public:
    // Store settings: the data folder and the password setting, made on first read.
    const gh::SaveSettings& Settings();
    const std::string& RecordPath() const { return recordPath; }

    // Opens the record file `path`, creating it with "FileName" = path when it does not exist.
    void InitRecord(const std::string& path);

    // The value under `key` in the record file; a missing key first stores T's new value.
    template <class T>
    T LoadRecord(const std::string& key) {
        if (!RecordOpen("LoadRecord")) return gh::RecordAccess::Make<T>();
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (std::optional<T> stored = Store().Load<T>(recordPath, key)) return std::move(*stored);
            if (attempt == 0) SaveRecord(key, gh::RecordAccess::Make<T>());
        }
        // The write went nowhere: play on with a new value rather than ask again forever.
        gh::Log::Error("OxSave.LoadRecord: \"" + key + "\" could not be stored in " + recordPath +
                       "; using a new value");
        return gh::RecordAccess::Make<T>();
    }

    template <class T>
    void SaveRecord(const std::string& key, const T& value) {
        if (!RecordOpen("SaveRecord")) return;
        Store().Save(recordPath, key, value);
    }

    // The value under `key` in `path` ("Normal" when none is given); a missing key gives T's
    // new value without storing it.
    template <class T>
    T Load(const std::string& key) {
        return Load<T>(key, normalPath);
    }
    template <class T>
    T Load(const std::string& key, const std::string& path) {
        if (std::optional<T> stored = Store().Load<T>(path, key)) return std::move(*stored);
        return gh::RecordAccess::Make<T>();
    }

    template <class T>
    void Save(const std::string& key, const T& value) {
        Save(key, value, normalPath);
    }
    template <class T>
    void Save(const std::string& key, const T& value, const std::string& path) {
        Store().Save(path, key, value);
    }

    void DeleteKey(const std::string& key) { DeleteKey(key, normalPath); }
    void DeleteKey(const std::string& key, const std::string& path);
    void DeleteRecordKey(const std::string& key);
    void DeletRecord(const std::string& path);
    void CopyRecord(const std::string& oldPath, const std::string& newPath);
    void CopyRecordModule(const std::string& oldPath, const std::string& newPath);
    void CreateRecordBackup();
    void RestoreRecordBackup();

    // Points the layer at other store settings (tests; the app before anything is loaded).
    // The record file must be opened again.
    void UseSettings(gh::SaveSettings settings);

private:
    friend class OxSingleton<OxSave>;
    OxSave() = default;

    gh::SaveStore& Store();
    bool RecordOpen(const char* operation) const;

    std::optional<gh::SaveSettings> settings;
    std::unique_ptr<gh::SaveStore> store;
    const std::string normalPath = "Normal";
    std::string recordPath;
};

}  // namespace Oxbow
