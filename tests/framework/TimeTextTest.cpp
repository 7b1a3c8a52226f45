#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/framework/OxNumber.h"
#include "src/framework/OxStringFormat.h"

using Oxbow::OxNumber;
using Oxbow::OxStringFormat;

TEST(TimeTexts, Examples) {
    struct Case {
        int seconds;
        std::string chinese, english, clock;
    };
    const std::vector<Case> cases = {
        {0, "0秒", "", "00:00"},
        {59, "59秒", " 59s", "00:59"},
        {125, "2分钟5秒", " 2m 5s", "02:05"},
        {3600, "1小时0分钟0秒", "1h", "01:00:00"},
        {3725, "1小时2分钟5秒", "1h 2m 5s", "01:02:05"},
        {90061, "25小时1分钟1秒", "1d1h 1m", "01:01:01"},
        // More edges.
        {60, "1分钟0秒", " 1m", "01:00"},
        {86399, "23小时59分钟59秒", "23h 59m 59s", "23:59:59"},
        {86400, "24小时0分钟0秒", "1d", "00:00"},
        {86459, "24小时0分钟59秒", "1d", "00:59"},
        {86460, "24小时1分钟0秒", "1d 1m", "01:00"},
        {90000, "25小时0分钟0秒", "1d1h", "01:00:00"},
        {-5, "-5秒", "", "00:00"},
        {-90061, "-90061秒", "", "00:00"},
        {std::numeric_limits<int>::max(), "596523小时14分钟7秒", "24855d3h 14m", "03:14:07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(OxNumber::GetTimeFormat(c.seconds), c.chinese);
        EXPECT_EQ(OxNumber::GetTimeFormatDayEng(c.seconds), c.english);
        EXPECT_EQ(OxStringFormat::Instance().TimeFormat(c.seconds), c.clock);
    }
}

TEST(TimeTexts, ChineseDayTextUsesTheSameLayout) {
    EXPECT_EQ(OxNumber::GetTimeFormatDayHanZi(90061), "1天1小时 1分钟");
    EXPECT_EQ(OxNumber::GetTimeFormatDayHanZi(3725), "1小时 2分钟 5秒");
    EXPECT_EQ(OxNumber::GetTimeFormatDayHanZi(125), " 2分钟 5秒");
    EXPECT_EQ(OxNumber::GetTimeFormatDayHanZi(0), "");
}

TEST(TimeTexts, ClockTextRejectsValuesBeyond32Bits) {
    const OxStringFormat& f = OxStringFormat::Instance();
    EXPECT_EQ(&f, &OxStringFormat::Instance());
    const std::int64_t max = std::numeric_limits<std::int32_t>::max();
    const std::int64_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(f.TimeFormat(min), "00:00");
    EXPECT_THROW(f.TimeFormat(max + 1), std::overflow_error);
    EXPECT_THROW(f.TimeFormat(min - 1), std::overflow_error);
    EXPECT_THROW(f.TimeFormat(std::numeric_limits<std::int64_t>::max()), std::overflow_error);
}
