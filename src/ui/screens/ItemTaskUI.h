#pragma once
// ItemTaskUI: one row of the task screen: title, description, reward, progress and the claim
// button, which is live once the task is done. A claim pays the reward (with its burst),
// records the task as claimed and replaces the row with one for the next task.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/TaskData.h"
#include "src/state/CallbackList.h"

class ItemTaskUI : public gh::Component {
public:
    gh::Ref<gh::Button> btnGet;
    gh::Ref<gh::Text> taskName, taskDes, txtReward, txtSlider;
    gh::Ref<gh::Slider> slider3;
    gh::Ref<gh::Image> imgCoin, imgDia;
    std::shared_ptr<TaskData> data1;
    float sVal = 0.0f;
    bool isDone = false;

    void Start() override;
    void OnDestroy() override;

    void UpdateUI(std::shared_ptr<TaskData> row);
    void UpdateDataForUI();
    void Btn_Get_Click();
    void CheckTaskStatus();

    static void Describe(gh::TypeBuilder<ItemTaskUI>& t);

private:
    void ShowState(float progress, bool done);

    std::uint64_t subscription_ = 0;
    bool claimed_ = false;
};
