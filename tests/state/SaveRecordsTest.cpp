#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/SaveStore.h"
#include "src/framework/OxSave.h"
#include "src/state/DataGetCanvasDomain.h"
#include "src/state/SaveSceneDomain.h"
#include "src/state/SceneDomain.h"
#include "tests/support/TempFolder.h"

namespace {

std::string Pretty(const gh::Json& json) {
    return gh::DumpJson(json, 2);
}

TEST(SaveRecords, NewRootRecordJson) {
    EXPECT_EQ(gh::ToJsonText(SaveSceneDomain{}),
              R"({"sceneDomainDict":{},"sceneNum":1,"guidContinueID":-1,"sceneCanvasShowItemNum":0,)"
              R"("guid1Over":false,"guid2Over":false,"guid3Over":false,"guid4Over":false,)"
              R"("guidBallonOver":false,"guidSpeedOver":false,"pelinBuildID":0})");
}

TEST(SaveRecords, NewMapRecordJson) {
    const char* golden = R"({
  "currency": {
    "money": "20000",
    "diamond": 100,
    "infinityMoney": "0"
  },
  "music": {
    "musicOn": true,
    "fxOn": true
  },
  "parkLot": {
    "lvPark": 1,
    "lvEnter": 1,
    "lvEnterWoker": 1
  },
  "restRoomDict": {
    "1": {
      "idk": 1,
      "shouHJNum": 0,
      "lineNum": 5,
      "time": 10.0,
      "lv": 1
    }
  },
  "gymRoomDict": {
    "1": {
      "idk": 1,
      "shouHJNum": 0,
      "lineNum": 5,
      "time": 10.0,
      "lv": 1
    }
  },
  "gysRoomDict": {
    "1": {
      "lv": 1,
      "idK": 1
    }
  },
  "upgradeDict": {
    "1": {
      "nameDL": "底盘",
      "idDL": 1,
      "idXL": 1,
      "lvPart": 1,
      "lvRuanJian": 1,
      "liuShuiNum": 1,
      "madeNum": 0,
      "priceSale": "0",
      "makeEfficiency": 0,
      "priceSaleDataGet": "0"
    }
  },
  "shopDict": {},
  "rukouList": [
    {
      "idK": 1,
      "isSHowBtnBuy": false,
      "isSHowBtnUpgrade": true,
      "lv": 1,
      "time": 10,
      "lineNum": 5
    },
    {
      "idK": 2,
      "isSHowBtnBuy": true,
      "isSHowBtnUpgrade": true,
      "lv": 1,
      "time": 10,
      "lineNum": 5
    }
  ],
  "buildDict": {
    "1": {
      "idK": 1,
      "isBuildDone": true,
      "isCanClick": false
    },
    "2": {
      "idK": 2,
      "isBuildDone": false,
      "isCanClick": true
    },
    "3": {
      "idK": 3,
      "isBuildDone": false,
      "isCanClick": false
    },
    "4": {
      "idK": 4,
      "isBuildDone": false,
      "isCanClick": false
    },
    "5": {
      "idK": 5,
      "isBuildDone": false,
      "isCanClick": false
    },
    "6": {
      "idK": 6,
      "isBuildDone": false,
      "isCanClick": false
    },
    "7": {
      "idK": 7,
      "isBuildDone": false,
      "isCanClick": false
    },
    "8": {
      "idK": 8,
      "isBuildDone": false,
      "isCanClick": false
    },
    "9": {
      "idK": 9,
      "isBuildDone": false,
      "isCanClick": false
    }
  },
  "taskDoneList": [],
  "taskCreateStartID": -1,
  "taskDict": {},
  "buildUpgradeDLxlDict": null,
  "offLineSecond": 0,
  "guidDomain": {
    "guidID": 1,
    "isBuild": false,
    "isNewScene": false,
    "isOverGuid": false
  },
  "recruitDict": {},
  "taskIDDoneNoGet": [],
  "allHaveTimeAD": 0,
  "sceneNum": 1,
  "minGet": "-111",
  "privilegeData": {
    "addDia": false,
    "addCoin": false,
    "infinityCoin": false,
    "removeAdShop": false,
    "removeAdPopup": false,
    "removeAdDuoble": false,
    "removeAdRecruit": false,
    "allsec": 0
  },
  "replaceDuiHuanMa": [],
  "noMoreShowSisDoubleAD": false,
  "isStartMachineGuid": false,
  "isStartMachineGuidDone": false,
  "canSpeedUpMax": true,
  "isStartBalloonGuid": false,
  "balloonClickNum": 0,
  "isStartEnterSpeedGuid": false
})";
    EXPECT_EQ(Pretty(gh::ToJson(GameDataDomain{})), golden);
}

