#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/RecordFields.h"

namespace {

enum class Kind { Small = 1, Large = 7 };
std::span<const gh::EnumEntry<Kind>> DescribeEnum(Kind*) {
    static constexpr gh::EnumEntry<Kind> entries[] = {GH_ENUM_ENTRY(Kind, Small), GH_ENUM_ENTRY(Kind, Large)};
    return entries;
}

// A text value type like a big integer: ToString and Parse.
struct Amount {
    std::string digits = "0";
    std::string ToString() const { return digits; }
    static std::optional<Amount> Parse(std::string_view text) {
        if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return Amount{std::string(text)};
    }
};

struct Inner {
    static constexpr std::string_view kRecordName = "Inner";
    std::int32_t id = 5;
    float rate = 0.1f;
    static void Describe(gh::RecordFields<Inner>& f) {
        f.Field("id", &Inner::id).Field("rate", &Inner::rate);
    }
};

// Members deliberately not in alphabetical order.
struct Sample {
    static constexpr std::string_view kRecordName = "Sample";
    std::string zeta = "z";
    std::int32_t alpha = -1;
    std::int64_t big = 0;
    bool flag = true;
    double ratio = 0.5;
    Kind kind = Kind::Large;
    Inner inner;
    std::vector<std::int32_t> list{1, 2};
    std::map<std::int32_t, Inner> byNumber;
    std::map<Kind, std::int32_t> byKind;
    std::map<std::string, std::int32_t> byText;
    std::optional<std::string> note;
    std::optional<std::map<std::string, std::int32_t>> never;
    std::shared_ptr<std::map<std::int32_t, Inner>> shared;
    Amount coins;

    static void Describe(gh::RecordFields<Sample>& f) {
        f.Field("zeta", &Sample::zeta)
            .Field("alpha", &Sample::alpha)
            .Field("big", &Sample::big)
            .Field("flag", &Sample::flag)
            .Field("ratio", &Sample::ratio)
            .Field("kind", &Sample::kind)
            .Field("inner", &Sample::inner)
            .Field("list", &Sample::list)
            .Field("byNumber", &Sample::byNumber)
            .Field("byKind", &Sample::byKind)
            .Field("byText", &Sample::byText)
            .Field("note", &Sample::note)
            .Field("never", &Sample::never)
            .Field("shared", &Sample::shared)
            .Field("coins", &Sample::coins);
    }
};

struct Repaired {
    static constexpr std::string_view kRecordName = "Repaired";
    std::int32_t row = -11;
    static void Fix(Repaired& r) {
        if (r.row < 1) r.row = 1;
    }
    static void Describe(gh::RecordFields<Repaired>& f) {
        f.Field("row", &Repaired::row).AfterRead(&Repaired::Fix);
    }
};

TEST(RecordFields, WritesDeclarationOrderAndEveryKind) {
    Sample s;
    s.big = 9007199254740993;  // not representable as a double
    s.byNumber = {{10, Inner{}}, {2, Inner{}}};
    s.byKind = {{Kind::Large, 3}, {Kind::Small, 4}};
    s.byText = {{"b", 1}, {"a", 2}};
    s.coins.digits = "90000000000000000000000000001";
    EXPECT_EQ(gh::ToJsonText(s),
              R"({"zeta":"z","alpha":-1,"big":9007199254740993,"flag":true,"ratio":0.5,"kind":7,)"
              R"("inner":{"id":5,"rate":0.1},"list":[1,2],)"
              R"("byNumber":{"2":{"id":5,"rate":0.1},"10":{"id":5,"rate":0.1}},)"
              R"("byKind":{"Small":4,"Large":3},"byText":{"a":2,"b":1},)"
              R"("note":null,"never":null,"shared":null,"coins":"90000000000000000000000000001"})");
}

TEST(RecordFields, AbsentTextFollowsTheConvention) {
    Sample s;
    gh::Json nulls = gh::ToJson(s, gh::JsonConvention::Nulls());
    gh::Json empties = gh::ToJson(s, gh::JsonConvention::EmptyTexts());
    EXPECT_TRUE(nulls["note"].is_null());
    EXPECT_EQ(empties["note"], "");
    EXPECT_TRUE(empties["never"].is_null());  // only texts become ""
    s.note = "hi";
    EXPECT_EQ(gh::ToJson(s, gh::JsonConvention::EmptyTexts())["note"], "hi");
}

TEST(RecordFields, RoundTripKeepsEveryValue) {
    Sample s;
    s.zeta = "底盘";
    s.alpha = INT32_MIN;
    s.big = INT64_MAX;
    s.flag = false;
    s.ratio = 1.0 / 3.0;
    s.kind = Kind::Small;
    s.inner.rate = 3.4028235e38f;
    s.list = {};
    s.byNumber = {{-3, Inner{8, 2.5f}}};
    s.byKind = {{Kind::Small, 1}};
    s.note = "";
    s.never = std::map<std::string, std::int32_t>{{"x", 1}};
    s.shared = std::make_shared<std::map<std::int32_t, Inner>>();
    s.coins.digits = "123456789012345678901234567890";

    Sample back;
    ASSERT_TRUE(gh::FromJsonText(gh::ToJsonText(s), back));
    EXPECT_EQ(gh::ToJsonText(back), gh::ToJsonText(s));
    EXPECT_EQ(back.inner.rate, 3.4028235e38f);
    EXPECT_EQ(back.ratio, 1.0 / 3.0);
    ASSERT_TRUE(back.note.has_value());
    EXPECT_EQ(*back.note, "");
}

TEST(RecordFields, MissingAndNullMembersKeepDefaults) {
    Sample back;
    gh::LogCapture log;
    ASSERT_TRUE(gh::FromJsonText(R"({"alpha":4,"zeta":null,"unknown":[1],"inner":{}})", back));
    EXPECT_EQ(back.alpha, 4);
    EXPECT_EQ(back.zeta, "z");
    EXPECT_EQ(back.inner.id, 5);
    EXPECT_EQ(back.list, (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RecordFields, WrongTypesAreLoggedAndKeepDefaults) {
    struct Case {
        const char* json;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"alpha":"4"})", "JSON Sample.alpha: expected integer, found text; the default is kept"},
        {R"({"alpha":4.5})", "JSON Sample.alpha: expected integer, found number; the default is kept"},
        {R"({"alpha":2147483648})", "JSON Sample.alpha: expected integer in range, found integer"},
        {R"({"flag":1})", "JSON Sample.flag: expected bool, found integer"},
        {R"({"zeta":5})", "JSON Sample.zeta: expected text, found integer"},
        {R"({"kind":3})", "JSON Sample.kind: expected a known enumeration value"},
        {R"({"inner":{"rate":1e300}})", "JSON Sample.inner.rate: expected number in float range"},
        {R"({"inner":[]})", "JSON Sample.inner: expected object, found array"},
        {R"({"list":{}})", "JSON Sample.list: expected array, found object"},
        {R"({"coins":"12x"})", "JSON Sample.coins: expected a valid amount, found text"},
        {R"({"coins":12})", "JSON Sample.coins: expected text, found integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        gh::LogCapture log;
        Sample back;
        ASSERT_TRUE(gh::FromJsonText(c.json, back));
        EXPECT_EQ(gh::ToJsonText(back), gh::ToJsonText(Sample{}));
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0].second);
    }
}

