#pragma once
// Canvas_taskUI: the task screen: one row per open task of the current map, in the order of the
// saved open tasks; a claimed row makes way for a row of the next task.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "src/ui/EnableDisableK.h"

class ItemTaskUI;

class Canvas_taskUI : public gh::Component, public EnableDisableK {
public:
    static inline Canvas_taskUI* Instance = nullptr;

    gh::Ref<gh::SceneObject> gameObj;  // the row template
    gh::Ref<gh::SceneObject> parent;   // where rows go

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void Init();
    void AddNewTask(std::int32_t doneID);
    // A row for task `id` (nothing, logged, when the task has no table row).
    ItemTaskUI* MakeRow(std::int32_t id);

    void EnableK() override {}
    void DisableK() override {}

    static void Describe(gh::TypeBuilder<Canvas_taskUI>& t);
};
