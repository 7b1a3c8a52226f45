/*
 * Fills a statistics screen with one row per saved station and a set of summary figures. Init
 * walks the saved stations: CreateItem clones a row with level-one figures where none exists, then
 * Upgarde replaces them with the saved values. Texts and row objects sit in two maps under the
 * same idDL key, which lets Init run again without making duplicates. Update refreshes only the
 * summary figures, so a station change shows once Init or Upgarde runs.
 */
#include "src/ui/screens/Canvas_DataGetUI.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/data/ConfigManager.h"
#include "src/data/OxLocalization.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/state/RuleManager.h"
#include "src/ui/UIManagerK.h"

namespace {

std::string RateUnit() {
    return "/" + Oxbow::OxLocalization::Instance().GetRightLanguage(LocalEnum::DataGettxtMoney2);
}

void SetText(const gh::Ref<gh::Text>& t, const std::string& s) {
    if (gh::Text* x = t.Get()) x->SetText(s);
}

}  // namespace

// The words only decide whether there is a picture; the folder comes from nameDaLei. An imgIcon
// containing 引擎 in a row whose nameDaLei is 引擎 gives pathUpgradeXL, then 引擎/, then the imgIcon
// text unchanged.
std::string Canvas_DataGetUI::PicturePath(const UpgradeCanavsConfigData& row) {
    static constexpr std::array<std::string_view, 9> kWords = {"底盘", "轮胎", "车架", "引擎", "内饰",
                                                                 "门窗", "涂装", "质量检查", "性能改造"};
    for (std::string_view w : kWords)
        if (row.imgIcon.find(w) != std::string::npos)
            return ConfigManager::Instance().pathUpgradeXL + row.nameDaLei + "/" + row.imgIcon;
    return {};
}

void Canvas_DataGetUI::Awake() {
    Instance = this;
    // The callback holds a bare this, so it must not outlive the screen; OnDestroy removes it.
    UIManagerK::dataGetInit = [this] { Init(); };
}

void Canvas_DataGetUI::OnDestroy() {
    // Only the current screen clears the callback, otherwise an old screen's end would cut off its
    // successor.
    if (Instance == this) {
        Instance = nullptr;
        UIManagerK::dataGetInit = nullptr;
    }
}

void Canvas_DataGetUI::Start() {
    started_ = true;
    Init();
}

void Canvas_DataGetUI::Init() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) {
        gh::Log::Warning("Canvas_DataGetUI: no game state, no station rows");
        return;
    }
    auto& stations = hub->saveDomain->upgradeDict;
    // Taken by reference because Upgarde may correct the saved record itself.
    for (auto& [key, record] : stations) {
        CreateItem(record.nameDL);
        Upgarde(record);
    }
    RecordManager* records = RecordManager::Instance;
    if (records && records->needUpdateByHand) {
        for (auto& [key, record] : stations) Upgarde(record);
        // The request is used up here, so it affects one Init only.
        records->needUpdateByHand = false;
    }
}

// Item 1 of the station supplies both the map key and the starting figures. The duplicate test
// looks at itemObjDict, not at itmesDict, so a station whose row could not be made is tried again
// on the next Init.
void Canvas_DataGetUI::CreateItem(const std::string& nameDL) {
    std::shared_ptr<UpgradeCanavsConfigData> first = ConfigManager::Instance().GetUpgradeItemData(nameDL, 1);
    if (!first || itemObjDict.count(first->idDL) != 0) return;
    ItemDataGetUIDomain texts;
    texts.idXL = first->idXL;
    texts.nameDL = first->nameDaLei;
    texts.txtNameDL = first->nameDaLei;
    texts.txtLV = "1";
    texts.txtJiaGongNum = "1";
    texts.txtNameXL = first->nameXiaoLei;
    texts.imgIconPath = PicturePath(*first);
    texts.idDL = first->idDL;
    texts.txtShouyi = RuleManager::GetUpgradeCanavsDanJian(1, first.get()).ToString();
    // At level one the current row and the first row are the same, hence the repeated argument;
    // Upgarde passes two different ones.
    texts.txtMakeEfficiency = std::to_string(RuleManager::GetUpgradeCanavsCarMakeTime(1, first.get(), first.get())) + RateUnit();
    // Kept even if no row object can be made below.
    itmesDict[first->idDL] = texts;
    gh::SceneObject* templ = itemObj.Get();
    if (!templ) {
        gh::Log::Warning("Canvas_DataGetUI: no row template");
        return;
    }
    gh::SceneObject* made = gh::Object::Instantiate(*templ, content ? content->transform() : transform());
    made->SetActive(true);
    ItemDataGetUI* row = made->GetComponent<ItemDataGetUI>();
    if (!row) return;
    row->UpdateUI(texts);
    // Registered only once the component is known to exist; Upgarde skips stations that have no
    // entry here.
    itemObjDict[first->idDL] = gh::Ref<ItemDataGetUI>(row);
}

