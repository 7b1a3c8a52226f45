/*
 * Shows one room, follows its live occupancy and sells its levels, units and queue places. Select
 * is the single way to change rooms: it sets the number, finds or makes the record, loads the
 * building row and redraws. Everything else works on that number and row, fetching the record
 * again through data1. Update redraws the labels when the occupancy changes, then sets the buttons
 * in a fixed order: money, rooms without units, maximums. A purchase checks its limit, takes the
 * coins, changes the record and then tells the world by message. The RoomFamily table picks the
 * records, prices, counters and message keys.
 */
#include "src/ui/rooms/RoomScreenCore.h"

#include <algorithm>
#include <cstdio>

#include "src/data/ConfigManager.h"
#include "src/framework/OxMessageT.h"
#include "src/framework/OxNumber.h"
#include "src/state/EconomyMath.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/state/RuleManager.h"
#include "src/ui/rooms/RoomBoxes.h"

using namespace screen_bits;

namespace {

void Send(const std::string& key, const std::string& text) {
    Oxbow::OxMessageT::Instance().SendMessage(key, text);
}

}  // namespace

// The flash stays hidden until a level is bought.
void RoomScreenCore::Awake() {
    SetShown(sliderEF, false);
}

// Update and the click handlers also call this when they run first, so isInit must stop a later
// call from adding the listeners twice. Without a RecordManager the screen opens on room 1.
void RoomScreenCore::Start() {
    if (isInit) return;
    std::int32_t room = 1;
    if (const RecordManager* records = RecordManager::Instance) room = family_.gym ? records->gymNum : records->restNum;
    isInit = true;
    Select(room, true);
    if (gh::Button* b = btnRest.Get()) b->onClick.AddListener(this, [this] { Btn_Rest_Click(); });
    if (gh::Button* b = btnBuy.Get()) b->onClick.AddListener(this, [this] { Btn_Buy_Click(); });
    if (family_.queue)
        if (gh::Button* b = btnLine.Get()) b->onClick.AddListener(this, [this] { Btn_Line_Click(); });
    if (gh::Button* b = btnLeftArrow.Get()) b->onClick.AddListener(this, [this] { Btn_Left_Click(); });
    if (gh::Button* b = btnRightArrow.Get()) b->onClick.AddListener(this, [this] { Btn_Right_Click(); });
}

std::map<std::int32_t, RestUIDomain>* RoomScreenCore::Records() const {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return nullptr;
    return family_.gym ? &hub->saveDomain->gymRoomDict : &hub->saveDomain->restRoomDict;
}

// The lookup uses nowShowNum, so after a change of room the same call gives the new room's record.
RestUIDomain* RoomScreenCore::data1() const {
    auto* records = Records();
    if (!records) return nullptr;
    auto it = records->find(nowShowNum);
    return it == records->end() ? nullptr : &it->second;
}

bool RoomScreenCore::Ready() const {
    return dataC && data1();
}

// Ignored before Start, which picks the opening room from RecordManager itself and would replace
// the choice.
void RoomScreenCore::ShowRoom(std::int32_t n) {
    if (!isInit) return;
    Select(n, true);
}

// With create set, a room shown for the first time gets a record; the arrows pass false because
// they only visit rooms that have one. The number must be set before data1 is called, or the
// previous room's record would be changed.
void RoomScreenCore::Select(std::int32_t n, bool create) {
    auto* records = Records();
    if (!records) {
        warn_(family_.owner + ": no game state; the screen shows nothing");
        return;
    }
    nowShowNum = n;
    if (create && !records->count(n)) {
        RestUIDomain made;
        made.idk = n;
        records->emplace(n, made);
    }
    dataC = ConfigManager::Instance().GetJianZhuConfig(family_.rowPrefix + std::to_string(n));
    if (!dataC) warn_(family_.owner + ": no building row " + family_.rowPrefix + std::to_string(n) + "; room " +
                      std::to_string(n) + " shows nothing and sells nothing");
    RestUIDomain* record = data1();
    if (dataC) {
        // The limit is the row's starting places plus value8 less one. With lineNum 3 and value8 5
        // it is 7, so four places can be bought.
        maxLineCount = dataC->lineNum + static_cast<std::int32_t>(dataC->value8) - 1;
        // Lifts a new record, or one below the row's starting places, to that start. LinePrice
        // subtracts the start and would otherwise go negative.
        if (create && record && record->lineNum < dataC->lineNum) record->lineNum = dataC->lineNum;
    }
    // Shows the count last seen for this room, 0 at first; the next Update corrects it if the live
    // count differs.
    usedRestRoomShow = n >= 1 && n <= 4 ? usedRestRoom[static_cast<std::size_t>(n - 1)] : 0;
    UpdateUI();
    UpdateArrow();
    if (family_.maxCheckOnSelect) CheckIsMax();
}

