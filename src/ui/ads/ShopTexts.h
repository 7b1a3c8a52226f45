#pragma once
// The Chinese text of a text key whatever the display language: the shop and its rows find their
// station by the station's Chinese name in their texts.

#include <string>

#include "src/data/LocalEnum.h"

std::string ChineseTextOf(LocalEnum key);
