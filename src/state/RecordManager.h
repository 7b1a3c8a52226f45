#pragma once
// RecordManager: owns the save records for the life of a game scene. When it is created (after the
// hub and the map's entrance manager: its execution order) it loads the all-maps record, picks or
// makes the current map's record, repairs and merges what the maps share, hands both to the hub,
// measures the time away, has the hub rebuild the scene from the record, and sets up the music.
// Afterwards it saves the whole record every 10 seconds of game time, when the app goes to the
// background, when it quits and when the scene ends.
//
// Saving takes a snapshot of the record in the frame and leaves serialising, enciphering and
// writing to RecordWriter's thread; a pause, the quit and the end of the scene wait for the write. When the record could not
// be read at start, the game plays on from a new record in memory and nothing is written for the
// rest of the scene, so the unreadable save is never replaced by it; the player is told.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "src/state/GameDataDomain.h"
#include "src/state/SaveSceneDomain.h"

class RecordManager : public gh::Component {
public:
    // Execution order: created after the hub and the entrance manager of its scene.
    static constexpr int kExecutionOrder = 1000;
    static constexpr std::string_view kRecordFile = "ghvn";
    static constexpr float kSaveInterval = 10.0f;
    // Told to the player when the save cannot be read and nothing will be written.
    static constexpr std::string_view kSavesHeldNotice = "存档无法读取，本次游戏进度不会保存";

    // The scene's record manager; empty before one is created and after it is destroyed.
    static inline RecordManager* Instance = nullptr;

    std::optional<std::string> nameDLClick;  // the station whose upgrade screen opens next
    std::int32_t idXLClick = 1;
    bool needUpdateByHand = false;  // the station upgrade screen is open
    std::int32_t restNum = 1;       // the lounge whose screen opens next
    std::int32_t gymNum = 1;        // the gym room whose screen opens next
    const std::string saveKey = "qorv123";
    float _savetimer = 0.0f;
    std::shared_ptr<SaveSceneDomain> scenesDomain;

    // The current map's record (inside scenesDomain).
    const std::shared_ptr<GameDataDomain>& Domain() const { return domain_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Init();
    void SetAudio();
    // Hands the whole record to the writer (nothing without a record or while saves are held).
    void SaveData();
    // Blocks until the last save handed over is on disk (or failed).
    void WaitForSave();
    // The resume check: time away, the offline screen, the new leave time.
    void CheckOffline(bool refreshScreen);
    // Saves are held: the record could not be read at start.
    bool SavesHeld() const { return savesHeld_; }

    void TestTask();
    void ShowOfflinePanel();

    static void Describe(gh::TypeBuilder<RecordManager>& t);

private:
    bool LoadRoot();
    void PickMapRecord();
    void RepairTutorial();
    void CopyTutorialFlags();
    void RaiseIncomeFloor();
    void CheckRegistryListens() const;
    void LogWriterResults();
    // Measures the time away into the hub; true when the offline screen is due.
    bool MeasureAway(std::int64_t now);

    std::shared_ptr<GameDataDomain> domain_;
    bool initialised_ = false;
    bool savesHeld_ = false;
    bool heldLogged_ = false;
    bool failing_ = false;  // the last write failed
};