gh::BigInt RoomScreenCore::LevelPrice() const {
    const RestUIDomain* r = data1();
    if (!dataC || !r) return EconomyMath::Unaffordable();
    return family_.gym ? RuleManager::GetGymUpgradeCost(dataC.get(), r->lv)
                       : RuleManager::GetRestUpgradeCost(dataC.get(), r->lv);
}

// Priced by the units already owned, so it must be read before a purchase raises the count.
gh::BigInt RoomScreenCore::UnitPrice() const {
    const RestUIDomain* r = data1();
    if (!dataC || !r) return EconomyMath::Unaffordable();
    return family_.gym ? RuleManager::GetGymBuy(dataC.get(), r->shouHJNum)
                       : RuleManager::GetRestBuyCost(dataC.get(), r->shouHJNum);
}

// Priced by the places bought beyond the row's start: with a start of 3 and 5 places now, the cost
// is asked for step 2.
gh::BigInt RoomScreenCore::LinePrice() const {
    const RestUIDomain* r = data1();
    if (!dataC || !r) return EconomyMath::Unaffordable();
    return RuleManager::GetRestLineCost(dataC.get(), r->lineNum - dataC->lineNum);
}

// A room without a record, building row or entry in the units table counts as full. The row's
// maximum is tested first, so the warning about hidden units appears only when the row would still
// allow another. The registry is asked about the next count: owning 2 units asks for 3.
bool RoomScreenCore::UnitsFull() const {
    const RestUIDomain* r = data1();
    if (!dataC || !r) return true;
    if (r->shouHJNum >= dataC->yinShuiJi) return true;
    const std::size_t i = static_cast<std::size_t>(nowShowNum - 1);
    if (nowShowNum < 1 || i >= family_.units.size()) return true;
    if (!room_boxes::CanShowUnit(family_.map, family_.units[i].boxKind, r->shouHJNum + 1)) {
        warn_(family_.owner + ": room " + std::to_string(nowShowNum) + " has no hidden unit left in the world after " +
              std::to_string(r->shouHJNum) + "; no more units are sold");
        return true;
    }
    return false;
}

void RoomScreenCore::UpdateUI() {
    RestUIDomain* r = data1();
    if (!r || !dataC) return;
    // A negative time is corrected in the record itself, not just on the label.
    if (r->time < 0.0f) r->time = 0.0f;
    SetText(txtLeftLV, std::to_string(r->lv));
    SetText(txtRightLV, std::to_string(dataC->maxLV));
    // Level 1 shows an empty bar rather than a sliver; after that it is level over maximum, so
    // level 5 of 20 fills a quarter. The test on maxLV avoids dividing by zero.
    if (gh::Slider* s = slider.Get())
        s->SetValue(r->lv == 1 || dataC->maxLV <= 0 ? 0.0f
                                                     : static_cast<float>(r->lv) / static_cast<float>(dataC->maxLV));
    SetText(txtSellNum, std::to_string(r->shouHJNum) + "/" + std::to_string(dataC->yinShuiJi));
    if (family_.queue)
        SetText(txtLineNum, std::to_string(usedRestRoomShow) + "/" + std::to_string(r->lineNum * r->shouHJNum));
    else
        SetText(txtLineNum, std::to_string(usedRestRoomShow));
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", static_cast<double>(r->time));
    SetText(txtTime, time + Localized(LocalEnum::second));
    SetText(txtBtnRest, Oxbow::OxNumber::serializeNumber(LevelPrice()));
    SetText(txtBtnBuy, Oxbow::OxNumber::serializeNumber(UnitPrice()));
    if (family_.queue) SetText(txtBtnLine, Oxbow::OxNumber::serializeNumber(LinePrice()));
}

