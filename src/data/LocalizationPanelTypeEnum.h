#pragma once
// Screens whose label keys are built from the panel name and the label's object name
// ("Park" + "txtTitle" gives the key ParktxtTitle).

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class LocalizationPanelTypeEnum : int {
    DataGet = 0,
    Build = 1,
    SceneChange = 2,
    GengYiShi = 3,
    Offline = 4,
    Park = 5,
    Poppup = 6,
    Recruit = 7,
    Rest = 8,
    RuKou = 9,
    Setting = 10,
    Shop = 11,
    Task = 12,
    Upgrade = 13,
    gym = 14,
    AD = 15,
};

std::span<const gh::EnumEntry<LocalizationPanelTypeEnum>> DescribeEnum(LocalizationPanelTypeEnum*);
