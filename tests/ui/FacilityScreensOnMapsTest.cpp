// The facility screens on the real maps, as a player reaches them: each is shown by the screen
// manager on the loaded map (the building tap's last step), bought from by clicks on its buttons,
// and the world shows what was bought. The first map has lounges, gym rooms, the car park, the
// entrances and the wardrobe; the second map's lounges sell units up to the boxes of the scene and
// queue places up to the row's last step.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Anim.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "src/data/ConfigManager.h"
#include "src/factory/BuildingDataManager.h"
#include "src/factory/LevelDataManager.h"
#include "src/factory/click/MachineClickByEasy.h"
#include "src/state/GlobalData.h"
#include "src/boot/GameBoot.h"
#include "src/state/RecordManager.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/rooms/Canvas_ParkLotUI.h"
#include "src/ui/rooms/Canvas_RuKouUI.h"
#include "src/ui/rooms/RoomScreens.h"
#include "src/ui/screens/Canvas_GengYiShiUI.h"
#include "tests/boot/BootFixture.h"

namespace ui_test {
namespace {

class FacilityScreensOnMaps : public boot_test::BootFixture {
protected:
    FacilityScreensOnMaps() {
        gh::AnimSystem::Of(engine).SetAssetResolver(
            [res = &resources](std::string_view path) { return res->GetAsset(path, typeid(gh::Asset)); });
        InstallHubLinks();  // as the game's start-up does: building taps reach the screen manager
    }

    // The building whose tap opens `type` (and, for rooms, room `room`).
    static MachineClickByEasy* Building(CanvasTypeK type, int room = 1) {
        for (MachineClickByEasy* b : gh::Object::FindObjectsOfType<MachineClickByEasy>())
            if (b->type3 == type && (type == CanvasTypeK::Canvas_gym ? b->gymRoomNum : b->restRoomNum) == room) return b;
        for (MachineClickByEasy* b : gh::Object::FindObjectsOfType<MachineClickByEasy>())
            if (b->type3 == type) return b;
        return nullptr;
    }
    // What a short tap on the building does, then a frame for the screen to start.
    void TapBuilding(CanvasTypeK type, int room = 1) {
        MachineClickByEasy* building = Building(type, room);
        ASSERT_NE(building, nullptr) << gh::EnumInfo<CanvasTypeK>::ToString(type) << " " << room;
        building->OpenPanel();
        StepSeconds(0.5f);
    }

    // A save on `map` with its tutorials over and coins to spend, then the game started on it.
    void PlayMap(int map) {
        SaveSceneDomain root;
        root.sceneNum = map;
        // Every tutorial phase played: no overlay takes the clicks.
        root.guid1Over = root.guidBallonOver = root.guidSpeedOver = root.guid2Over = root.guid3Over = root.guid4Over = true;
        for (int n = 1; n <= map; ++n) {
            GameDataDomain record;
            record.sceneNum = n;
            record.guidDomain.isOverGuid = true;
            record.currency.money = "1000000000000000000";
            root.sceneDomainDict.emplace(n, record);
        }
        Store().Save<std::string>("ghvn", "FileName", "ghvn");
        Store().Save("ghvn", "qorv123", root);
        Boot();
        ASSERT_TRUE(RunUntilLoaded());
        ASSERT_EQ(ActiveScene(), map == 1 ? "GameScene" : "india_new");
        StepSeconds(1.0f);
        domain = GlobalData::Instance->saveDomain.get();
    }

    void Show(CanvasTypeK type) {
        ASSERT_TRUE(UIManagerK::Instance().Show(type));
        StepSeconds(0.5f);
    }
    // Closes the shown screen by its close button.
    void CloseBy(gh::Component& screen) {
        gh::Transform* close = screen.transform()->Find("Panel/BtnClose");
        ASSERT_NE(close, nullptr);
        Click(close->gameObject());
        StepSeconds(0.5f);
        EXPECT_FALSE(screen.gameObject()->activeSelf());
    }
    // A left click at the middle of the object (press in one frame, release in the next).
    void Click(gh::SceneObject* o) {
        ASSERT_NE(o, nullptr);
        gh::Rect r = o->GetComponent<gh::RectTransform>()->screenRect();
        auto& input = gh::InputSystem::Of(engine);
        input.MoveMouse({r.x + r.width / 2, r.y + r.height / 2});
        input.PressMouseButton(0);
        Step();
        input.ReleaseMouseButton(0);
        Step();
    }
    void Click(const gh::Ref<gh::Button>& b) { Click(b->gameObject()); }
    static int Built(int map, std::string_view kind) {
        const BuildKind* k = map == 1 ? LevelDataManager::Instance().Kind(kind) : BuildingDataManager::Instance().Kind(kind);
        return k ? k->CountBuilt() : -1;
    }