// Works on room numbers, not positions, so gaps do not matter; the ordered map gives the lowest
// and highest directly. With fewer than two records there is nowhere to go and both arrows are
// hidden.
void RoomScreenCore::UpdateArrow() {
    auto* records = Records();
    if (!records) return;
    if (records->size() < 2) {
        SetShown(btnLeftArrow, false);
        SetShown(btnRightArrow, false);
        return;
    }
    // The lowest and highest rooms with a record; rooms between show both arrows.
    const std::int32_t low = records->begin()->first, high = records->rbegin()->first;
    if (nowShowNum == low) {
        SetShown(btnLeftArrow, false);
        SetShown(btnRightArrow, true);
    } else if (nowShowNum == high) {
        SetShown(btnLeftArrow, true);
        SetShown(btnRightArrow, false);
    } else if (nowShowNum > low && nowShowNum < high) {
        SetShown(btnLeftArrow, true);
        SetShown(btnRightArrow, true);
    }
}

void RoomScreenCore::Btn_Right_Click() {
    if (!isInit) Start();
    auto* records = Records();
    if (!records) return;
    // Finds the next higher recorded room: with rooms 1 and 3, going right from 1 lands on 3. At
    // the last room nothing happens.
    auto next = records->upper_bound(nowShowNum);
    if (next == records->end()) return;
    Select(next->first, false);
}

void RoomScreenCore::Btn_Left_Click() {
    if (!isInit) Start();
    auto* records = Records();
    if (!records) return;
    // Finds the shown room or the first above it, then steps back one: with rooms 1 and 3, going
    // left from 3 lands on 1. The test against begin stops a step before the first record and also
    // covers an empty map.
    auto at = records->lower_bound(nowShowNum);
    if (at == records->begin()) return;
    Select(std::prev(at)->first, false);
}

// Each family has its own number of counters: four for visitors, three for used lounges, two for
// gym rooms. A room beyond them reads 0 instead of running past the array.
std::int32_t RoomScreenCore::LiveOccupancy(std::int32_t n) const {
    const GlobalData* hub = GlobalData::Instance;
    if (!hub) return 0;
    switch (family_.occupancy) {
        case RoomOccupancy::LoungeVisitors: {
            const std::int32_t live[] = {hub->RestRoom1AICount, hub->RestRoom2AICount, hub->RestRoom3AICount,
                                         hub->RestRoom4AICount};
            return n >= 1 && n <= 4 ? live[n - 1] : 0;
        }
        case RoomOccupancy::LoungeUsed: {
            const std::int32_t live[] = {hub->UsedRestRoom1, hub->UsedRestRoom2, hub->UsedRestRoom3};
            return n >= 1 && n <= 3 ? live[n - 1] : 0;
        }
        case RoomOccupancy::GymUsed: {
            const std::int32_t live[] = {hub->UsedGymRoom1, hub->UsedGymRoom2};
            return n >= 1 && n <= 2 ? live[n - 1] : 0;
        }
    }
    return 0;
}

void RoomScreenCore::Update() {
    if (!isInit) Start();
    if (nowShowNum >= 1 && nowShowNum <= 4) {
        std::int32_t& seen = usedRestRoom[static_cast<std::size_t>(nowShowNum - 1)];
        const std::int32_t live = LiveOccupancy(nowShowNum);
        // Labels are rebuilt only when the count changes, which saves formatting them and working
        // out the prices on each frame.
        if (live != seen) {
            seen = live;
            usedRestRoomShow = live;
            UpdateUI();
        }
    }
    CheckMoneyEnough();
    const RestUIDomain* r = data1();
    // Levels and queue places are tinted as unavailable until the room has a unit, whatever the
    // coins. This must follow CheckMoneyEnough, which would otherwise tint them by price again.
    if (r && r->shouHJNum == 0) {
        Tint(btnRest, false);
        if (family_.queue) Tint(btnLine, false);
    }
    CheckIsMax();
}

