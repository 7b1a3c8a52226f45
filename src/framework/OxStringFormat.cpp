#include "src/framework/OxStringFormat.h"

#include <limits>
#include <stdexcept>

namespace Oxbow {

namespace {

void AppendTwoDigits(std::string& out, int v) {
    if (v < 10) out += '0';
    out += std::to_string(v);
}

}  // namespace

std::string OxStringFormat::TimeFormat(std::int64_t second) const {
    if (second < std::numeric_limits<std::int32_t>::min() ||
        second > std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("TimeFormat: " + std::to_string(second) +
                                  " seconds do not fit a 32-bit integer");
    if (second <= 0) return "00:00";
    const int s = static_cast<int>(second);
    const int hours = s / 3600 % 24;
    const int minutes = s / 60 % 60;
    const int seconds = s % 60;
    std::string out;
    if (hours > 0) {
        AppendTwoDigits(out, hours);
        out += ':';
    }
    AppendTwoDigits(out, minutes);
    out += ':';
    AppendTwoDigits(out, seconds);
    return out;
}

}  // namespace Oxbow
