#pragma once
// The second map's own bus event names (its free-station search and its room and prop kinds).
// A key is a value's name exactly as declared here.

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class IndiaTypeOfMessage {
    IndiaFindTriggerPoint = 0,
    IndiatGetTriggerPoint = 1,
    IndiaswitchLevel = 2,
    IndiaAppointMachine = 3,
    CreateNewMachine = 4,
    ParkAreaCloseTree = 5,
    ParkAreaOpenParking = 6,
    EntrancePropUnlock = 7,
    UnlockIndiaLoungeFirst = 8,
    UnlockIndiaLoungeSecond = 9,
    UnlockIndiaLoungeThird = 10,
    UnlockIndiaLoungeFourth = 11,
    UnlockIndiaFirstLoungePlus = 12,
    UnlockIndiaSecondLoungePlus = 13,
    UnlockIndiaThirdLoungePlus = 14,
    UnlockIndiaFourthLoungePlus = 15,
};

std::span<const gh::EnumEntry<IndiaTypeOfMessage>> DescribeEnum(IndiaTypeOfMessage*);
