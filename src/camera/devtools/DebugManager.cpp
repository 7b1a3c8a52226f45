/*
 * Fills the current map's record with top values and announces the changes on the message bus. The
 * button and the Space key both enter through Btn_AllMax_Click, which checks the developer switch
 * before AllMax does the work. AllMax goes section by section: it keeps the old values it needs,
 * overwrites or rebuilds that part of the record, then sends messages for what was not there
 * before. The helpers above it work out room times and station names and send the messages for
 * newly gained units.
 */
#include "src/camera/devtools/DebugManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DebugSetting.h"
#include "engine/reflect/EnumInfo.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxTable.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"

namespace {

// StationName indexes the nine fallback names with a station number, so kStations must not exceed
// that array's length.
constexpr std::int32_t kEntrances = 5;
constexpr std::int32_t kStations = 9;
constexpr std::int32_t kRoomLevel = 30;

void Send(TypeOfMessage kind, const std::string& text) {
    Oxbow::OxMessageT::Instance().SendMessage(kind, text);
}

// Here the key is text, the enumerator's name with a suffix, so that one kind can address a single
// entrance: UpdateProgressTime with "301" gives "UpdateProgressTime301".
void SendKey(TypeOfMessage kind, const std::string& suffix) {
    Oxbow::OxMessageT::Instance().SendMessage(std::string(gh::EnumInfo<TypeOfMessage>::Name(kind)) + suffix, "");
}

// 0.95 to the 30th in single precision, rounded once.
float ServiceFactor() {
    // The factor is about 0.215, so a row whose value2 is 100 gives a room time of roughly 21.5.
    return static_cast<float>(std::pow(static_cast<double>(0.95f), static_cast<double>(kRoomLevel)));
}

// The service time of a room at level 30 from its building row; nothing (logged) without one.
bool RoomTime(const std::string& rowName, float& time) {
    std::shared_ptr<JianZhuData> row = ConfigManager::Instance().GetJianZhuConfig(rowName);
    // On false, `time` is left untouched and the caller skips the room, which then has no entry in
    // the rebuilt map and sends no unit messages.
    if (!row) {
        gh::Log::Warning("DebugManager: 没有建筑配置 " + rowName + ", 跳过这个房间");
        return false;
    }
    time = row->value2 * ServiceFactor();
    return true;
}

// A missing table, a missing row and an empty name all end in the fallback. The argument must be 1
// to 9, because the fallback is read at a - 1.
std::string StationName(std::int32_t a) {
    const Table* table = OxTable::Instance().GameTable.get();
    if (table)
        if (auto row = FindRow(table->BuildCanavsConfigDataByid, a); row && !row->nameK.empty()) return row->nameK;
    gh::Log::Warning("DebugManager: 建造表没有工序 " + std::to_string(a) + ", 用默认名字");
    return DebugManager::kFallbackStationNames[a - 1];
}

// plusText is sent as it stands, whereas unitText is a prefix that gets the unit number appended,
// as in "LFBox3".
struct UnitMessages {
    TypeOfMessage plus;
    const char* plusText;
    TypeOfMessage unit;
    const char* unitText;
};

// Indexed by room number minus one, so the order of the rows is the order of the rooms. The four
// rows cover the larger of the two lounge counts in AllMax.
constexpr UnitMessages kLoungeUnits[] = {
    {TypeOfMessage::UnlockFirstLoungePlus, "firstLoungePlus1", TypeOfMessage::CreateNewLoungeFirst, "LFBox"},
    {TypeOfMessage::UnlockSecondLoungePlus, "secondLoungePlus1", TypeOfMessage::CreateNewLoungeSecond, "LSBox"},
    {TypeOfMessage::UnlockThirdLoungePlus, "thirdLoungePlus1", TypeOfMessage::CreateNewLoungeThird, "LTBox"},
    {TypeOfMessage::UnlockFourthLoungePlus, "fourthLoungePlus", TypeOfMessage::CreateNewLoungeFourth, "ILFBox"},
};
constexpr UnitMessages kGymUnits[] = {
    {TypeOfMessage::UnlockFirstFPlus, "firstFPlus1", TypeOfMessage::CreateNewFFApparatus, "FFRoomApparatus"},
    {TypeOfMessage::UnlockSecondFPlus, "secondPlus1", TypeOfMessage::CreateNewSFApparatus, "SFRoomApparatus"},
};

// The unit messages a purchase sends for every unit from `from` + 1 to `to`.
void SendUnits(const UnitMessages& m, std::int32_t from, std::int32_t to) {
    // Going from 2 to 4 sends units 3 and 4. A room already at `to` sends nothing, and a negative
    // `from` is treated as 0 so numbering starts at 1.
    for (std::int32_t u = std::max(from, 0) + 1; u <= to; ++u) {
        Send(m.plus, m.plusText);
        Send(m.unit, m.unitText + std::to_string(u));
    }
}

// A room absent from the old map counts as 0 units, which makes SendUnits announce every unit from
// 1.
std::int32_t UnitsOf(const std::map<std::int32_t, RestUIDomain>& rooms, std::int32_t idk) {
    auto it = rooms.find(idk);
    return it == rooms.end() ? 0 : it->second.shouHJNum;
}

}  // namespace

