#pragma once
// Canvas_ChangeSceneUI: the map selection screen, one card per map of the map table. Buying or
// going to a map stores it as the current map and starts loading it; the load replaces the
// whole game scene, so further buys and go-tos wait for the new scene.

#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "src/data/SceneData.h"
#include "src/ui/EnableDisableK.h"

class itemCarUI;

class Canvas_ChangeSceneUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_ChangeSceneUI* Instance = nullptr;
    // Starts the loading sequence of a map (the loading screen's LoadScene); set at start-up.
    static inline std::function<void(std::int32_t sceneNum, bool isSceneChange)> loadScene;

    gh::Ref<gh::SceneObject> content;
    gh::Ref<gh::SceneObject> itemObj;
    gh::Ref<gh::Button> btnLeft, btnRight;
    std::map<std::int32_t, gh::Ref<itemCarUI>> allItemsDict;
    std::int32_t nowSceneNum = 1;
    std::int32_t allNum = 2;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void Btn_Buy_Click(const SceneData& row);
    void Btn_Left_Click();
    void Btn_Right_Click();
    void GuidBuyScene();
    // A map load has been started from this screen.
    bool loading() const { return loading_; }

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_ChangeSceneUI>& t);

private:
    void Clamp();
    bool loading_ = false;
};