TEST(SaveRecords, MembersWithEnumerationsAndAbsentValues) {
    GameDataDomain map;
    RecruitDomain boost;
    boost.idK = 12;
    boost.itemType = RecruitItemTypeEnum::TmpWorker;
    boost.effectType = RecruitEffectTypeEnum::Number;
    boost.effectVal = 1.5f;
    map.recruitDict.emplace(boost.itemType, boost);
    map.recruitDict.emplace(RecruitItemTypeEnum::Move, RecruitDomain{});
    ItemShopDomain shop;
    shop.idK = 3;
    shop.lv = 0.3f;
    shop.piPei = "底盘收益";
    map.shopDict->emplace(3, shop);
    map.buildUpgradeDLxlDict = std::map<std::string, std::int32_t>{{"底盘", 2}};

    gh::Json json = gh::ToJson(map);
    EXPECT_EQ(gh::DumpJson(json["recruitDict"]),
              R"({"Move":{"idK":0,"itemType":3,"effectType":1,"effectVal":0.0,"timeCD":0,"pic":null},)"
              R"("TmpWorker":{"idK":12,"itemType":5,"effectType":2,"effectVal":1.5,"timeCD":0,"pic":null}})");
    EXPECT_EQ(gh::DumpJson(json["shopDict"]), R"({"3":{"idK":3,"lv":0.3,"piPei":"底盘收益"}})");
    EXPECT_EQ(gh::DumpJson(json["buildUpgradeDLxlDict"]), R"({"底盘":2})");

    GameDataDomain back;
    ASSERT_TRUE(gh::FromJson(json, back));
    EXPECT_EQ(gh::ToJson(back), json);
    EXPECT_EQ(back.recruitDict.at(RecruitItemTypeEnum::TmpWorker).effectType, RecruitEffectTypeEnum::Number);
    EXPECT_FALSE(back.recruitDict.at(RecruitItemTypeEnum::Move).pic.has_value());
}

TEST(SaveRecords, InitBuildAddsOnlyMissingSlots) {
    GameDataDomain map;
    map.buildDict.clear();
    for (std::int32_t n = 1; n <= 4; ++n) {
        ItemBuildUIDomain slot;
        slot.idK = n;
        slot.isBuildDone = true;
        map.buildDict.emplace(n, slot);
    }
    map.InitBuild();
    ASSERT_EQ(map.buildDict.size(), 9u);
    for (std::int32_t n = 1; n <= 4; ++n) EXPECT_TRUE(map.buildDict.at(n).isBuildDone) << n;
    for (std::int32_t n = 5; n <= 9; ++n) {
        EXPECT_EQ(map.buildDict.at(n).idK, n);
        EXPECT_FALSE(map.buildDict.at(n).isBuildDone);
        EXPECT_FALSE(map.buildDict.at(n).isCanClick);
    }

    map.rukouList.resize(5);
    map.InitRuKou();
    ASSERT_EQ(map.rukouList.size(), 2u);
    EXPECT_FALSE(map.rukouList[0].isSHowBtnBuy);
    EXPECT_TRUE(map.rukouList[1].isSHowBtnBuy);
}

TEST(SaveRecords, StationsAlwaysHaveAnUpgradeRow) {
    ItemUpgradeUIDomain station = ItemUpgradeUIDomain::NewStation("轮胎", 2);
    EXPECT_EQ(station.nameDL, "轮胎");
    EXPECT_EQ(station.idDL, 2);
    EXPECT_EQ(station.idXL, 1);
    EXPECT_EQ(ItemUpgradeUIDomain::NewStation("轮胎", 2, 7).idXL, 7);
    static_assert(!std::is_default_constructible_v<ItemUpgradeUIDomain>);

    // A stored station without a row id, or with the blank record's, reads as row 1.
    gh::LogCapture log;
    GameDataDomain map;
    ASSERT_TRUE(gh::FromJsonText(R"({"upgradeDict":{"1":{"nameDL":"底盘","idDL":1},)"
                                 R"("2":{"nameDL":"轮胎","idDL":2,"idXL":-11},"3":{"idDL":3,"idXL":4}}})",
                                 map));
    EXPECT_EQ(map.upgradeDict.at(1).idXL, 1);
    EXPECT_EQ(map.upgradeDict.at(2).idXL, 1);
    EXPECT_EQ(map.upgradeDict.at(3).idXL, 4);
    EXPECT_TRUE(log.Contains("Station 2 had upgrade row id -11; set to 1"));
}

