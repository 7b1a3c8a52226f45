#include <gtest/gtest.h>

#include "engine/reflect/EnumInfo.h"
#include "src/data/LocalEnum.h"
#include "src/data/LocalTypeEnum.h"
#include "src/data/LocalizationPanelTypeEnum.h"

using Keys = gh::EnumInfo<LocalEnum>;

TEST(LocalEnum, NumbersOfGeneratedAndSingleKeys) {
    const std::pair<std::string_view, int> cases[] = {
        {"SceneChangetxtBeiShu", 42},
        {"BuildtxtItemBuildBtn", 52},
        {"DataGettxtItemDes4", 62},
        {"ParktxtGrade", 88},
        {"RecruittxtItemFresh", 92},
        {"ResttxtDesItem1", 102},
        {"gymtxtTitle", 111},
        {"BuildConfigItemName1", 153},
        {"BuildConfigItemDes1", 154},
        {"BuildConfigItemName9", 169},
        {"BuildConfigItemDes9", 170},
        {"ShopConfigItemDes9", 188},
        {"PopupConfigItemTitle1", 228},
        {"TaskConfigItemDes15", 265},
        {"UpgradeConfigDL1ItemTitle1", 274},
        {"UpgradeConfigDL1ItemDes1", 289},
        {"UpgradeConfigDL1ItemTitleX1", 304},
        {"UpgradeConfigDL1ItemDesX15", 333},
        {"UpgradeConfigDL2ItemTitle1", 334},
        {"UpgradeConfigDL3ItemDesX15", 453},
        {"UpgradeConfigDL1", 454},
        {"UpgradeConfigDL9", 462},
        {"UpgradeConfigDL4ItemTitle1", 463},
        {"UpgradeConfigDL5ItemDes7", 544},
        {"UpgradeConfigDL9ItemDesX15", 822},
        {"TaskConfigItemTitle16", 823},
        {"TaskConfigItemTitle391", 1198},
        {"TaskConfigItemDes16", 1199},
        {"TaskConfigItemDes391", 1574},
        {"ShopConfigItemTitle10", 1575},
        {"ShopConfigItemDes21", 1598},
        {"RecruitConfigItem1Title", 1599},
        {"RecruitConfigItem27Title", 1625},
        {"RecruitConfigItem1Des1", 1626},
        {"RecruitConfigItem1Des27", 1652},
        {"RecruitConfigItem2Des1", 1653},
        {"RecruitConfigItem2Des27", 1679},
        {"gymtxtbtnBuy", 1680},
        {"offlineDesLeft", 1699},
        {"SceneChangeDesTop4", 1706},
        {"GuidTalkerName", 1708},
        {"Guid1", 1709},
        {"Guid50", 1758},
        {"PopupConfigItem2Des5", 1764},
    };
    for (const auto& [name, number] : cases) {
        auto key = Keys::Parse(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*key), number) << name;
    }
}

TEST(LocalEnum, GapsHaveNoKeyAndTheRangeIsFixed) {
    for (int n : {41, 51, 89, 90, 91, 189, 200, 227, 1765}) EXPECT_FALSE(Keys::IsDefined(n)) << n;
    const auto entries = Keys::Entries();
    EXPECT_EQ(entries.size(), 1680u);
    EXPECT_EQ(static_cast<int>(entries.front().value), 42);
    EXPECT_EQ(entries.front().name, "SceneChangetxtBeiShu");
    EXPECT_EQ(static_cast<int>(entries.back().value), 1764);
    EXPECT_FALSE(Keys::Parse("TaskConfigItemTitle392").has_value());
    EXPECT_FALSE(Keys::Parse("UpgradeConfigDL1ItemTitle16").has_value());
}

TEST(LocalEnum, PanelNamesAndLabelNamesMakeKeys) {
    using Panels = gh::EnumInfo<LocalizationPanelTypeEnum>;
    EXPECT_EQ(Panels::Entries().size(), 16u);
    EXPECT_EQ(Keys::Parse(std::string(Panels::Name(LocalizationPanelTypeEnum::gym)) + "txtTitle"),
              LocalEnum::gymtxtTitle);
    EXPECT_EQ(Keys::Parse(std::string(Panels::Name(LocalizationPanelTypeEnum::Park)) + "txtTitle"),
              LocalEnum::ParktxtTitle);
    EXPECT_EQ(static_cast<int>(LocalizationPanelTypeEnum::AD), 15);
    EXPECT_EQ(gh::EnumInfo<LocalTypeEnum>::Parse("ENGLISH"), LocalTypeEnum::ENGLISH);
    EXPECT_EQ(static_cast<int>(LocalTypeEnum::CHINESE), 0);
}