void DebugManager::Awake() {
    Instance = this;
}

void DebugManager::OnDestroy() {
    // Clears the pointer only if it still names this object; a later Awake may have replaced it,
    // and that newer instance must stay reachable.
    if (Instance == this) Instance = nullptr;
}

void DebugManager::Update() {
    if (gh::DebugSetting::DeveloperKeyDown(gh::KeyCode::Space)) Btn_AllMax_Click();
}

void DebugManager::Btn_AllMax_Click() {
    if (!gh::DebugSetting::Enabled()) {
        gh::Log::Info("DebugManager: 调试开关没有打开 (GEARHAVEN_DEBUG)");
        return;
    }
    AllMax();
}

void DebugManager::AllMax() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) {
        gh::Log::Error("DebugManager: 存档没有获取");
        return;
    }
    GameDataDomain& d = *hub->saveDomain;
    // Without a saveMultiDomain this is false, so the other layout applies: four lounges of 4
    // units and no gyms.
    const bool firstMap = hub->saveMultiDomain && hub->saveMultiDomain->sceneNum == 1;

    // Park: the levels, the car-park areas a purchase would open on the way, then the spawners.
    const std::int32_t oldPark = d.parkLot.lvPark;
    d.parkLot.lvEnter = 20;
    d.parkLot.lvPark = 10;
    d.parkLot.lvEnterWoker = 20;
    // Starts above the level held before the overwrite, so areas already open are not opened
    // again. From level 2 it sends Parking2 for 3 and 4 and ParkOpen2 for 5; levels 6 to 10 send
    // nothing.
    for (std::int32_t lv = oldPark + 1; lv <= d.parkLot.lvPark; ++lv) {
        if (lv >= 2 && lv <= 4) Send(TypeOfMessage::CreateNewParkArea, "Parking2");
        if (lv == 5) Send(TypeOfMessage::CreateNewParkOpen, "ParkOpen2");
    }
    Send(TypeOfMessage::PassengerSpawnTime, "");
    Send(TypeOfMessage::CarSpawnTime, "");
    Send(TypeOfMessage::UpdateCarParkTargets, "");

    // Entrances: rebuilt whole; one not bought before is opened as its purchase opens it.
    const std::vector<ItemRukouDomain> oldEntrances = d.rukouList;
    // The copy taken just before is what tells bought entrances from new ones once the list is
    // emptied.
    d.rukouList.clear();
    for (std::int32_t i = 1; i <= kEntrances; ++i) {
        ItemRukouDomain e;
        e.idK = i;
        e.lv = 50;
        e.isSHowBtnBuy = false;
        e.isSHowBtnUpgrade = true;
        d.rukouList.push_back(e);
        const std::size_t at = static_cast<std::size_t>(i - 1);
        // Old entries are matched by position, not by idK. One counts as bought when its buy
        // button was hidden; an entry beyond the old list's end was never bought.
        const bool wasBought = at < oldEntrances.size() && !oldEntrances[at].isSHowBtnBuy;
        // Entrance 1 never gets the creation message, whatever its old state.
        if (i >= 2 && !wasBought) Send(TypeOfMessage::CreateNewEntrance, "Entrance");
        SendKey(TypeOfMessage::UpdateProgressTime, "30" + std::to_string(i));
        SendKey(TypeOfMessage::UpdateQueueNum, "30" + std::to_string(i));
    }

    // Lounges: three on the first map, four on the second.
    const std::map<std::int32_t, RestUIDomain> oldLounges = d.restRoomDict;
    // oldLounges must be copied before this clear, since UnitsOf reads the earlier unit counts
    // from it.
    d.restRoomDict.clear();
    const std::int32_t lounges = firstMap ? 3 : 4;
    const std::int32_t loungeUnits = firstMap ? 9 : 4;
    for (std::int32_t i = 1; i <= lounges; ++i) {
        float time = 0.0f;
        if (!RoomTime("休息室" + std::to_string(i), time)) continue;
        RestUIDomain room;
        room.idk = i;
        room.lv = kRoomLevel;
        room.shouHJNum = loungeUnits;
        room.lineNum = 15;
        room.time = time;
        d.restRoomDict[i] = room;
        // Sent after the room is stored, so a listener that reads the record finds the new values.
        SendUnits(kLoungeUnits[i - 1], UnitsOf(oldLounges, i), loungeUnits);
    }

    // Gyms, first map only.
    if (firstMap) {
        const std::map<std::int32_t, RestUIDomain> oldGyms = d.gymRoomDict;
        d.gymRoomDict.clear();
        for (std::int32_t i = 1; i <= 2; ++i) {
            float time = 0.0f;
            if (!RoomTime("健身房" + std::to_string(i), time)) continue;
            RestUIDomain room;
            room.idk = i;
            room.lv = kRoomLevel;
            room.shouHJNum = 9;
            room.time = time;
            d.gymRoomDict[i] = room;
            SendUnits(kGymUnits[i - 1], UnitsOf(oldGyms, i), 9);
        }
    }

    // Buildings.
    d.buildDict.clear();
    for (std::int32_t k = 1; k <= kStations; ++k) {
        ItemBuildUIDomain b;
        b.idK = k;
        b.isBuildDone = true;
        b.isCanClick = false;
        d.buildDict[k] = b;
        // Goes out for all nine buildings, including those that were already done, as the old
        // dictionary is not consulted.
        Send(TypeOfMessage::switchLevel, std::to_string(k));
    }

    // Stations, named as the build list names them.
    d.upgradeDict.clear();
    for (std::int32_t a = 1; a <= kStations; ++a) {
        // NewStation supplies the starting record, and the assignments below then replace the
        // fields that are to be at their top.
        ItemUpgradeUIDomain s = ItemUpgradeUIDomain::NewStation(StationName(a), a, 15);
        s.lvPart = 1000;
        s.lvRuanJian = 10;
        s.liuShuiNum = 4;
        s.madeNum = 1000;
        d.upgradeDict.insert_or_assign(a, s);
        // Three identical messages per station, 27 in all, regardless of what the station had
        // before.
        for (int line = 0; line < 3; ++line) Send(TypeOfMessage::CreateNew, "Machine" + std::to_string(a));
    }
    gh::Log::Info("DebugManager: 当前地图已全部满级");
}

void DebugManager::Describe(gh::TypeBuilder<DebugManager>& t) {
    t.Base<gh::Component>().Method("Btn_AllMax_Click", &DebugManager::Btn_AllMax_Click);
}