void RoomScreenCore::CheckMoneyEnough() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !Ready()) {
        Tint(btnRest, false);
        Tint(btnBuy, false);
        if (family_.queue) Tint(btnLine, false);
        return;
    }
    const gh::BigInt coins = hub->GetMoneyInt();
    if (family_.queue) Tint(btnLine, coins >= LinePrice());
    Tint(btnBuy, coins >= UnitPrice());
    Tint(btnRest, coins >= LevelPrice());
}

// Runs last in Update so that disabling a sold-out button is not undone by the tints before it. It
// also hides the done marks when a room below its maximum is shown.
void RoomScreenCore::CheckIsMax() {
    const RestUIDomain* r = data1();
    if (!r || !dataC) return;
    const bool unitsFull = UnitsFull();
    SetShown(objBtnDoneBuy, unitsFull);
    if (unitsFull) Disable(btnBuy);
    if (family_.queue) {
        const bool lineFull = r->lineNum >= maxLineCount;
        SetShown(objBtnDoneLine, lineFull);
        if (lineFull) Disable(btnLine);
    }
    const bool top = r->lv >= dataC->maxLV;
    SetShown(objBtnDoneUp, top);
    if (top) Disable(btnRest);
}

void RoomScreenCore::Btn_Rest_Click() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    RestUIDomain* r = data1();
    if (!hub || !r || !dataC) return;
    if (r->lv >= dataC->maxLV) return;
    if (!hub->MinusMoneyK(LevelPrice())) return;
    // A second level bought while the flash is showing does not extend its five seconds.
    // HideSliderEF is named by a string, as in DescribeCore, so a rename must change both.
    if (gh::Image* flash = sliderEF.Get(); flash && !flash->gameObject()->activeSelf()) {
        flash->gameObject()->SetActive(true);
        Invoke("HideSliderEF", 5.0f);
    }
    r->lv += 1;
    // Worked out after the level rises, because the service time is taken from the record.
    r->time = RuleManager::GetRestCostTime(dataC.get(), *r);
    UpdateUI();
    StarAndCircle(btnRest, imgTimeEF);
    Send(family_.levelKey + std::to_string(nowShowNum), "");
}

void RoomScreenCore::Btn_Buy_Click() {
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    RestUIDomain* r = data1();
    if (!hub || !r || !dataC) return;
    // Besides the limit, this proves that nowShowNum has an entry in the units table, which the
    // indexing below relies on.
    if (UnitsFull()) {
        CheckIsMax();
        return;
    }
    if (!hub->MinusMoneyK(UnitPrice())) return;
    r->shouHJNum += 1;
    const RoomUnitMessages& m = family_.units[static_cast<std::size_t>(nowShowNum - 1)];
    Send(m.unlockKey, m.unlockText);
    // Sends the count after the purchase, the same one UnitsFull asked about: going from 2 to 3
    // units with the prefix "LFBox" sends "LFBox3".
    Send(m.createKey, m.createPrefix + std::to_string(r->shouHJNum));
    // A new unit also adds queue places, since the total is places times units.
    if (family_.queue) Send("UpdateQueueNum10" + std::to_string(nowShowNum), "");
    UpdateUI();
    StarAndCircle(btnBuy, imgNumEF);
}

void RoomScreenCore::Btn_Line_Click() {
    if (!family_.queue) return;
    // Start has to run before the limit is tested, because maxLineCount is 0 until Select has
    // loaded a building row.
    if (!isInit) Start();
    GlobalData* hub = GlobalData::Instance;
    RestUIDomain* r = data1();
    if (!hub || !r || !dataC) return;
    if (r->lineNum >= maxLineCount) return;
    if (!hub->MinusMoneyK(LinePrice())) return;
    r->lineNum += 1;
    Send("UpdateQueueNum10" + std::to_string(nowShowNum), "");
    UpdateUI();
    StarAndCircle(btnLine, imgLineEF);
}

// Once hidden, the flash can be shown again by the next level purchase.
void RoomScreenCore::HideSliderEF() {
    SetShown(sliderEF, false);
}
