#include "src/ui/Canvas_FlowIcon.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/EnumInfo.h"
#include "src/framework/OxMessageT.h"
#include "src/state/GlobalData.h"

void ItemFlowIconUI::UpdateUI(std::int32_t timeCD, const std::string& picture, std::int32_t type) {
    cDTime = timeCD;
    if (gh::Text* t = txtCD.Get()) t->SetText(std::to_string(timeCD) + "s");
    pic = picture;
    if (gh::Image* i = imgIcon.Get()) i->sprite = picture;
    showType = static_cast<RecruitItemTypeEnum>(type);
    canCD = true;
}

void ItemFlowIconUI::Update() {
    if (!canCD) return;
    timer += gh::Time::deltaTime();
    if (timer < 1.0f) return;
    timer = 0.0f;
    cDTime -= 1;
    if (gh::Text* t = txtCD.Get()) t->SetText(std::to_string(cDTime) + "s");
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveDomain) {
        auto it = hub->saveDomain->recruitDict.find(showType);
        if (it != hub->saveDomain->recruitDict.end()) it->second.timeCD = cDTime;
    }
    if (cDTime <= 0) {
        canCD = false;
        ReomveCDObj();
    }
}

void ItemFlowIconUI::ReomveCDObj() {
    GlobalData* hub = GlobalData::Instance;
    if (hub && hub->saveDomain) {
        auto& boosts = hub->saveDomain->recruitDict;
        auto it = boosts.find(showType);
        // A Number boost bought over the timed one stays: the icon ends only its own kind of record.
        if (it != boosts.end() && it->second.effectType == RecruitEffectTypeEnum::Time) {
            boosts.erase(it);
            // The same key as the purchase, so that what the boost raised is recomputed without it.
            auto name = [](TypeOfMessage m) { return std::string(gh::EnumInfo<TypeOfMessage>::Name(m)); };
            Oxbow::OxMessageT& bus = Oxbow::OxMessageT::Instance();
            const char* entrances[] = {"301", "302", "303", "304", "305"};
            switch (showType) {
                case RecruitItemTypeEnum::Move:
                case RecruitItemTypeEnum::Sale: bus.SendMessage(name(TypeOfMessage::UpdateNPCSpeed), ""); break;
                case RecruitItemTypeEnum::JiaGong: bus.SendMessage(name(TypeOfMessage::UpdateProgressTime) + "11", ""); break;
                case RecruitItemTypeEnum::Enter:
                    for (const char* e : entrances) bus.SendMessage(name(TypeOfMessage::UpdateProgressTime) + e, "");
                    break;
                case RecruitItemTypeEnum::TmpWorker:
                    bus.SendMessage(name(TypeOfMessage::UpdateTempWorkerCount), "");
                    break;
                case RecruitItemTypeEnum::InstanceEnter:
                    for (const char* e : entrances) bus.SendMessage(name(TypeOfMessage::DoseProgressImmediately) + e, "");
                    break;
                case RecruitItemTypeEnum::InstanceJiaGong:
                    bus.SendMessage(name(TypeOfMessage::DoseProgressImmediately) + "11", "");
                    break;
            }
        }
    }
    gameObject()->SetActive(false);
}

void ItemFlowIconUI::Describe(gh::TypeBuilder<ItemFlowIconUI>& t) {
    t.Field("idK", &ItemFlowIconUI::idK).Field("txtCD", &ItemFlowIconUI::txtCD).Field("imgIcon", &ItemFlowIconUI::imgIcon);
}

void Canvas_FlowIcon::Awake() {
    InstanceK = this;
}

void Canvas_FlowIcon::OnDestroy() {
    if (InstanceK == this) InstanceK = nullptr;
}

ItemFlowIconUI* Canvas_FlowIcon::GetAvailableIcon(std::int32_t itemType) {
    for (const gh::Ref<ItemFlowIconUI>& ref : iconList) {
        ItemFlowIconUI* icon = ref.Get();
        if (!icon) continue;
        ItemFlowIconUI* bound = nullptr;
        for (const gh::Ref<ItemFlowIconUI>& used : usedList)
            if (ItemFlowIconUI* u = used.Get(); u && u->idK == icon->idK) bound = u;
        if (!bound) {
            usedList.push_back(ref);
            return icon;
        }
        if (static_cast<std::int32_t>(bound->showType) == itemType) return bound;
    }
    gh::Log::Warning("Canvas_FlowIcon: every countdown icon is taken; boost " + std::to_string(itemType) +
                     " gets none");
    return nullptr;
}

void Canvas_FlowIcon::Describe(gh::TypeBuilder<Canvas_FlowIcon>& t) {
    t.Field("iconList", &Canvas_FlowIcon::iconList);
}
