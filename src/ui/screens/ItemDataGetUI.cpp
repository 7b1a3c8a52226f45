/*
 * Fills a station's statistics row and leads from it to the upgrade screen. UpdateUI keeps a copy
 * of the texts it is given and draws them, looking up the background through the station number
 * and the other picture through a ready path. Update redraws just the crowd count, which comes
 * live from the counters in GlobalData. The button hides the statistics screen, shows the upgrade
 * screen and hands it the station's internal name from the stored copy, so UpdateUI has to run
 * before a click means anything.
 */
#include "src/ui/screens/ItemDataGetUI.h"

#include "engine/core/Log.h"
#include "src/data/ConfigManager.h"
#include "src/data/Table.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/state/GlobalData.h"
#include "src/state/RecordManager.h"
#include "src/ui/UIManagerK.h"
#include "src/ui/screens/Canvas_DataGetUI.h"
#include "src/ui/screens/Canvas_UpgradeUI.h"

void ItemDataGetUI::Start() {
    if (gh::Button* b = btnUpgrade.Get()) b->onClick.AddListener(this, [this] { Btn_Upgrade_Click(); });
}

std::int32_t ItemDataGetUI::CrowdOf(std::int32_t n) {
    const GlobalData* hub = GlobalData::Instance;
    if (!hub) return 0;
    switch (n) {
// The counters are separate members, not an array, so the macro pastes the station number into
// their names: GH_CROWD(3) adds UsedMachine3_1 to UsedMachine3_4. The number must therefore be a
// literal, and a further station needs its own entry in the list below.
#define GH_CROWD(k) \
    case k: return hub->UsedMachine##k##_1 + hub->UsedMachine##k##_2 + hub->UsedMachine##k##_3 + hub->UsedMachine##k##_4;
        GH_CROWD(1) GH_CROWD(2) GH_CROWD(3) GH_CROWD(4) GH_CROWD(5) GH_CROWD(6) GH_CROWD(7) GH_CROWD(8) GH_CROWD(9)
#undef GH_CROWD
        default: return 0;
    }
}

void ItemDataGetUI::Update() {
    // Counts of 3, 0, 2 and 1 show as "6/32". The 32 is fixed text and does not limit the sum.
    // Before UpdateUI the station number is 0, which gives "0/32".
    if (gh::Text* t = txtCrowedNum.Get()) t->SetText(std::to_string(CrowdOf(data1.idDL)) + "/32");
}

void ItemDataGetUI::UpdateUI(const ItemDataGetUIDomain& texts) {
    data1 = texts;
    if (gh::Text* t = txtGrade.Get()) t->SetText(data1.txtLV);
    if (gh::Text* t = txtJiaGongNum.Get())
        t->SetText(data1.txtJiaGongNum + "/" + std::to_string(ConfigManager::Instance().LiuShuiXianNumMax));
    if (gh::Text* t = txtShouyi.Get()) {
        // Income that does not parse as a whole number is shown as it came.
        std::optional<gh::BigInt> income = gh::BigInt::TryParse(data1.txtShouyi);
        t->SetText(income ? Oxbow::OxNumber::serializeNumber(*income) : data1.txtShouyi);
    }
    if (gh::Text* t = txtMakeEfficiency.Get()) t->SetText(data1.txtMakeEfficiency);
    if (gh::Text* t = txtTitle.Get()) t->SetText(data1.txtNameDL);
    if (gh::Text* t = txtDes.Get()) t->SetText(data1.txtNameXL);
    const auto& config = ConfigManager::Instance().config;
    // A missing config, build row or sprite leaves the background as it was, without a log line.
    if (gh::Image* i = imgBg.Get(); i && config)
        if (std::shared_ptr<BuildCanavsConfigData> build = FindRow(config->BuildCanavsConfigDataByid, data1.idDL))
            if (std::optional<std::string> s =
                    Oxbow::OxResource::Instance().LoadSprite("ui/图标/" + build->nameK + "/" + build->imgIconBg))
                i->sprite = *s;
    // An empty path is allowed and keeps the current picture; a path that fails to load is logged
    // as an error.
    if (gh::Image* i = imgXL.Get(); i && !data1.imgIconPath.empty()) {
        if (std::optional<std::string> s = Oxbow::OxResource::Instance().LoadSprite(data1.imgIconPath))
            i->sprite = *s;
        else
            gh::Log::Error("ItemDataGetUI-没有找见对应的图片-Canvas_popupUI");
    }
}

void ItemDataGetUI::Btn_Upgrade_Click() {
    Canvas_DataGetUI* stats = Canvas_DataGetUI::Instance;
    UIManagerK* ui = UIManagerK::Existing();
    // Raised before the hide, so that code run by Hide already sees it.
    if (stats) stats->showUpgrade = true;
    const std::string name = data1.nameDL;  // this row may be refreshed by what follows
    if (ui) {
        ui->Hide(CanvasTypeK::DATAGET, true, 0.4f);
        ui->Show(CanvasTypeK::UPGRADE);
    }
    // The clicked name is recorded before the upgrade screen is asked to show the station, so it
    // is already in place during that call.
    if (RecordManager* records = RecordManager::Instance) records->nameDLClick = name;
    if (Canvas_UpgradeUI* upgrade = Canvas_UpgradeUI::Instance) upgrade->ShowWhichMachine(name);
}

void ItemDataGetUI::Describe(gh::TypeBuilder<ItemDataGetUI>& t) {
    t.Field("txtGrade", &ItemDataGetUI::txtGrade)
        .Field("txtJiaGongNum", &ItemDataGetUI::txtJiaGongNum)
        .Field("txtShouyi", &ItemDataGetUI::txtShouyi)
        .Field("txtMakeEfficiency", &ItemDataGetUI::txtMakeEfficiency)
        .Field("txtCrowedNum", &ItemDataGetUI::txtCrowedNum)
        .Field("txtTitle", &ItemDataGetUI::txtTitle)
        .Field("txtDes", &ItemDataGetUI::txtDes)
        .Field("imgXL", &ItemDataGetUI::imgXL)
        .Field("imgBg", &ItemDataGetUI::imgBg)
        .Field("btnUpgrade", &ItemDataGetUI::btnUpgrade)
        .Method("Btn_Upgrade_Click", &ItemDataGetUI::Btn_Upgrade_Click);
}
