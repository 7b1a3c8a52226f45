#include "src/boot/LoadK.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/SaveStore.h"
#include "src/boot/LoadManager.h"
#include "src/framework/OxSave.h"
#include "src/services/OxNetworkUtil.h"

namespace {

constexpr const char* kSaveLostNotice = "存档已损坏，已另存一份副本，游戏将从头开始";
constexpr const char* kSaveUnreadableNotice = "存档无法读取，游戏将从头开始";
constexpr const char* kBackupRestoredNotice = "存档已损坏，已恢复最近一次的备份";

std::string Key() {
    return std::string(LoadK::saveKey);
}
std::string File() {
    return std::string(LoadK::kRecordFile);
}

}  // namespace

void LoadK::Start() {
    const std::string notice = ReadSave();
    if (!LoadManager::Instance) {
        gh::Log::Error("LoadK: there is no loading screen; nothing is loaded");
        return;
    }
    if (!notice.empty()) LoadManager::Instance->ShowNotice(notice);
    LoadManager::Instance->LoadScene(scenesDomain.sceneNum, false);
}

std::string LoadK::ReadSave() {
    Oxbow::OxSave& save = Oxbow::OxSave::Instance();
    try {
        save.InitRecord(File());
        scenesDomain = save.LoadRecord<SaveSceneDomain>(Key());
        return {};
    } catch (const gh::SaveTypeMismatch& e) {
        if (e.StoredType() != gh::JsonTypeName<GameDataDomain>())
            return ReplaceUnreadable("the record is a " + e.StoredType());
    } catch (const gh::SaveFileDamaged& e) {
        return RecoverDamagedFile(e);
    } catch (const gh::SaveStoreError& e) {
        gh::Log::Error(std::string("LoadK: the save cannot be read (") + e.what() +
                       "); a new game on map 1 is played without touching the file");
        scenesDomain = SaveSceneDomain{};
        return kSaveUnreadableNotice;
    }

    // The key holds the older one-map form.
    try {
        WrapOldRecord(save.LoadRecord<GameDataDomain>(Key()));
        return {};
    } catch (const gh::SaveStoreError& e) {
        return ReplaceUnreadable(std::string("the one-map record cannot be read: ") + e.what());
    }
}

void LoadK::WrapOldRecord(GameDataDomain old) {
    const std::int32_t map = std::clamp<std::int32_t>(old.sceneNum, 1, 2);
    if (map != old.sceneNum)
        gh::Log::Warning("LoadK: the one-map record names map " + std::to_string(old.sceneNum) + "; map " +
                         std::to_string(map) + " is used");
    old.sceneNum = map;
    oldSaveData = old;

    scenesDomain = SaveSceneDomain{};
    scenesDomain.sceneDomainDict.insert_or_assign(map, std::move(old));
    scenesDomain.sceneNum = map;
    gh::Log::Info("LoadK: the one-map record of map " + std::to_string(map) +
                  " is kept as an all-maps record");
    try {
        Oxbow::OxSave::Instance().SaveRecord(Key(), scenesDomain);
    } catch (const gh::SaveStoreError& e) {
        gh::Log::Error(std::string("LoadK: the all-maps record could not be written back: ") + e.what());
    }
}

std::string LoadK::ReplaceUnreadable(const std::string& why) {
    Oxbow::OxSave& save = Oxbow::OxSave::Instance();
    const std::string copy = File() + "-unreadable-" + std::to_string(OxNetworkUtil::GetTimeStamp(true));
    scenesDomain = SaveSceneDomain{};
    try {
        save.CopyRecord(File(), copy);
        gh::Log::Error("LoadK: \"" + Key() + "\" cannot be read (" + why + "); the file is kept as \"" +
                       copy + "\" and a new game starts on map 1");
        save.SaveRecord(Key(), scenesDomain);
    } catch (const gh::SaveStoreError& e) {
        gh::Log::Error("LoadK: \"" + Key() + "\" cannot be read (" + why + ") nor replaced (" + e.what() +
                       "); a new game on map 1 is played without touching the file");
    }
    return kSaveLostNotice;
}

std::string LoadK::RecoverDamagedFile(const gh::SaveFileDamaged& damaged) {
    Oxbow::OxSave& save = Oxbow::OxSave::Instance();
    scenesDomain = SaveSceneDomain{};
    if (damaged.KeptCopy().empty()) {
        gh::Log::Error(std::string("LoadK: ") + damaged.what() +
                       " and no copy could be kept; a new game on map 1 is played without touching the file");
        return kSaveUnreadableNotice;
    }
    gh::Log::Error(std::string("LoadK: ") + damaged.what() + "; a copy is kept as " +
                   damaged.KeptCopy().string());

    // The backup is the last good save: it goes back in place and is read like the file.
    if (!backupTried_) {
        backupTried_ = true;
        try {
            save.RestoreRecordBackup();
            const std::string notice = ReadSave();
            return notice.empty() ? kBackupRestoredNotice : notice;
        } catch (const gh::SaveStoreError& e) {
            gh::Log::Error(std::string("LoadK: the backup cannot be used: ") + e.what());
        }
    }

    gh::Log::Error("LoadK: a new game starts on map 1");
    scenesDomain = SaveSceneDomain{};
    try {
        save.DeletRecord(File());
        save.InitRecord(File());
        scenesDomain = save.LoadRecord<SaveSceneDomain>(Key());
    } catch (const gh::SaveStoreError& e) {
        gh::Log::Error(std::string("LoadK: the save file could not be started again: ") + e.what());
        scenesDomain = SaveSceneDomain{};
    }
    return kSaveLostNotice;
}
