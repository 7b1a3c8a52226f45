#include "src/framework/OxSave.h"

namespace Oxbow {

const gh::SaveSettings& OxSave::Settings() {
    if (!settings) settings = gh::SaveSettings::FromSettings();
    return *settings;
}

gh::SaveStore& OxSave::Store() {
    if (!store) store = std::make_unique<gh::SaveStore>(Settings());
    return *store;
}

void OxSave::UseSettings(gh::SaveSettings newSettings) {
    settings = std::move(newSettings);
    store.reset();
    recordPath.clear();
}

bool OxSave::RecordOpen(const char* operation) const {
    if (!recordPath.empty()) return true;
    gh::Log::Error(std::string("OxSave.") + operation + ": no record file is open");
    return false;
}

void OxSave::InitRecord(const std::string& path) {
    if (!Store().FileExists(path)) Store().Save<std::string>(path, "FileName", path);
    recordPath = path;
}

void OxSave::DeleteKey(const std::string& key, const std::string& path) {
    Store().DeleteKey(path, key);
}

void OxSave::DeleteRecordKey(const std::string& key) {
    if (!RecordOpen("DeleteRecordKey")) return;
    Store().DeleteKey(recordPath, key);
}

void OxSave::DeletRecord(const std::string& path) {
    Store().DeleteFile(path);
}

void OxSave::CopyRecord(const std::string& oldPath, const std::string& newPath) {
    Store().CopyFile(oldPath, newPath);
}

void OxSave::CopyRecordModule(const std::string& oldPath, const std::string& newPath) {
    CopyRecord(oldPath, newPath);
}

void OxSave::CreateRecordBackup() {
    if (!RecordOpen("CreateRecordBackup")) return;
    Store().CreateBackup(recordPath);
}

void OxSave::RestoreRecordBackup() {
    if (!RecordOpen("RestoreRecordBackup")) return;
    if (Store().RestoreBackup(recordPath))
        gh::Log::Info("Backup restored.");
    else
        gh::Log::Warning("Backup could not be restored as no backup exists.");
}

}  // namespace Oxbow
