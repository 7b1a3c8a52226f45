#pragma once
// Language of the shown texts.

#include <span>

#include "engine/reflect/EnumInfo.h"

enum class LocalTypeEnum : int { CHINESE = 0, ENGLISH = 1 };

std::span<const gh::EnumEntry<LocalTypeEnum>> DescribeEnum(LocalTypeEnum*);
