/*
 * Converts between station names and station numbers, picks the letter spacing of a label by its
 * text length, and builds the path of a recruit picture. The functions keep no state; the number
 * lookup reads the current map from the save, and the spacing comes from the screen manager.
 */
#include "src/ui/QorvExtension.h"

#include "engine/ui/Text.h"
#include "src/state/GlobalData.h"
#include "src/ui/UIManagerK.h"

std::string QorvExtension::GetRightPicRecruit(std::string_view picName) {
    return "ui/招聘市场icon/" + std::string(picName);
}

std::string QorvExtension::GetGongXuNameBgNum(std::int32_t n) {
    static const char* const names[] = {"底盘", "轮胎", "车身", "引擎", "内饰", "门窗", "涂装", "质量", "性能"};
    if (n < 1 || n > 9) return "no";
    return names[n - 1];
}

// Without a hub or a multi-map save the lookup counts as map 1, so "引擎" gives 4.
std::int32_t QorvExtension::GetGongXuNumBgString(std::string_view name3) {
    const GlobalData* hub = GlobalData::Instance;
    const std::int32_t scene = hub && hub->saveMultiDomain ? hub->saveMultiDomain->sceneNum : 1;
    return GetGongXuNumBgString(name3, scene);
}

// Matches by substring in a fixed order, so a name holding both "底盘" and "引擎" gives 1. The names
// from GetGongXuNameBgNum do not follow the map: 3 gives "车身", which on map 2 maps back to 4.
std::int32_t QorvExtension::GetGongXuNumBgString(std::string_view name3, std::int32_t sceneNum) {
    const bool map2 = sceneNum == 2;
    auto has = [name3](std::string_view word) { return name3.find(word) != std::string_view::npos; };
    if (has("底盘")) return 1;
    if (has("轮胎")) return 2;
    if (has("车身") || has("车架")) return map2 ? 4 : 3;
    if (has("引擎")) return map2 ? 3 : 4;
    if (has("内饰")) return 5;
    if (has("门窗")) return 6;
    if (has("涂装")) return 7;
    if (has("质量")) return 8;
    if (has("性能")) return 9;
    return -1;
}

// "底盘" is six bytes but has two lead bytes, so it counts as 2 and gets space2.
std::size_t QorvExtension::CountLetters(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;  // every byte but a continuation byte starts a letter
    return n;
}

void QorvExtension::SetTextWithSpacing(gh::Text* label, const std::string& str) {
    if (!label) return;
    const UIManagerK* ui = UIManagerK::Existing();
    const float space2 = ui ? ui->space2 : 0.0f;
    const float space4 = ui ? ui->space4 : 0.0f;
    label->characterSpacing = CountLetters(str) < 3 ? space2 : space4;
    label->SetText(str);
}
