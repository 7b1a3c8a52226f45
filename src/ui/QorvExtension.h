#pragma once
// Small helpers the screens share: the two-way mapping between a station's name and its number,
// the letter spacing of short texts, and the recruit pictures.

#include <cstdint>
#include <string>
#include <string_view>

namespace gh {
class Text;
}

class QorvExtension {
public:
    // The number 1-9 of the station whose name contains one of the station words (the first
    // word of the list found wins), -1 for none. On the second map the body is station 4 and the
    // engine station 3; on any other map the other way round.
    static std::int32_t GetGongXuNumBgString(std::string_view name3);
    // The same on a given map.
    static std::int32_t GetGongXuNumBgString(std::string_view name3, std::int32_t sceneNum);
    // The short name of station n ("底盘" for 1 ... "性能" for 9), "no" for any other number; the
    // same on every map.
    static std::string GetGongXuNameBgNum(std::int32_t n);
    // Sets the text with the wide spacing for texts of fewer than three letters, else the normal
    // one (the screen manager's space2 and space4; 0 without a manager).
    static void SetTextWithSpacing(gh::Text* label, const std::string& str);
    // The recruit picture of that name ("ui/招聘市场icon/" + name).
    static std::string GetRightPicRecruit(std::string_view picName);
    // Letters (code points) of a UTF-8 text.
    static std::size_t CountLetters(std::string_view text);
};