void Canvas_DataGetUI::Upgarde(ItemUpgradeUIDomain& record) {
    const ConfigManager& config = ConfigManager::Instance();
    // Caps an item number beyond the end of the table: a saved 7 with a last item of 5 becomes 5.
    // The change goes into the record, so later readers get the capped number too. Without it the
    // lookup below could find no row and the station would keep its old texts.
    if (std::shared_ptr<UpgradeCanavsConfigData> last = config.GetUpgradeLastItemData(record.nameDL);
        last && record.idXL > last->idXL)
        record.idXL = last->idXL;
    std::shared_ptr<UpgradeCanavsConfigData> row = config.GetUpgradeItemData(record.nameDL, record.idXL);
    std::shared_ptr<UpgradeCanavsConfigData> first = config.GetUpgradeItemData(record.nameDL, 1);
    if (!row) return;
    auto found = itemObjDict.find(row->idDL);
    if (found == itemObjDict.end() || !found->second) return;
    Oxbow::OxLocalization& texts = Oxbow::OxLocalization::Instance();
    ItemDataGetUIDomain& t = itmesDict[row->idDL];
    t.txtLV = std::to_string(record.lvPart);
    t.txtNameDL = texts.GetRightLanguage(row->daleiKey);
    t.imgIconPath = PicturePath(*row);
    t.idDL = record.idDL;
    t.nameDL = record.nameDL;
    t.txtNameXL = texts.GetRightLanguage(row->biaoti1key);
    t.txtJiaGongNum = std::to_string(record.liuShuiNum);
    // A stored "0" means no price has been recorded, so one is computed from lvPart. Any other
    // text is shown as it stands.
    t.txtShouyi = record.priceSaleDataGet != "0" ? record.priceSaleDataGet
                                                 : RuleManager::GetUpgradeCanavsDanJian(record.lvPart, row.get()).ToString();
    // The same rule for the rate, with 0 as the unset mark, but computed from lvRuanJian rather
    // than lvPart.
    const std::int32_t rate = record.makeEfficiency != 0
                                  ? record.makeEfficiency
                                  : RuleManager::GetUpgradeCanavsCarMakeTime(record.lvRuanJian, row.get(), first.get());
    t.txtMakeEfficiency = std::to_string(rate) + RateUnit();
    found->second->UpdateUI(t);
}

void Canvas_DataGetUI::Update() {
    GlobalData* hub = GlobalData::Instance;
    if (!hub || !hub->saveDomain) return;
    // One reading feeds both the text and the bar, so the two agree within a frame. The numbering
    // is crossed: slider2 belongs to txtProperNum5 and slider1 to txtProperNum4.
    const float park = hub->GetCarParkValue();
    SetText(txtProperNum5, GlobalData::FormatP0(park));
    if (gh::Slider* s = slider2.Get()) s->SetValue(park);
    const float machines = hub->GetActiveMachineValue();
    SetText(txtProperNum4, GlobalData::FormatP0(machines));
    if (gh::Slider* s = slider1.Get()) s->SetValue(machines);
    SetText(txtProperNum1, std::to_string(hub->GetRukouXiaoLv()) + RateUnit());
    SetText(txtProperNum2, hub->GetAllValue());
    SetText(txtProperNum3, hub->GetEntertamentUsed());
}

void Canvas_DataGetUI::Describe(gh::TypeBuilder<Canvas_DataGetUI>& t) {
    t.Field("txtProperNum1", &Canvas_DataGetUI::txtProperNum1)
        .Field("txtProperNum2", &Canvas_DataGetUI::txtProperNum2)
        .Field("txtProperNum3", &Canvas_DataGetUI::txtProperNum3)
        .Field("txtProperNum4", &Canvas_DataGetUI::txtProperNum4)
        .Field("txtProperNum5", &Canvas_DataGetUI::txtProperNum5)
        .Field("slider1", &Canvas_DataGetUI::slider1)
        .Field("slider2", &Canvas_DataGetUI::slider2)
        .Field("itemObj", &Canvas_DataGetUI::itemObj)
        .Field("content", &Canvas_DataGetUI::content)
        .Method("Init", &Canvas_DataGetUI::Init);
}
