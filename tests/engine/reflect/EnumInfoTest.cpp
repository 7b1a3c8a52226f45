#include <gtest/gtest.h>

#include "engine/reflect/EnumInfo.h"

namespace {
enum class Gappy { A = 42, B = 44, C = 1764 };
std::span<const gh::EnumEntry<Gappy>> DescribeEnum(Gappy*) {
    static constexpr gh::EnumEntry<Gappy> entries[] = {GH_ENUM_ENTRY(Gappy, A), GH_ENUM_ENTRY(Gappy, B),
                                                       GH_ENUM_ENTRY(Gappy, C)};
    return entries;
}
}  // namespace

TEST(EnumInfo, NamesAndValuesBothWaysWithGaps) {
    using I = gh::EnumInfo<Gappy>;
    EXPECT_EQ(I::Name(Gappy::C), "C");
    EXPECT_EQ(I::Parse("B"), Gappy::B);
    EXPECT_FALSE(I::Parse("D").has_value());
    EXPECT_FALSE(I::IsDefined(43));
    EXPECT_EQ(I::ToString(static_cast<Gappy>(43)), "43");
}
