#pragma once
// Small helpers the screens share.

#include <cstdint>
#include <string>
#include <string_view>

class QorvExtension {
public:
    // The recruit picture of that name ("ui/招聘市场icon/" + name).
    static std::string GetRightPicRecruit(std::string_view picName);
    // The short name of station n ("底盘" for 1 ... "性能" for 9), "no" for any other number.
    static std::string GetGongXuNameBgNum(std::int32_t n);
};
