// Rebuilding the scene from the save: the current map's record is replayed as the creation
// messages the map's build registry also gets when the player buys something, then the boost
// and double-income countdowns are moved on by the time away.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/EnumInfo.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/TypeOfMessage.h"
#include "src/state/GlobalData.h"
#include "src/state/HubLinks.h"

namespace {

constexpr std::size_t kMaxEntrances = 5;

void Send(TypeOfMessage kind, const std::string& text) {
    Oxbow::OxMessageT::Instance().SendMessage(kind, text);
}

// Seconds away as the countdowns take them: none when the clock went back, at most the int range.
std::int64_t AwaySeconds(std::int64_t away) {
    return std::clamp<std::int64_t>(away, 0, std::numeric_limits<std::int32_t>::max());
}

std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void GlobalData::Init() {
    InitScene();
    InitTaskPanel();
}

void GlobalData::InitScene() {
    if (!HasRecord("InitScene")) return;
    RecoverMachineByRecord();
    RecoverRuKouByRecord();
    RecoverGYSByRecord();
    RecoverRestRoomByRecord();
    RecoverTccByRecord();
    RecoverGymRoomByRecord();
    CoundDownRecoverByRecord();
}

void GlobalData::RecoverMachineByRecord() {
    if (!HasRecord("RecoverMachineByRecord")) return;
    std::int32_t k = 0;
    for (const auto& [number, station] : saveDomain->upgradeDict) {
        ++k;
        const std::string machine = "Machine" + std::to_string(k);
        if (k >= 2) Send(TypeOfMessage::switchLevel, std::to_string(k));
        for (std::int32_t line = 1; line < station.liuShuiNum; ++line) Send(TypeOfMessage::CreateNew, machine);
    }
}

void GlobalData::RecoverRuKouByRecord() {
    if (!HasRecord("RecoverRuKouByRecord")) return;
    std::vector<ItemRukouDomain>& list = saveDomain->rukouList;
    if (list.size() > kMaxEntrances) {
        // Older saves could hold extra entries in front; the last five are the entrances.
        const std::size_t held = list.size();
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kMaxEntrances));
        gh::Log::Warning("GlobalData: the entrance list held " + std::to_string(held) + " entries; the last " +
                         std::to_string(kMaxEntrances) + " are kept");
    }
    for (std::size_t i = 1; i < list.size(); ++i)
        if (!list[i].isSHowBtnBuy) Send(TypeOfMessage::CreateNewEntrance, "Entrance");
}

void GlobalData::RecoverGYSByRecord() {
    if (!HasRecord("RecoverGYSByRecord")) return;
    auto it = saveDomain->gysRoomDict.find(1);
    if (it == saveDomain->gysRoomDict.end() || it->second.lv == 1) return;
    for (std::int32_t i = 1; i < it->second.lv; ++i) Send(TypeOfMessage::CreateNewWardrobe, "Wardrobe1");
}

void GlobalData::RecoverRestRoomByRecord() {
    if (!HasRecord("RecoverRestRoomByRecord")) return;
    struct Lounge {
        TypeOfMessage plus;
        const char* plusText;
        TypeOfMessage box;
        const char* boxText;
    };
    static constexpr Lounge lounges[] = {
        {TypeOfMessage::UnlockFirstLoungePlus, "firstLoungePlus1", TypeOfMessage::CreateNewLoungeFirst, "LFBox"},
        {TypeOfMessage::UnlockSecondLoungePlus, "secondLoungePlus1", TypeOfMessage::CreateNewLoungeSecond, "LSBox"},
        {TypeOfMessage::UnlockThirdLoungePlus, "thirdLoungePlus1", TypeOfMessage::CreateNewLoungeThird, "LTBox"},
        {TypeOfMessage::UnlockFourthLoungePlus, "fourthLoungePlus", TypeOfMessage::CreateNewLoungeFourth, "ILFBox"},
    };
    for (const auto& [number, room] : saveDomain->restRoomDict) {
        if (room.shouHJNum <= 0 || room.idk < 1 || room.idk > 4) continue;
        const Lounge& lounge = lounges[room.idk - 1];
        for (std::int32_t u = 1; u <= room.shouHJNum; ++u) {
            Send(lounge.plus, lounge.plusText);
            Send(lounge.box, lounge.boxText + std::to_string(u));
        }
    }
}

void GlobalData::RecoverTccByRecord() {
    if (!HasRecord("RecoverTccByRecord")) return;
    const std::int32_t level = saveDomain->parkLot.lvPark;
    if (level >= 2)
        for (std::int32_t i = 0; i < std::min(level - 1, 3); ++i) Send(TypeOfMessage::CreateNewParkArea, "Parking2");
    if (level >= 5) Send(TypeOfMessage::CreateNewParkOpen, "ParkOpen2");
}

void GlobalData::RecoverGymRoomByRecord() {
    if (!HasRecord("RecoverGymRoomByRecord")) return;
    for (const auto& [number, room] : saveDomain->gymRoomDict) {
        if (room.shouHJNum <= 0) continue;
        for (std::int32_t u = 1; u <= room.shouHJNum; ++u) {
            if (room.idk == 1) {
                Send(TypeOfMessage::UnlockFirstFPlus, "firstFPlus1");
                Send(TypeOfMessage::CreateNewFFApparatus, "FFRoomApparatus" + std::to_string(u));
            } else if (room.idk == 2) {
                Send(TypeOfMessage::UnlockSecondFPlus, "secondPlus1");
                Send(TypeOfMessage::CreateNewSFApparatus, "SFRoomApparatus" + std::to_string(u));
            }
        }
    }
}

void GlobalData::CoundDownRecoverByRecord() {
    if (!HasRecord("CoundDownRecoverByRecord")) return;
    const std::int64_t d = AwaySeconds(OfflineIntervalCD);
    needDeleteList = {};

    for (auto& [type, boost] : saveDomain->recruitDict) {
        if (boost.effectType != RecruitEffectTypeEnum::Time) continue;
        boost.timeCD = ClampToInt32(static_cast<std::int64_t>(boost.timeCD) - d);
        if (boost.timeCD <= 0) {
            needDeleteList.push_back(boost.itemType);
            continue;
        }
        if (!HubLinks::Screens().ShowBoostIcon(boost.itemType, boost.timeCD, boost.pic.value_or("")))
            gh::Log::Warning("GlobalData: no countdown icon for the boost " +
                             gh::EnumInfo<RecruitItemTypeEnum>::ToString(boost.itemType));
    }

    const std::string progressKey(gh::EnumInfo<TypeOfMessage>::Name(TypeOfMessage::DoseProgressImmediately));
    for (RecruitItemTypeEnum type : needDeleteList) {
        auto it = saveDomain->recruitDict.find(type);
        if (it == saveDomain->recruitDict.end()) continue;
        saveDomain->recruitDict.erase(it);
        Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
        if (type == RecruitItemTypeEnum::InstanceEnter) {
            for (const char* entrance : {"301", "302", "303", "304", "305"}) bus.SendMessage(progressKey + entrance, "");
        } else if (type == RecruitItemTypeEnum::InstanceJiaGong) {
            bus.SendMessage(progressKey + "11", "");
        }
    }

    const std::int64_t left = static_cast<std::int64_t>(saveDomain->allHaveTimeAD) - d;
    if (left <= 0) {
        saveDomain->allHaveTimeAD = 0;
        canADdouble = false;
    } else {
        saveDomain->allHaveTimeAD = ClampToInt32(left);
        canADdouble = true;
    }
}
