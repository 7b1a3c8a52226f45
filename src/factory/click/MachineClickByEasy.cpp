/*
 * Tells a short tap on a building from a long press. Pointer down and up just set pressDown;
 * Update times the press, sends TapDown once the wait has passed and TapUp on the first update
 * after the release. The press length also goes into the hub's clickAllTime, which OpenPanel reads
 * at the click to drop the one that ends a long press. Any other click notes its target building,
 * then shows the screen.
 */
#include "src/factory/click/MachineClickByEasy.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/EnumInfo.h"
#include "src/data/ConfigManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"
#include "src/state/RecordManager.h"

void MachineClickByEasy::Update() {
    GlobalData* hub = GlobalData::Instance;
    if (pressDown) {
        seconds += gh::Time::deltaTime();
        if (hub) hub->clickAllTime = seconds;
        // The start flag limits this to one TapDown per press, and it later tells Update and
        // OnDisable that a TapUp is still owed.
        if (seconds > ConfigManager::speedWaitTime && !start) {
            start = true;
            LongStart();
        }
        return;
    }
    // The local timer is cleared here but the hub's clickAllTime is not, so a click handled after
    // this update still sees how long the press was.
    if (start) LongEnd();
    start = false;
    seconds = 0.0f;
}

// A press that ends without a release (a cancelled touch, the building hidden) ends here.
void MachineClickByEasy::OnDisable() {
    // Update no longer runs on a disabled component, so the owed TapUp has to be sent from here or
    // the speed-up would have no end message.
    pressDown = false;
    if (start) LongEnd();
    start = false;
    seconds = 0.0f;
}

void MachineClickByEasy::SendLong(std::string_view text) {
    Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
    const std::string key(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::LvelUpProgressTimeByTap));
    if (centernSpeedUpID == kEntrancesID) {
        // Builds the keys' ids as text: "30" followed by 1 to 5 gives 301 to 305.
        for (int n = 1; n <= 5; ++n) bus.SendMessage(key + "30" + std::to_string(n), text);
        return;
    }
    bus.SendMessage(key + std::to_string(centernSpeedUpID), text);
}

void MachineClickByEasy::LongStart() {
    SendLong("TapDown");
}

void MachineClickByEasy::LongEnd() {
    gh::Log::Info("over long tap   " + std::to_string(centernSpeedUpID));
    SendLong("TapUp");
}

void MachineClickByEasy::OpenPanel() {
    GlobalData* hub = GlobalData::Instance;
    // With a wait of 0.5 s, a hold of 0.8 s stops here and zeroes the shared time, while a tap of
    // 0.2 s goes on to open the screen.
    if (hub && hub->clickAllTime >= ConfigManager::speedWaitTime) {
        hub->clickAllTime = 0.0f;  // the release of a long press
        return;
    }
    RecordManager* records = RecordManager::Instance;
    BuildingScreenLink* link = BuildingScreenLink::current;
    // The target is handed over before Show at the end, so the screen can already know its
    // building when it opens.
    if (isUpgradeCanvas) {
        if (records) records->nameDLClick = dataName;
        if (link) link->ShowWhichMachine(dataName);
    }
    if (type3 == CanvasTypeK::REST || type3 == CanvasTypeK::Canvas_restMap2) {
        if (records) records->restNum = restRoomNum;
        if (link) link->SetShoWhichRest(type3, restRoomNum);
    } else if (type3 == CanvasTypeK::Canvas_gym) {
        if (records) records->gymNum = gymRoomNum;
        if (link) link->SetShoWhichGym(gymRoomNum);
    }
    HubLinks::Screens().Show(type3);
}

void MachineClickByEasy::Describe(gh::TypeBuilder<MachineClickByEasy>& t) {
    t.Field("centernSpeedUpID", &MachineClickByEasy::centernSpeedUpID)
        .Field("dataName", &MachineClickByEasy::dataName)
        .Field("type3", &MachineClickByEasy::type3)
        .Field("isUpgradeCanvas", &MachineClickByEasy::isUpgradeCanvas)
        .Field("restRoomNum", &MachineClickByEasy::restRoomNum)
        .Field("gymRoomNum", &MachineClickByEasy::gymRoomNum)
        .Method("OpenPanel", &MachineClickByEasy::OpenPanel)
        .Method("LongStart", &MachineClickByEasy::LongStart)
        .Method("LongEnd", &MachineClickByEasy::LongEnd);
}