TEST(RecordFields, ContainersAreReplacedAndBadEntriesDropped) {
    gh::LogCapture log;
    Sample back;
    ASSERT_TRUE(gh::FromJsonText(R"({"list":[7,"x",null,8],"byNumber":{"1":{"id":2},"one":{"id":3},"4":5},)"
                                 R"("byKind":{"Large":1,"1":2,"Huge":3}})",
                                 back));
    EXPECT_EQ(back.list, (std::vector<std::int32_t>{7, 8}));
    ASSERT_EQ(back.byNumber.size(), 1u);
    EXPECT_EQ(back.byNumber.at(1).id, 2);
    EXPECT_EQ(back.byKind, (std::map<Kind, std::int32_t>{{Kind::Small, 2}, {Kind::Large, 1}}));
    EXPECT_TRUE(log.Contains("JSON Sample.list.1: expected integer, found text"));
    EXPECT_TRUE(log.Contains("JSON Sample.list.2: null entry dropped"));
    EXPECT_TRUE(log.Contains("JSON Sample.byNumber.one: entry with an unreadable key dropped"));
    EXPECT_TRUE(log.Contains("JSON Sample.byNumber.4: expected object, found integer"));
    EXPECT_TRUE(log.Contains("JSON Sample.byKind.Huge: entry with an unreadable key dropped"));
}

TEST(RecordFields, WholeValueOfTheWrongKindIsRefused) {
    gh::LogCapture log;
    Sample back;
    back.alpha = 42;
    EXPECT_FALSE(gh::FromJsonText("[1,2]", back));
    EXPECT_FALSE(gh::FromJsonText("{not json", back));
    EXPECT_EQ(back.alpha, 42);
}

TEST(RecordFields, AfterReadRepairsRunOnEveryRead) {
    Repaired r;
    ASSERT_TRUE(gh::FromJsonText("{}", r));
    EXPECT_EQ(r.row, 1);
    ASSERT_TRUE(gh::FromJsonText(R"({"row":6})", r));
    EXPECT_EQ(r.row, 6);
}

TEST(RecordFields, TypeNames) {
    EXPECT_EQ(gh::JsonTypeName<std::int32_t>(), "int");
    EXPECT_EQ(gh::JsonTypeName<std::int64_t>(), "long");
    EXPECT_EQ(gh::JsonTypeName<std::string>(), "string");
    EXPECT_EQ(gh::JsonTypeName<Sample>(), "Sample");
    EXPECT_EQ((gh::JsonTypeName<std::map<std::int32_t, std::vector<Inner>>>()), "map<int,list<Inner>>");
    EXPECT_EQ(gh::JsonTypeName<std::optional<float>>(), "float?");
}

TEST(Json, ParseAndDumpNeverThrow) {
    std::string error;
    EXPECT_FALSE(gh::ParseJson("{\"a\":", &error).has_value());
    EXPECT_FALSE(error.empty());
    gh::Json bad = std::string(
        "a\xff"
        "b");
    EXPECT_EQ(gh::DumpJson(bad),
              "\"a\xEF\xBF\xBD"
              "b\"");
    gh::Json ordered = gh::Json::object();
    ordered["z"] = 1;
    ordered["a"] = 2;
    EXPECT_EQ(gh::DumpJson(*gh::ParseJson(gh::DumpJson(ordered))), R"({"z":1,"a":2})");
}

}  // namespace
