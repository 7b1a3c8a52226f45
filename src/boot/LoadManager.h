#pragma once
// The loading screen: one canvas made in the boot scene that outlives every scene load. It loads a
// map: it sends the start and advertisement-parameter requests, shows the start look or the
// map-change look, tears down the old map's managers, loads the map's tables, and runs the
// progress bar while the map's scene loads in the background:
//
//   0 ── climbs at 20 per second ──> just above stopValue (60): the scene load starts
//        holds there until the load reaches 90 %, then climbs on to 100: LoadDoneEvent, hidden.
//
// The old scene stops updating as soon as its map is torn down. A second LoadScene while a
// load runs replaces it (the older load is dropped), so LoadDoneEvent is raised once, for the map
// asked for last. A table file that cannot be read stops the load with a message on the screen.
// The canvas is drawn by the camera of the scene object "UICamera" of whichever scene is active.

#include <cstdint>
#include <string>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/state/CallbackList.h"

class LoadManager : public gh::Component {
public:
    static constexpr const char* kMap1Name = "经典汽车加工厂";
    static constexpr const char* kMap2Name = "印度突突车加工厂";
    static constexpr const char* kMap1Scene = "GameScene";
    static constexpr const char* kMap2Scene = "india_new";
    static constexpr const char* kMap1Table = "GameTableK1";
    static constexpr const char* kMap2Table = "GameTableK2";
    static constexpr const char* kUICamera = "UICamera";

    // The loading screen; set when it is created.
    static inline LoadManager* Instance = nullptr;

    gh::Ref<gh::Slider> progressor;            // the bar, 0 to 1
    gh::Ref<gh::Text> versionText;             // "v" + the app version
    gh::Ref<gh::Text> txtSceneChanegFirmName;  // the factory name on a map change
    gh::Ref<gh::Image> bgcar;                  // the picture on a map change
    std::string sceneBgCar1;                   // pictures of map 1 and map 2
    std::string sceneBgCar2;
    gh::Ref<gh::SceneObject> startLoadObj;  // the look at app start
    gh::Ref<gh::SceneObject> sceneLoadObj;  // the look on a map change
    gh::Ref<gh::Text> noticeText;           // a message for the player (a lost save, a failed load)

    float stopValue = 60.0f;
    float progressValue = 0.0f;
    bool canLoadScene3 = false;  // the bar passed stopValue: the scene load may start
    bool canContinue = false;    // the scene load reached 90 %: the bar runs on to 100
    bool isLoadDone = false;     // the last load finished
    CallbackList<> LoadDoneEvent;

    // Loads map `sceneNum` (1 or 2; any other number loads map 1 and keeps the map-change
    // picture and name). isSceneChange is false at app start.
    void LoadScene(std::int32_t sceneNum, bool isSceneChange);
    // Shows a message on the loading screen until the next load finishes.
    void ShowNotice(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<LoadManager>& t);

private:
    gh::Routine LoadSceneK(std::string sceneName);
    void SetBar(float value);
    // Stops the scene being left: no more updates, routines or bus traffic from it.
    static void FreezeActiveScene();
    static void TearDownMap();
    void BindUICamera();
    void Stall(const std::string& message);

    gh::RoutineId loadRoutine_ = 0;
    std::string sceneName_;            // the scene being loaded
    gh::AsyncOperationPtr sceneLoad_;  // the scene load of the current routine
    bool stalled_ = false;             // a load failed: the bar stays where it is
};