    GameDataDomain* domain = nullptr;
};

TEST_F(FacilityScreensOnMaps, FirstMapRoomsCarParkEntrancesAndWardrobeByClicks) {
    PlayMap(1);
    ASSERT_NE(LevelDataManager::Existing(), nullptr);

    // The second lounge, as its tap would open it.
    RecordManager::Instance->restNum = 2;
    Show(CanvasTypeK::REST);
    Canvas_restUI& lounge = *Canvas_restUI::InstanceK;
    EXPECT_EQ(lounge.nowShowNum, 2);
    int sofas = Built(1, "LoungeSecondStateDic");
    Click(lounge.btnBuy);
    Click(lounge.btnRest);
    EXPECT_EQ(domain->restRoomDict.at(2).shouHJNum, 1);
    EXPECT_EQ(domain->restRoomDict.at(2).lv, 2);
    EXPECT_EQ(Built(1, "LoungeSecondStateDic"), sofas + 1);
    CloseBy(lounge);

    // The same screen pointed at the first lounge by a later tap.
    RecordManager::Instance->restNum = 1;
    Canvas_restUI::InstanceK->SetShoWhichRest(1);
    Show(CanvasTypeK::REST);
    sofas = Built(1, "LoungeFirstStateDic");
    Click(lounge.btnBuy);
    EXPECT_EQ(Built(1, "LoungeFirstStateDic"), sofas + 1);
    CloseBy(lounge);

    RecordManager::Instance->gymNum = 1;
    Show(CanvasTypeK::Canvas_gym);
    Canvas_GymUI& gym = *Canvas_GymUI::InstanceK;
    const int apparatus = Built(1, "FFRoomStateDic");
    Click(gym.btnBuy);
    EXPECT_EQ(domain->gymRoomDict.at(1).shouHJNum, 1);
    EXPECT_EQ(Built(1, "FFRoomStateDic"), apparatus + 1);
    CloseBy(gym);

    Show(CanvasTypeK::PARK);
    Canvas_ParkLotUI& park = *Canvas_ParkLotUI::InstanceK;
    const int areas = Built(1, "ParkAreaStateDic");
    Click(park.btnUpgradeTCC);
    Click(park.btnUpgradeEnterCar);
    EXPECT_EQ(domain->parkLot.lvPark, 2);
    EXPECT_EQ(domain->parkLot.lvEnter, 2);
    EXPECT_EQ(park.txtTCWAll->text(), "12");
    EXPECT_NE(Built(1, "ParkAreaStateDic"), areas);
    CloseBy(park);

    Show(CanvasTypeK::RUKOU);
    Canvas_RuKouUI& entrances = *Canvas_RuKouUI::Instance;
    const int blockers = Built(1, "EntranceStateDic");
    ASSERT_NE(entrances.Row(2), nullptr);
    Click(entrances.Row(2)->btnBuy);
    Click(entrances.Row(1)->btnUpgrade);
    EXPECT_FALSE(domain->rukouList.at(1).isSHowBtnBuy);
    EXPECT_EQ(domain->rukouList.at(0).lv, 2);
    EXPECT_EQ(domain->rukouList.size(), 3u);
    EXPECT_NE(Built(1, "EntranceStateDic"), blockers);
    EXPECT_EQ(entrances.txtNum->text(), "2/5");
    CloseBy(entrances);

    Show(CanvasTypeK::Canvas_GengYiShi);
    Canvas_GengYiShiUI& wardrobe = *Canvas_GengYiShiUI::InstanceK;
    const int lockers = Built(1, "WardrobeStateDic");
    Click(wardrobe.btnUpgrade);
    EXPECT_EQ(domain->gysRoomDict.at(1).lv, 2);
    EXPECT_EQ(Built(1, "WardrobeStateDic"), lockers + 1);
    CloseBy(wardrobe);
}

TEST_F(FacilityScreensOnMaps, SecondMapLoungeSellsUnitsUpToItsBoxesAndQueuePlaces) {
    PlayMap(2);
    ASSERT_NE(BuildingDataManager::Existing(), nullptr);
    // A row that would allow more units than the scene has boxes: the boxes decide.
    ConfigManager::Instance().GetJianZhuConfig("休息室3")->yinShuiJi = 9;

    RecordManager::Instance->restNum = 3;
    Show(CanvasTypeK::Canvas_restMap2);
    Canvas_RestUIMap2& lounge = *Canvas_RestUIMap2::InstanceK;
    EXPECT_EQ(lounge.nowShowNum, 3);
    const int boxes = Built(2, "IndiaLoungeThirdStateDic");
    for (int i = 0; i < 8; ++i) Click(lounge.btnBuy);
    const RestUIDomain& room = domain->restRoomDict.at(3);
    EXPECT_EQ(room.shouHJNum, 4);  // five boxes in the scene, the first shown from the start
    EXPECT_EQ(Built(2, "IndiaLoungeThirdStateDic"), boxes + 4);
    EXPECT_TRUE(lounge.objBtnDoneBuy->activeSelf());

    for (int i = 0; i < 8; ++i) Click(lounge.btnLine);
    EXPECT_EQ(room.lineNum, lounge.maxLineCount);
    EXPECT_TRUE(lounge.objBtnDoneLine->activeSelf());
    CloseBy(lounge);

    // The car park and the entrances work on the second map too.
    Show(CanvasTypeK::PARK);
    Click(Canvas_ParkLotUI::InstanceK->btnUpgradeTCC);
    EXPECT_EQ(domain->parkLot.lvPark, 2);
    CloseBy(*Canvas_ParkLotUI::InstanceK);
    Show(CanvasTypeK::RUKOU);
    Click(Canvas_RuKouUI::Instance->Row(2)->btnBuy);
    EXPECT_EQ(domain->rukouList.size(), 3u);
}

TEST_F(FacilityScreensOnMaps, BuildingTapsOpenEachScreenAtTheirBuildingOnBothMaps) {
    PlayMap(1);
    // Lounge 2, then lounge 3 on the screen that now exists.
    TapBuilding(CanvasTypeK::REST, 2);
    ASSERT_NE(Canvas_restUI::InstanceK, nullptr);
    EXPECT_EQ(Canvas_restUI::InstanceK->nowShowNum, 2);
    CloseBy(*Canvas_restUI::InstanceK);
    TapBuilding(CanvasTypeK::REST, 3);
    EXPECT_EQ(Canvas_restUI::InstanceK->nowShowNum, 3);
    Click(Canvas_restUI::InstanceK->btnBuy);
    EXPECT_EQ(domain->restRoomDict.at(3).shouHJNum, 1);
    CloseBy(*Canvas_restUI::InstanceK);

    TapBuilding(CanvasTypeK::Canvas_gym, 2);
    ASSERT_NE(Canvas_GymUI::InstanceK, nullptr);
    EXPECT_EQ(Canvas_GymUI::InstanceK->nowShowNum, 2);
    Click(Canvas_GymUI::InstanceK->btnBuy);
    EXPECT_EQ(domain->gymRoomDict.at(2).shouHJNum, 1);
    CloseBy(*Canvas_GymUI::InstanceK);

    TapBuilding(CanvasTypeK::PARK);
    ASSERT_NE(Canvas_ParkLotUI::InstanceK, nullptr);
    EXPECT_TRUE(Canvas_ParkLotUI::InstanceK->gameObject()->activeInHierarchy());
    CloseBy(*Canvas_ParkLotUI::InstanceK);
    TapBuilding(CanvasTypeK::RUKOU);
    ASSERT_NE(Canvas_RuKouUI::Instance, nullptr);
    EXPECT_TRUE(Canvas_RuKouUI::Instance->gameObject()->activeInHierarchy());
    CloseBy(*Canvas_RuKouUI::Instance);
    TapBuilding(CanvasTypeK::Canvas_GengYiShi);
    ASSERT_NE(Canvas_GengYiShiUI::InstanceK, nullptr);
    EXPECT_TRUE(Canvas_GengYiShiUI::InstanceK->gameObject()->activeInHierarchy());
}

TEST_F(FacilityScreensOnMaps, SecondMapLoungeTapsOpenTheSecondMapsScreen) {
    PlayMap(2);
    TapBuilding(CanvasTypeK::Canvas_restMap2, 4);
    ASSERT_NE(Canvas_RestUIMap2::InstanceK, nullptr);
    EXPECT_EQ(Canvas_RestUIMap2::InstanceK->nowShowNum, 4);
    const int boxes = Built(2, "IndiaLoungeFourthStateDic");
    Click(Canvas_RestUIMap2::InstanceK->btnBuy);
    EXPECT_EQ(domain->restRoomDict.at(4).shouHJNum, 1);
    EXPECT_EQ(Built(2, "IndiaLoungeFourthStateDic"), boxes + 1);
    CloseBy(*Canvas_RestUIMap2::InstanceK);
    TapBuilding(CanvasTypeK::Canvas_restMap2, 1);
    EXPECT_EQ(Canvas_RestUIMap2::InstanceK->nowShowNum, 1);
}

}  // namespace
}  // namespace ui_test
