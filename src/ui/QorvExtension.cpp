#include "src/ui/QorvExtension.h"

std::string QorvExtension::GetRightPicRecruit(std::string_view picName) {
    return "ui/招聘市场icon/" + std::string(picName);
}

std::string QorvExtension::GetGongXuNameBgNum(std::int32_t n) {
    static const char* const names[] = {"底盘", "轮胎", "车身", "引擎", "内饰", "门窗", "涂装", "质量", "性能"};
    if (n < 1 || n > 9) return "no";
    return names[n - 1];
}
