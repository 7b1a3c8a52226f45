#pragma once
// The bus's event names. A key on OxMessageT is a value's name exactly as declared here
// ("UpdateProgressTime"), often followed by the decimal id of a station, room or entrance
// ("UpdateProgressTime305"). Senders and listeners on both maps meet only through these names, so
// a name must never change.

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class TypeOfMessage {
    None = 0,
    UnlockThirdLoungePlus = 1,
    UnlockFourthLoungePlus = 2,
    UnlockSecondLoungePlus = 3,
    UnlockFirstLoungePlus = 4,
    UnlockSecondFPlus = 5,
    UnlockFirstFPlus = 6,
    CreateNewSFApparatus = 7,
    CreateNewFFApparatus = 8,
    CreateNewParkOpen = 9,
    CreateNewParkArea = 10,
    CreateNewLoungeThird = 11,
    CreateNewLoungeFourth = 12,
    CreateNewLoungeSecond = 13,
    CreateNewLoungeFirst = 14,
    CreateNewEntrance = 15,
    CreateNewWardrobe = 16,
    switchLevel = 17,
    CreateNew = 18,
    IsTriggerMessage = 19,
    Target = 20,
    isRun = 21,
    FindTriggerPoint = 22,
    GetTriggerPoint = 23,
    AppointMachine = 24,
    UpdateCarParkTargets = 25,
    UpdateProgressTime = 26,
    DoseProgressImmediately = 27,
    UpdateWorkTimes = 28,
    UpdateTempWorkerCount = 29,
    UpdateNPCSpeed = 30,
    CarSpawnTime = 31,
    PassengerSpawnTime = 32,
    ShowHelicopterAD = 33,
    HideHelicopterAD = 34,
    CameraMoveBounds = 35,
    UpdateQueueNum = 36,
    ADLoaded = 37,
    ClickBalloon = 38,
    LvelUpProgressTimeByTap = 39,
};

std::span<const gh::EnumEntry<TypeOfMessage>> DescribeEnum(TypeOfMessage*);
