/*
 * Small developer components for trying out game features by hand, mostly independent of one
 * another. Several act only while developer mode is on: the money button tests the switch itself,
 * and the key and mouse triggers ask DebugSetting. TestButtonLong is the one with real state:
 * pointer events set flags and counters, and Update turns them into press, click and double-click
 * events. The Describe functions list the fields and methods made known to the engine.
 */
#include "src/camera/devtools/TestScripts.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/BigInt.h"
#include "engine/platform/DebugSetting.h"
#include "src/data/OxLocalization.h"
#include "src/state/GlobalData.h"
#include "src/state/RuleManager.h"

namespace {

bool KeyDown(gh::KeyCode k) {
    return gh::DebugSetting::DeveloperKeyDown(k);
}

// The amount is text because the balance is handled as a BigInt. Nothing is added when there is no
// GlobalData or the text does not parse.
void AddCoins(const char* amount) {
    if (GlobalData* hub = GlobalData::Instance) if (auto coins = gh::BigInt::TryParse(amount)) hub->AddMoneyK(*coins);
}

}  // namespace

// ---- TestAddMoney ----

void TestAddMoney::Btn_AddMoney_Click() {
    if (!gh::DebugSetting::Enabled()) return;
    GlobalData* hub = GlobalData::Instance;
    if (!hub) return;
    // Only the value 1 selects the large grant; any other number gives the small one.
    if (num == 1) {
        AddCoins("9000000000000000000");
        hub->AddDiamond(9000);
    } else {
        AddCoins("20000");
        hub->AddDiamond(1000);
    }
}

void TestAddMoney::Describe(gh::TypeBuilder<TestAddMoney>& t) {
    t.Base<gh::Component>().Field("num", &TestAddMoney::num).Method("Btn_AddMoney_Click", &TestAddMoney::Btn_AddMoney_Click);
}

// ---- TestGx ----

void TestGx::Update() {
    if (KeyDown(gh::KeyCode::Space)) RuleManager::SaleMyCar(gx3);
}

void TestGx::Describe(gh::TypeBuilder<TestGx>& t) {
    t.Base<gh::Component>().Field("gx3", &TestGx::gx3);
}

// ---- TestButtonLong ----

void TestButtonLong::OnPointerDown(gh::PointerEventData&) {
    // Restarts the hold timer, so time from an earlier press does not count towards this one.
    downTime = 0.0f;
    isDown = true;
}

// Leaving the button cancels the hold and forgets a long press, so a later click counts as an
// ordinary one.
void TestButtonLong::OnPointerExit(gh::PointerEventData&) {
    isDown = false;
    isPress = false;
}

void TestButtonLong::OnPointerClick(gh::PointerEventData&) {
    if (isPress)
        isPress = false;  // the click that ends a long press counts for nothing
    else
        ++clickTimes;
}

void TestButtonLong::Update() {
    const float dt = gh::Time::deltaTime();
    // With responseOnceByPress set, the timer stops after the first onPress until isPress is
    // cleared. Without it, onPress fires on every frame once the hold time has passed.
    if (isDown && !(responseOnceByPress && isPress)) {
        downTime += dt;
        if (downTime > pressDurationTime) {
            isPress = true;
            onPress.Invoke();
        }
    }
    // The window opens with the first click and later clicks do not extend it. With a window of
    // 0.3 seconds, a single click is therefore reported only about 0.3 seconds afterwards, while
    // two or more clicks within it give one onDoubleClick.
    if (clickTimes > 0) {
        clickIntervalTime += dt;
        if (clickIntervalTime >= doubleClickIntervalTime) {
            if (clickTimes < 2)
                onClick.Invoke();
            else
                onDoubleClick.Invoke();
            // Both are reset together so that the next click starts a full window.
            clickIntervalTime = 0.0f;
            clickTimes = 0;
        }
    }
}

