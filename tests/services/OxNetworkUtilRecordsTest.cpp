// The JSON form of the report records: member order, and how replies are read.

#include <gtest/gtest.h>

#include "engine/platform/RecordFields.h"
#include "src/services/OxNetworkUtil.h"

namespace {

using gh::JsonConvention;

OxNetworkUtil::AppInfo SampleAppInfo() {
    OxNetworkUtil::AppInfo a;
    a.pkg = "p";
    a.chn = "c";
    a.ver = "v";
    a.uid = "u";
    a.dev = "d";
    a.os = "o";
    a.deviceId = "di";
    a.imei = "im";
    a.androidId = "ai";
    a.sceneId = 2;
    a.oaid = "oa";
    a.sig = "si";
    a.ua = "ua";
    return a;
}

TEST(ReportRecords, FixedRecordsWriteTheirMembersInOrder) {
    OxNetworkUtil::AdInfo ad;
    ad.loc = 1;
    ad.type = 2;
    ad.opt = 3;
    ad.errorCode = 4;
    ad.pkg = "p";
    ad.plf = 5;
    ad.codeId = "k";
    ad.sceneId = 6;
    ad.ua = "ua";
    OxNetworkUtil::CostInfo cost;
    cost.uid = "u";
    cost.type = 1;
    cost.opt = 2;
    cost.sceneId = 3;

    EXPECT_EQ(gh::ToJsonText(SampleAppInfo(), JsonConvention::EmptyTexts()),
              R"({"pkg":"p","chn":"c","ver":"v","uid":"u","dev":"d","os":"o","deviceId":"di","imei":"im",)"
              R"("androidId":"ai","sceneId":2,"oaid":"oa","sig":"si","ua":"ua"})");
    EXPECT_EQ(gh::ToJsonText(OxNetworkUtil::UserInfo{3, 0, 0, 0, 0, -1}, JsonConvention::EmptyTexts()),
              R"({"activeDate":3,"shareNum":0,"shareCount":0,"pass":0,"level":0,"guide":-1})");
    EXPECT_EQ(
        gh::ToJsonText(ad, JsonConvention::EmptyTexts()),
        R"({"loc":1,"type":2,"opt":3,"errorCode":4,"pkg":"p","chn":"","ver":"","uid":"","dev":"","os":"",)"
        R"("plf":5,"codeId":"k","sceneId":6,"sig":"","ua":"ua"})");
    EXPECT_EQ(gh::ToJsonText(cost, JsonConvention::EmptyTexts()),
              R"({"pkg":"","chn":"","ver":"","uid":"u","dev":"","os":"","type":1,"opt":2,"sceneId":3})");
    EXPECT_EQ(
        gh::ToJsonText(OxNetworkUtil::AdInfo{}, JsonConvention::EmptyTexts()),
        R"({"loc":0,"type":0,"opt":0,"errorCode":0,"pkg":"","chn":"","ver":"","uid":"","dev":"","os":"",)"
        R"("plf":0,"codeId":"","sceneId":0,"sig":"","ua":""})")
        << "a missing text is written as an empty text";
}

TEST(ReportRecords, GameInfoWritesNullWithoutAMapRecord) {
    OxNetworkUtil::GameInfo game;
    game.appInfo = SampleAppInfo();
    game.userInfo.activeDate = 4;
    game.isFirstSend = true;
    game.sceneId = 2;
    EXPECT_EQ(gh::ToJsonText(game, JsonConvention::Nulls()),
              R"({"appInfo":{"pkg":"p","chn":"c","ver":"v","uid":"u","dev":"d","os":"o","deviceId":"di",)"
              R"("imei":"im","androidId":"ai","sceneId":2,"oaid":"oa","sig":"si","ua":"ua"},)"
              R"("userInfo":{"activeDate":4,"shareNum":0,"shareCount":0,"pass":0,"level":0,"guide":0},)"
              R"("dataInfo":null,"isFirstSend":true,"sceneId":2})");

    game.dataInfo = GameDataDomain{};
    gh::Json json = gh::ToJson(game, JsonConvention::Nulls());
    EXPECT_EQ(json["dataInfo"], gh::ToJson(GameDataDomain{})) << "the map record in its saved form";
    EXPECT_TRUE(json["dataInfo"]["buildUpgradeDLxlDict"].is_null())
        << "the record's own absent values are null";
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"appInfo", "userInfo", "dataInfo", "isFirstSend", "sceneId"}));
}

TEST(ReportRecords, RepliesKeepEmptyValuesForWhatTheyLack) {
    OxNetworkUtil::AdParam ad;
    ASSERT_TRUE(gh::FromJsonText(R"({"busCode":7,"extra":[1,2]})", ad, JsonConvention::EmptyTexts()));
    EXPECT_EQ(ad.busCode, 7);
    EXPECT_EQ(ad.busMsg, "");
    EXPECT_EQ(ad.data.appId, "");
    EXPECT_EQ(ad.data.codeId, "");

    OxNetworkUtil::AdConfig config;
    ASSERT_TRUE(
        gh::FromJsonText(R"({"busMsg":"ok","param":{"check":"yes","time1":3,"video":null,"scene":"4"}})",
                         config, JsonConvention::EmptyTexts()));
    EXPECT_EQ(config.busCode, 0);
    EXPECT_EQ(config.busMsg, "ok");
    EXPECT_EQ(config.param.check, 0) << "a member of the wrong type keeps its default";
    EXPECT_EQ(config.param.time1, 3);
    EXPECT_EQ(config.param.video, "");
    EXPECT_EQ(config.param.scene, "4");
    EXPECT_EQ(gh::ToJsonText(config.param),
              R"({"banner":"","check":0,"nativeAds":"","time1":3,"time2":0,"video":"","scene":"4"})");
}

}  // namespace
