#pragma once
// Volume factors of the station sounds and of the sale sound, set on the scene object:
//   Lv1_1  "Audios/SoundFX/机器音效/LV1_1"      Lv1_2  "Audios/SoundFX/机器音效/LV1_2"
//   Lv7    "Audios/SoundFX/机器音效/L7"         Else   "Audios/SoundFX/机器音效/其他"
//   Money  "Audios/SoundFX/回收部件/MoneyChange"

#include <string_view>

#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"

class TestSound : public Oxbow::OxSingletonMono<TestSound> {
public:
    static constexpr std::string_view FullTypeName = "TestSound";

    float Lv1_1 = 0.8f;
    float Lv1_2 = 0.8f;
    float Lv7 = 0.85f;
    float Money = 1.0f;
    float Else = 1.0f;

    static void Describe(gh::TypeBuilder<TestSound>& t);
};
