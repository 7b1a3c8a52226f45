/*
 * A set of try-out operations behind developer keys. Most of them first ask KeyDown for the key
 * and then act on the game state, the message bus or a screen through its shared instance. Where
 * that instance can be absent, the operation is skipped or a warning is logged. Update is the
 * frame hook; the others act only while something calls them.
 */
#include "src/ui/devtools/TestGym.h"

#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/BigInt.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DebugSetting.h"
#include "src/factory/effects/EffectsManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/rooms/RoomScreens.h"

namespace {

bool KeyDown(gh::KeyCode k) {
    return gh::DebugSetting::DeveloperKeyDown(k);
}

// The amount is text because coins are big integers. A text that does not parse, or a missing game
// state, adds nothing.
void AddCoins(const char* amount) {
    if (GlobalData* hub = GlobalData::Instance)
        if (auto coins = gh::BigInt::TryParse(amount)) hub->AddMoneyK(*coins);
}

// Boom pays before it calls this, so without an effects manager only the visual is lost.
void Burst(BoomAwardType type) {
    if (EffectsManager* fx = EffectsManager::Instance)
        fx->ShowMoneyAndDiaBoom(type);
    else
        gh::Log::Warning("TestGym.Boom: no effects manager in this scene");
}

}  // namespace

TestGym::TestGym() {
    dataSave.itemType = RecruitItemTypeEnum::InstanceEnter;
    dataSave.effectType = RecruitEffectTypeEnum::Time;
    dataSave.timeCD = 30;
}

void TestGym::Update() {
    if (KeyDown(gh::KeyCode::Alpha1)) UIManagerK::Instance().Show(showPanel);
    // Keys 2, 3 and 4 are read and change nothing.
    (void)KeyDown(gh::KeyCode::Alpha2);
    (void)KeyDown(gh::KeyCode::Alpha3);
    (void)KeyDown(gh::KeyCode::Alpha4);
}

void TestGym::TestPrivilege() {
    (void)KeyDown(gh::KeyCode::Alpha3);
    (void)KeyDown(gh::KeyCode::Alpha4);
}

void TestGym::GetWordCopy(const std::string& text) {
    gh::Clipboard::SetText(text);
}

void TestGym::TestAddMoney() {
    if (KeyDown(gh::KeyCode::Alpha1)) AddCoins("20000");
}

void TestGym::TestRestRoom2() {
    if (!KeyDown(gh::KeyCode::Alpha1)) return;
    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    // The unlock message goes out before the one that creates the lounge; keep this order for
    // listeners that rely on it.
    bus.SendMessage(TypeOfMessage::UnlockFourthLoungePlus, "fourthLoungePlus");
    bus.SendMessage(TypeOfMessage::CreateNewLoungeFourth, "ILFBox1");
}

void TestGym::TestRest(std::int32_t v) {
    if (!KeyDown(gh::KeyCode::Alpha1)) return;
    if (Canvas_restUI* lounges = Canvas_restUI::InstanceK)
        lounges->SetShoWhichRest(v);
    else
        gh::Log::Warning("TestGym.TestRest: the lounge screen has not been made");
}

void TestGym::ShowParkLot() {
    UIManagerK::Instance().Show(CanvasTypeK::PARK);
}

void TestGym::Boom() {
    if (KeyDown(gh::KeyCode::Alpha1)) {
        AddCoins("1000");
        Burst(BoomAwardType::Money);
    }
    // The keys are tested independently, not as alternatives, so several pressed in one frame all
    // take effect.
    if (KeyDown(gh::KeyCode::Alpha2)) {
        if (GlobalData* hub = GlobalData::Instance) hub->AddDiamond(1001);
        Burst(BoomAwardType::Diamond);
    }
    if (KeyDown(gh::KeyCode::Alpha3)) AddCoins("300");
}

void TestGym::Describe(gh::TypeBuilder<TestGym>& t) {
    t.Base<gh::Component>().Field("showPanel", &TestGym::showPanel);
}
