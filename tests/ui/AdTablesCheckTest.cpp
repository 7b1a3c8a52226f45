// The content check's rules for the shop and staff-market tables, on a fixture content folder.
#include <gtest/gtest.h>

#include "tests/ui/UiTestFixture.h"
#include "tools/contentcheck/CanvasCheck.h"

namespace ui_test {
namespace {

// Adds nothing to the shared fixture; the name just groups the test and gives it the temporary
// content folder and the engine.
class AdTablesCheck : public UiTestFixture {};

// Plants one gap per rule and expects exactly one message for each, so both a missed gap and a
// surplus message fail the test.
TEST_F(AdTablesCheck, GapsInShopIdsMissingTiersAndTooFewIconsAreNamed) {
    const std::string recruitHeader =
        "ID\tNameKey\tDesKey\tDes2Key\teffectVal\tpic\tpicBg\trightK\teffectType\titemType\teffectTime\tDesPiPei\n";
    std::string recruit = recruitHeader;
    // The seventh column holds the tier: odd kinds get 1, kinds 2 and 6 get 2, kinds 4 and 8 get
    // 4. The tenth column is the kind itself, which makes eight different ones.
    for (int kind = 1; kind <= 8; ++kind)  // eight timed kinds, tiers 1, 2, 4, 5
        recruit += std::to_string(kind) + "\ta\tb\tc\t0.1\tp\t" + std::to_string(kind % 2 ? 1 : (kind % 4 ? 2 : 4)) +
                   "\t0\t1\t" + std::to_string(kind) + "\t60\tx\n";
    // Row 9 supplies tier 5, leaving 3 as the single gap. Its effectType is 2 instead of 1, so it
    // does not add to the eight timed kinds.
    recruit += "9\ta\tb\tc\t0.1\tp\t5\t0\t2\t1\t60\tx\n";
    // Three rows with ids 1, 2 and 4: the count asks for ids 1 to 3, so id 3 is reported.
    WriteFile("tables/map1/ShopData.tsv", "ID\tNameKey\tDeskey\teffect\tpic\teffectMax\tPiPei\n1\t\t\t0.1\t\t1\t\n"
                                          "2\t\t\t0.1\t\t1\t\n4\t\t\t0.1\t\t1\t\n");
    WriteFile("tables/map1/RecuitData.tsv", recruit);
    contentcheck::CanvasCheckContext context;
    context.contentDir = folder.Path();
    std::vector<std::string> tableProblems;
    // The check also looks at canvases, which this folder does not try to satisfy; keeping
    // messages that start with "tables/" leaves those out.
    for (const std::string& p : contentcheck::CheckAllCanvases(engine, context))
        if (p.rfind("tables/", 0) == 0) tableProblems.push_back(p);
    EXPECT_EQ(tableProblems,
              (std::vector<std::string>{
                  "tables/map1/ShopData: no row with id 3 (the shop lists ids 1 to the row count)",
                  "tables/map1/RecuitData: no row of tier 3",
                  "tables/map1/RecuitData: 8 timed boost kinds but 7 countdown icons in ui/canvas/Canvas_FlowIcon"}));
}

}  // namespace
}  // namespace ui_test
