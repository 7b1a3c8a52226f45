#pragma once
// Start-up, on the first frame of the boot scene: opens the record file "ghvn", reads the
// all-maps record under "qorv123" and has the loading screen load the map it names.
//
//   no record           a new all-maps record (map 1) is stored and read
//   older one-map form  wrapped into a new all-maps record under its own map number (1 or 2)
//                       and written back before anything else
//   damaged file        the store has kept a copy; the backup beside the file is put back, and
//                       when it is missing or damaged too the file starts again with a new record
//   unreadable record   a copy of the file is kept and the key gets a new record
//
// Whenever the save is lost the player is told on the loading screen.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/SaveStore.h"
#include "src/state/GameDataDomain.h"
#include "src/state/SaveSceneDomain.h"

class LoadK : public gh::Component {
public:
    static constexpr std::string_view saveKey = "qorv123";
    static constexpr std::string_view kRecordFile = "ghvn";

    SaveSceneDomain scenesDomain;               // the all-maps record read at start
    std::optional<GameDataDomain> oldSaveData;  // a record of the older one-map form, when found

    void Start() override;

private:
    // Reads the record into scenesDomain; the text for the player when the save was lost.
    std::string ReadSave();
    void WrapOldRecord(GameDataDomain old);
    // The record can be read in neither form: keeps a copy of the file and stores a new record.
    std::string ReplaceUnreadable(const std::string& why);
    // The file is damaged (the store has kept a copy): the backup, else a new file.
    std::string RecoverDamagedFile(const gh::SaveFileDamaged& damaged);

    bool backupTried_ = false;
};
