#pragma once
// Small components with which the developers tried out parts of the game in their scenes: a key
// that sells a car body, buttons that add money, a long-press button, and placeholders. Keys
// (Space, the right mouse button) act only with the developer switch on. Nothing in the game uses
// them. The scripts that reach agents, effects or screens (TestGym, TestAIGroup) live with the
// screens, in src/ui/devtools.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "engine/world/Rigidbody.h"
#include "src/data/LocalTypeEnum.h"
#include "src/framework/MachineType.h"
#include "src/framework/OxSingletonMono.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/CanvasTypeK.h"
#include "src/state/GameDataDomain.h"

class TestAddMoney : public gh::Component {
public:
    std::int32_t num = 1;
    void Btn_AddMoney_Click();
    static void Describe(gh::TypeBuilder<TestAddMoney>& t);
};

class TestGx : public gh::Component {
public:
    std::int32_t gx3 = 0;  // the process whose car body Space sells
    void Update() override;
    static void Describe(gh::TypeBuilder<TestGx>& t);
};

class TestButtonLong : public gh::Component,
                       public gh::IPointerDownHandler,
                       public gh::IPointerUpHandler,
                       public gh::IPointerExitHandler,
                       public gh::IPointerClickHandler {
public:
    float pressDurationTime = 1.0f;
    bool responseOnceByPress = false;
    float doubleClickIntervalTime = 0.5f;
    gh::UiEvent<> onDoubleClick, onPress, onClick;
    bool isDown = false, isPress = false;
    float downTime = 0.0f, clickIntervalTime = 0.0f;
    std::int32_t clickTimes = 0;

    void OnPointerDown(gh::PointerEventData&) override;
    void OnPointerUp(gh::PointerEventData&) override { isDown = false; }
    void OnPointerExit(gh::PointerEventData&) override;
    void OnPointerClick(gh::PointerEventData&) override;
    void Update() override;
    static void Describe(gh::TypeBuilder<TestButtonLong>& t);
};

class TestButtonSay : public gh::Component {
public:
    void Click();
    void DoubleClick();
    void LongClick();
    static void Describe(gh::TypeBuilder<TestButtonSay>& t);
};

class TestClickMachineManager : public gh::Component {
public:
    std::vector<gh::Ref<gh::SceneObject>> clickObj;
    bool canBorn = false;
    void Start() override;
    static void Describe(gh::TypeBuilder<TestClickMachineManager>& t);
};

class TestRigidbody : public gh::Component {
public:
    void Start() override { rb = GetComponent<gh::Rigidbody>(); }
    void Update() override;
    static void Describe(gh::TypeBuilder<TestRigidbody>& t);

    gh::Ref<gh::Rigidbody> rb;
};

class TestSwitchLanguage : public gh::Component {
public:
    LocalTypeEnum type = LocalTypeEnum::ENGLISH;
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    static void Describe(gh::TypeBuilder<TestSwitchLanguage>& t);

private:
    void Apply();
};

class TestCanvasShow : public gh::Component {
public:
    bool isBack = false;
    CanvasTypeK typeCanvas = CanvasTypeK::SHOUYE;
    static void Describe(gh::TypeBuilder<TestCanvasShow>& t);
};

class TestMolven_Mono : public gh::Component {
public:
    static void Describe(gh::TypeBuilder<TestMolven_Mono>& t) { t.Base<gh::Component>(); }
};

class TestUILogic : public gh::Component {
public:
    static void Describe(gh::TypeBuilder<TestUILogic>& t) { t.Base<gh::Component>(); }
};

class TypeEnum : public Oxbow::OxSingletonMono<TypeEnum> {
public:
    static constexpr std::string_view FullTypeName = "TypeEnum";
    TypeOfMessage typeOfMessage = TypeOfMessage::CreateNew;
    std::int32_t progressSpeedInSall = 0;
    MachineType machineType{};
    static void Describe(gh::TypeBuilder<TypeEnum>& t);
};

struct TestManager {
    static inline std::int32_t cost = 1000;
};

struct TestForBug {
    // Station 4's level in the record becomes 1000.
    static void TestEngineShouYi(GameDataDomain& domain);
    static void TestTask() {}
};
