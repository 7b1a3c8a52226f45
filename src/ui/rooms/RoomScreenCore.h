#pragma once
// RoomScreenCore: what the lounge screens of both maps and the gym screen share. The screen
// shows one room at a time (its record in the map's save, its building row by name), with
// arrows to the other rooms that have a record, and sells a room level (shorter service per
// visit), units (sofas, boxes or apparatus, each opening places in the world) and, on the second
// map, queue places. Each member is a RoomFamily table; the three screen classes only name theirs.
//
// The shown room is kept by number and its record looked up in the save each time. A room
// without its building row shows nothing and sells nothing (logged once). A unit sells only while
// the map's registry still holds a hidden unit of the room (RoomBoxes.h).

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/BigInt.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/data/JianZhuData.h"
#include "src/state/RestUIDomain.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/rooms/ScreenBits.h"

// The messages one room's unit purchase sends, and the registry kind that shows its units.
struct RoomUnitMessages {
    std::string unlockKey;     // "UnlockFirstLoungePlus"
    std::string unlockText;    // "firstLoungePlus1"
    std::string createKey;     // "CreateNewLoungeFirst"
    std::string createPrefix;  // "LFBox": followed by the new unit count
    std::string boxKind;       // "LoungeFirstStateDic"
};

// Where a room's live occupancy is read.
enum class RoomOccupancy { LoungeVisitors, LoungeUsed, GymUsed };

struct RoomFamily {
    std::string owner;              // log name: "Canvas_restUI"
    int map = 1;                    // whose registry shows the units
    bool gym = false;               // gym rooms: gymRoomDict, gym prices, RecordManager.gymNum
    std::string rowPrefix;          // building row name before the room number: "休息室"
    std::string levelKey;           // sent after a level, before the room number: "UpdateProgressTime10"
    bool queue = false;             // queue places for sale; occupancy shown with the places
    bool maxCheckOnSelect = false;  // selections and arrows run the maximum check too
    RoomOccupancy occupancy = RoomOccupancy::LoungeUsed;
    std::vector<RoomUnitMessages> units;  // room n at n - 1; its size is the number of rooms
};

class RoomScreenCore : public gh::Component, public EnableDisableK {
public:
    // Rich-text labels.
    gh::Ref<gh::Text> txtSellNum, txtLineNum, txtTime, txtBtnRest, txtBtnBuy, txtBtnLine, txtLeftLV, txtRightLV;
    gh::Ref<gh::Slider> slider;  // level bar
    gh::Ref<gh::Button> btnRest, btnBuy, btnLine, btnLeftArrow, btnRightArrow;
    gh::Ref<gh::SceneObject> objBtnDoneUp, objBtnDoneBuy, objBtnDoneLine;
    gh::Ref<gh::Image> imgNumEF, imgTimeEF, imgLineEF;  // circle-effect anchors
    gh::Ref<gh::Image> sliderEF;                        // flash over the level bar

    std::shared_ptr<JianZhuData> dataC;  // the shown room's building row
    std::int32_t nowShowNum = 1;
    bool isInit = false;
    std::int32_t usedRestRoomShow = 0;
    std::array<std::int32_t, 4> usedRestRoom{};  // last occupancy seen, rooms 1-4
    std::int32_t maxLineCount = 0;

    explicit RoomScreenCore(const RoomFamily& family) : family_(family) {}

    void Awake() override;
    void Start() override;
    void Update() override;

    const RoomFamily& family() const { return family_; }
    // The map's room records (lounges or gym rooms); nullptr without a game state.
    std::map<std::int32_t, RestUIDomain>* Records() const;
    // The shown room's record; nullptr when it has none.
    RestUIDomain* data1() const;

    // Points the screen at room n (made on its first show); nothing before the first frame.
    void ShowRoom(std::int32_t n);
    void UpdateUI();
    void UpdateArrow();
    void CheckMoneyEnough();
    void CheckIsMax();
    void Btn_Rest_Click();
    void Btn_Buy_Click();
    void Btn_Line_Click();
    void Btn_Left_Click();
    void Btn_Right_Click();
    void HideSliderEF();

    // Prices of the shown room (out of reach without a record or row).
    gh::BigInt LevelPrice() const;
    gh::BigInt UnitPrice() const;
    gh::BigInt LinePrice() const;
    // No more units: the row's maximum, or no hidden unit left in the world.
    bool UnitsFull() const;

    void EnableK() override {}
    void DisableK() override {}

protected:
    // The fields a member's canvas binds; the queue's only where it sells queue places.
    template <class T>
    static void DescribeCore(gh::TypeBuilder<T>& t, bool queue);

private:
    void Select(std::int32_t n, bool create);
    std::int32_t LiveOccupancy(std::int32_t n) const;
    bool Ready() const;  // a record and a row

    const RoomFamily& family_;
    mutable screen_bits::WarnOnce warn_;
};

template <class T>
void RoomScreenCore::DescribeCore(gh::TypeBuilder<T>& t, bool queue) {
    t.Field("txtSellNum", &RoomScreenCore::txtSellNum)
        .Field("txtLineNum", &RoomScreenCore::txtLineNum)
        .Field("txtTime", &RoomScreenCore::txtTime)
        .Field("txtBtnRest", &RoomScreenCore::txtBtnRest)
        .Field("txtBtnBuy", &RoomScreenCore::txtBtnBuy)
        .Field("txtLeftLV", &RoomScreenCore::txtLeftLV)
        .Field("txtRightLV", &RoomScreenCore::txtRightLV)
        .Field("slider", &RoomScreenCore::slider)
        .Field("btnRest", &RoomScreenCore::btnRest)
        .Field("btnBuy", &RoomScreenCore::btnBuy)
        .Field("btnLeftArrow", &RoomScreenCore::btnLeftArrow)
        .Field("btnRightArrow", &RoomScreenCore::btnRightArrow)
        .Field("objBtnDoneUp", &RoomScreenCore::objBtnDoneUp)
        .Field("objBtnDoneBuy", &RoomScreenCore::objBtnDoneBuy)
        .Field("imgNumEF", &RoomScreenCore::imgNumEF)
        .Field("imgTimeEF", &RoomScreenCore::imgTimeEF)
        .Field("sliderEF", &RoomScreenCore::sliderEF)
        .Method("Btn_Rest_Click", &T::Btn_Rest_Click)
        .Method("Btn_Buy_Click", &T::Btn_Buy_Click)
        .Method("Btn_Left_Click", &T::Btn_Left_Click)
        .Method("Btn_Right_Click", &T::Btn_Right_Click)
        .Method("HideSliderEF", &T::HideSliderEF)
        .Method("UpdateUI", &T::UpdateUI);
    if (queue)
        t.Field("txtBtnLine", &RoomScreenCore::txtBtnLine)
            .Field("btnLine", &RoomScreenCore::btnLine)
            .Field("objBtnDoneLine", &RoomScreenCore::objBtnDoneLine)
            .Field("imgLineEF", &RoomScreenCore::imgLineEF)
            .Method("Btn_Line_Click", &T::Btn_Line_Click);
}