TEST(SaveRecords, ShopTableIsSharedByAllMapsAndWrittenIntoEach) {
    SaveSceneDomain root;
    ItemShopDomain item;
    item.idK = 3;
    item.lv = 2.0f;
    item.piPei = "map one";
    root.sceneDomainDict[1].shopDict->emplace(3, item);
    item.lv = 5.0f;
    item.piPei = "map two";
    root.sceneDomainDict[2].shopDict->emplace(3, item);
    item.idK = 8;
    root.sceneDomainDict[2].shopDict->emplace(8, item);

    auto shared = root.ShareShopDict();
    EXPECT_EQ(root.sceneDomainDict.at(1).shopDict, shared);
    EXPECT_EQ(root.sceneDomainDict.at(2).shopDict, shared);
    EXPECT_EQ(shared->at(3).lv, 5.0f);          // the last map's level
    EXPECT_EQ(shared->at(3).piPei, "map one");  // the first map's item
    EXPECT_EQ(shared->size(), 2u);

    // A level bought on one map is seen and saved on every map.
    root.sceneDomainDict.at(2).shopDict->at(8).lv = 9.0f;
    gh::Json json = gh::ToJson(root);
    EXPECT_EQ(json["sceneDomainDict"]["1"]["shopDict"], json["sceneDomainDict"]["2"]["shopDict"]);
    EXPECT_EQ(json["sceneDomainDict"]["1"]["shopDict"]["8"]["lv"], 9.0);

    // Loaded maps get separate tables until they are shared again.
    SaveSceneDomain loaded;
    ASSERT_TRUE(gh::FromJson(json, loaded));
    EXPECT_NE(loaded.sceneDomainDict.at(1).shopDict, loaded.sceneDomainDict.at(2).shopDict);
    loaded.ShareShopDict();
    EXPECT_EQ(loaded.sceneDomainDict.at(1).shopDict, loaded.sceneDomainDict.at(2).shopDict);
}

class SaveRecordsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        gh::SaveSettings s;
        s.folder = folder.Path();
        s.password = "test password";
        s.iterations = 1000;
        Oxbow::OxSave::Instance().UseSettings(std::move(s));
        Oxbow::OxSave::Instance().InitRecord("ghvn");
    }
    gh::test::TempFolder folder;
};

TEST_F(SaveRecordsStoreTest, CoinsKeepEveryDigitThroughSaveAndLoad) {
    auto& save = Oxbow::OxSave::Instance();
    SaveSceneDomain root = save.LoadRecord<SaveSceneDomain>("qorv123");
    EXPECT_TRUE(root.sceneDomainDict.empty());
    const std::string coins[] = {"9000000000000000000", "9000000000000000123", "18446744073709551617",
                                 "-9223372036854775809", "1" + std::string(120, '0') + "7"};
    std::int32_t number = 1;
    for (const std::string& c : coins) {
        GameDataDomain& map = root.sceneDomainDict[number++];
        map.currency.money = c;
        map.currency.infinityMoney = c;
        map.upgradeDict.at(1).priceSale = c;
    }
    save.SaveRecord("qorv123", root);

    SaveSceneDomain back = save.LoadRecord<SaveSceneDomain>("qorv123");
    number = 1;
    for (const std::string& c : coins) {
        const GameDataDomain& map = back.sceneDomainDict.at(number++);
        EXPECT_EQ(map.currency.money, c);
        EXPECT_EQ(map.currency.infinityMoney, c);
        EXPECT_EQ(map.upgradeDict.at(1).priceSale, c);
    }
    EXPECT_EQ(gh::ToJson(back), gh::ToJson(root));
}

TEST_F(SaveRecordsStoreTest, OneMapRecordUnderTheRootKeyIsTold) {
    auto& save = Oxbow::OxSave::Instance();
    GameDataDomain old;
    old.currency.money = "123";
    save.SaveRecord("qorv123", old);
    EXPECT_THROW(save.LoadRecord<SaveSceneDomain>("qorv123"), gh::SaveTypeMismatch);
    EXPECT_EQ(save.LoadRecord<GameDataDomain>("qorv123").currency.money, "123");
}

TEST(SaveRecords, RecordsOutsideTheSave) {
    DataGetCanvasDomain names;
    EXPECT_EQ(names.buildCanvasItemNameDL, std::vector<std::string>{"底盘"});
    DataGetCanvasDomain other;
    other.buildCanvasItemNameDL.push_back("轮胎");
    names.copyData(other);
    EXPECT_EQ(names.buildCanvasItemNameDL.size(), 2u);
    EXPECT_EQ(SceneDomain{}.sceneNum, 1);

    GameDataDomain a;
    a.currency.money = "5";
    GameDataDomain b;
    b.PopyData(a);
    EXPECT_EQ(b.currency.money, "5");
    EXPECT_EQ(b.shopDict, a.shopDict);
}

}  // namespace