void TestButtonLong::Describe(gh::TypeBuilder<TestButtonLong>& t) {
    t.Base<gh::Component>()
        .Field("pressDurationTime", &TestButtonLong::pressDurationTime)
        .Field("responseOnceByPress", &TestButtonLong::responseOnceByPress)
        .Field("doubleClickIntervalTime", &TestButtonLong::doubleClickIntervalTime)
        .Field("onDoubleClick", &TestButtonLong::onDoubleClick)
        .Field("onPress", &TestButtonLong::onPress)
        .Field("onClick", &TestButtonLong::onClick);
}

// ---- TestButtonSay ----

void TestButtonSay::Click() {
    gh::Log::Info("click");
}
void TestButtonSay::DoubleClick() {
    gh::Log::Info("DoubleClick");
}
void TestButtonSay::LongClick() {
    gh::Log::Info("LongClick");
}

void TestButtonSay::Describe(gh::TypeBuilder<TestButtonSay>& t) {
    t.Base<gh::Component>()
        .Method("Click", &TestButtonSay::Click)
        .Method("DoubleClick", &TestButtonSay::DoubleClick)
        .Method("LongClick", &TestButtonSay::LongClick);
}

// ---- TestClickMachineManager ----

void TestClickMachineManager::Start() {
    if (!canBorn) return;
    for (std::size_t i = 0; i < clickObj.size(); ++i) {
        gh::SceneObject* templ = clickObj[i].Get();
        // List positions start at 0 and scene names at 1, so clickObj[0] goes under the "add"
        // child of "level1".
        gh::SceneObject* level = gh::SceneObject::Find("level" + std::to_string(i + 1));
        gh::Transform* add = level ? level->transform()->Find("add") : nullptr;
        if (!templ || !add) continue;  // a missing place skips that template only
        gh::Object::Instantiate(*templ, add);
    }
}

void TestClickMachineManager::Describe(gh::TypeBuilder<TestClickMachineManager>& t) {
    t.Base<gh::Component>().Field("clickObj", &TestClickMachineManager::clickObj).Field("canBorn", &TestClickMachineManager::canBorn);
}

// ---- TestRigidbody ----

void TestRigidbody::Update() {
    gh::Rigidbody* body = rb.Get();
    // GetMouseButtonDown is true only in the frame of the press, so one click gives one push
    // however long the button is held.
    if (!body || !gh::DebugSetting::DeveloperKeysActive() || !gh::Input::GetMouseButtonDown(1)) return;
    body->AddForce(gh::Vec3::up() * 10.0f);
    gh::Log::Info("add force");
}

void TestRigidbody::Describe(gh::TypeBuilder<TestRigidbody>& t) {
    t.Base<gh::Component>();
}

// ---- the rest ----

void TestSwitchLanguage::Apply() {
    // Takes effect only when called; changing `type` alone does not switch the language.
    Oxbow::OxLocalization::Instance().SetLocalType(type);
}

void TestSwitchLanguage::Describe(gh::TypeBuilder<TestSwitchLanguage>& t) {
    t.Base<gh::Component>().Field("type", &TestSwitchLanguage::type);
}

void TestCanvasShow::Describe(gh::TypeBuilder<TestCanvasShow>& t) {
    t.Base<gh::Component>().Field("isBack", &TestCanvasShow::isBack).Field("typeCanvas", &TestCanvasShow::typeCanvas);
}

void TypeEnum::Describe(gh::TypeBuilder<TypeEnum>& t) {
    t.Base<gh::Component>()
        .Field("typeOfMessage", &TypeEnum::typeOfMessage)
        .Field("progressSpeedInSall", &TypeEnum::progressSpeedInSall)
        .Field("machineType", &TypeEnum::machineType);
}

void TestForBug::TestEngineShouYi(GameDataDomain& domain) {
    // Uses find rather than operator[], so a record without station 4 stays unchanged instead of
    // gaining an entry. Station 4 is the engine station in DebugManager's fallback names, and 1000
    // is the same lvPart that AllMax sets.
    auto it = domain.upgradeDict.find(4);
    if (it != domain.upgradeDict.end()) it->second.lvPart = 1000;
}
