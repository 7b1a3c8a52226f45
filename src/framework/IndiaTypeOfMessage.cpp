#include "src/framework/IndiaTypeOfMessage.h"

std::span<const gh::EnumEntry<IndiaTypeOfMessage>> DescribeEnum(IndiaTypeOfMessage*) {
    static constexpr gh::EnumEntry<IndiaTypeOfMessage> entries[] = {
        GH_ENUM_ENTRY(IndiaTypeOfMessage, IndiaFindTriggerPoint),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, IndiatGetTriggerPoint),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, IndiaswitchLevel),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, IndiaAppointMachine),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, CreateNewMachine),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, ParkAreaCloseTree),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, ParkAreaOpenParking),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, EntrancePropUnlock),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaLoungeFirst),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaLoungeSecond),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaLoungeThird),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaLoungeFourth),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaFirstLoungePlus),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaSecondLoungePlus),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaThirdLoungePlus),
        GH_ENUM_ENTRY(IndiaTypeOfMessage, UnlockIndiaFourthLoungePlus),
    };
    return entries;
}
