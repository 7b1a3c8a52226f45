// Offers, map cards, shop items, recruits and tutorial steps, as the screens and the economy find
// them.

#include <set>

#include "engine/platform/BigInt.h"
#include "src/data/ConfigManager.h"
#include "tests/content/tables/ContentTables.h"

using namespace content;

class OfferTables : public MapTables {};

TEST_P(OfferTables, PopupKeysCarryTheIdsTheScreensBranchOn) {
    const std::pair<const char*, int> offers[] = {{"ad1", 1}, {"ad2", 3}, {"ad3", 4}};
    for (const auto& [type, id] : offers) {
        auto row = FindRow(t->PopupDataBytype, type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_EQ(row->ID, id) << type;
    }
    auto sister = FindRow(t->PopupDataBytype, "ad4");
    ASSERT_NE(sister, nullptr);
    EXPECT_NE(TextOf(*t, sister->desKey2), nullptr) << "the double-income offer shows a second description";
}

TEST_P(OfferTables, ThreeMapCardsAndTheSecondMapsPrice) {
    ASSERT_EQ(t->SceneData.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t->SceneData[static_cast<std::size_t>(i)]->ID, i + 1);
    EXPECT_EQ(gh::BigInt::Parse(FindRow(t->SceneDataByID, 1)->BuyCost), 0);
    EXPECT_EQ(gh::BigInt::Parse(FindRow(t->SceneDataByID, 2)->BuyCost),
              gh::BigInt(ConfigManager::newSceneMoney));
}

TEST_P(OfferTables, ShopBoostsFindTheirStationByNameOnThisMap) {
    const auto n = static_cast<std::int32_t>(t->ShopData.size());
    for (std::int32_t id = 1; id <= n; ++id)
        ASSERT_NE(FindRow(t->ShopDataByID, id), nullptr) << "the shop lists 1 to n";
    auto text = [&](LocalEnum key) {
        auto row = TextOf(*t, key);
        return row ? row->Chinese : std::string();
    };
    // Items 1-3 are always listed and belong to no station; 3 is the walking speed.
    for (std::int32_t id = 1; id <= 3; ++id) {
        auto row = FindRow(t->ShopDataByID, id);
        EXPECT_EQ(StationOfName(text(row->NameKey), map()), -1) << id;
        for (int s = 1; s <= 9; ++s) EXPECT_FALSE(Contains(row->PiPei, ShortNameOfStation(s))) << id;
    }
    auto first = [&](auto pred) -> std::shared_ptr<ShopData> {
        for (std::int32_t id = 1; id <= n; ++id) {
            auto row = FindRow(t->ShopDataByID, id);
            if (pred(*row)) return row;
        }
        return nullptr;
    };
    EXPECT_NE(first([](const ShopData& r) { return Contains(r.PiPei, "招聘"); }), nullptr);
    EXPECT_NE(first([](const ShopData& r) { return Contains(r.PiPei, "多人"); }), nullptr);
    for (int s = 1; s <= 9; ++s) {
        for (const char* kind : {"收益", "加工"}) {
            // The economy takes the first item whose match text has the station's short name and the kind;
            // the shop lists it once that station is built and tells that station.
            auto row = first([&](const ShopData& r) {
                return Contains(r.PiPei, ShortNameOfStation(s)) && Contains(r.PiPei, kind);
            });
            ASSERT_NE(row, nullptr) << "station " << s << " " << kind;
            EXPECT_EQ(StationOfName(text(row->NameKey), map()), s) << text(row->NameKey);
            EXPECT_EQ(StationOfName(text(row->Deskey), map()), s) << text(row->Deskey);
            EXPECT_GT(row->effect, 0.0f);
            EXPECT_GT(row->effectMax, 0.0f);
            if (std::string(kind) == "加工") {
                // Work time is multiplied by 1 - level; the last purchase may pass the maximum by one step.
                EXPECT_LT(row->effectMax + row->effect, 1.0f);
            }
        }
    }
}

TEST(ShopTables, BothMapsShareIdsAndMatchTexts) {
    // The maps share one table of shop levels by id, keeping the match text of the first map that had it.
    auto a = LoadMap(1);
    auto b = LoadMap(2);
    ASSERT_EQ(a->ShopData.size(), b->ShopData.size());
    for (const auto& row : a->ShopData) {
        auto other = FindRow(b->ShopDataByID, row->ID);
        ASSERT_NE(other, nullptr) << row->ID;
        EXPECT_EQ(other->PiPei, row->PiPei) << row->ID;
        EXPECT_EQ(other->effect, row->effect) << row->ID;
        EXPECT_EQ(other->effectMax, row->effectMax) << row->ID;
    }
}

TEST_P(OfferTables, RecruitsCoverEveryTierAndKind) {
    std::set<std::string> tiers;
    std::set<std::int32_t> kinds;
    for (const auto& r : t->RecuitData) {
        SCOPED_TRACE("recruit " + std::to_string(r->ID));
        tiers.insert(r->picBg);
        kinds.insert(r->itemType);
        EXPECT_TRUE(r->effectType == 1 || r->effectType == 2);
        EXPECT_EQ(Contains(r->DesPiPei, "临时工"), r->itemType == 5);
        EXPECT_EQ(Contains(r->DesPiPei, "瞬间"), r->itemType == 6 || r->itemType == 7);
        if (r->effectType == 1) {
            EXPECT_GT(r->effectTime, 0) << "a timed boost lasts";
        }
        if (r->itemType == 5) {
            EXPECT_GE(r->effectVal, 1.0f) << "at least one temporary worker";
        }
        if (r->itemType == 6 || r->itemType == 7) {
            EXPECT_EQ(r->effectType, 1) << "instant work must end";
        }
        EXPECT_GT(r->effectVal, 0.0f);
    }
    EXPECT_EQ(tiers, (std::set<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(kinds, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
    // Four different cards can always be drawn beside one active boost of each kind.
    EXPECT_GE(t->RecuitData.size(), 4u + 7u);
}

TEST_P(OfferTables, EveryTutorialPhaseRunsToItsEnd) {
    // First step and last step of each phase: the first factory, the balloon, the entrance press, the
    // second station, buying the second map, the second map.
    const std::pair<int, int> phases[] = {{1, 27}, {101, 104}, {201, 204}, {28, 34}, {35, 39}, {40, 45}};
    std::set<int> inPhase;
    const auto& noDialog = ConfigManager::Instance().guidnOShowDialogIDList;
    for (const auto& [from, to] : phases) {
        for (int id = from; id <= to; ++id) {
            auto step = FindRow(t->TalkDataByid, id);
            ASSERT_NE(step, nullptr) << "step " << id;
            SCOPED_TRACE("step " + std::to_string(id));
            inPhase.insert(id);
            EXPECT_EQ(step->isOver, id == to) << "only the phase's last step ends it";
            EXPECT_TRUE(step->showUICanvas.empty() || IsCanvasName(step->showUICanvas)) << step->showUICanvas;
            EXPECT_TRUE(step->arrowPos.empty() || IsArrowName(step->arrowPos)) << step->arrowPos;
            if (step->isShowArrow) {
                EXPECT_FALSE(step->arrowPos.empty());
            }
            if (step->isShowFinger) {
                EXPECT_FALSE(step->fingerPointName.empty());
            }
            if (Contains(step->fingerPointName, "返回")) {
                EXPECT_FALSE(step->showUICanvas.empty()) << "the screen it closes";
            }
            const bool dialog = std::find(noDialog.begin(), noDialog.end(), id) == noDialog.end();
            if (dialog) {
                auto text = TextOf(*t, step->localKey);
                ASSERT_NE(text, nullptr) << "a dialogue step needs its text";
                EXPECT_FALSE(text->Chinese.empty());
            }
            if (id <= 4) {
                EXPECT_TRUE(step->isAutoSkip) << "steps 1-4 ignore taps";
            }
        }
    }
    // The steps whose tap presses a button for the player point the finger at it.
    for (int id : {12, 18, 24, 31, 103, 203}) EXPECT_TRUE(FindRow(t->TalkDataByid, id)->isShowFinger) << id;
    for (const auto& step : t->TalkData)
        EXPECT_TRUE(inPhase.count(step->id)) << "step " << step->id << " in no phase";
    EXPECT_NE(TextOf(*t, LocalEnum::GuidTalkerName), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothMaps, OfferTables, ::testing::Values(1, 2));
