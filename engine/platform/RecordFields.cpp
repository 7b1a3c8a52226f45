#include "engine/platform/RecordFields.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace gh::detail {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    // The shortest text that reads back as the same float, held as the double of that text, so
    // 0.1f is written "0.1" and not "0.10000000149011612".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, end, shortest);
    (void)ec;
    return Json(shortest);
}

bool WrongType(const JsonReadContext& ctx, std::string_view expected, const Json& found) {
    Log::Warning("JSON " + ctx.path + ": expected " + std::string(expected) + ", found " +
                 std::string(JsonKindName(found)) + "; the default is kept");
    return false;
}

void LogDropped(const JsonReadContext& ctx, std::string_view why) {
    Log::Warning("JSON " + ctx.path + ": " + std::string(why));
}

std::optional<std::int64_t> ParseKeyInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last || text.empty()) return std::nullopt;
    return value;
}

}  // namespace gh::detail
