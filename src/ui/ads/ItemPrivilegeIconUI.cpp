/*
 * Runs one ad-free countdown from start to end. UpdateUI sets the mode and the seconds and turns
 * canCD on; Update takes the seconds off and redraws through ShowTime. At zero it turns canCD off
 * and calls ReomveCDObj, which clears flags in the save record and removes the grant from
 * PrivilegeManager.
 */
#include "src/ui/ads/ItemPrivilegeIconUI.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/EnumInfo.h"
#include "src/framework/OxNumber.h"
#include "src/framework/OxResource.h"
#include "src/services/PrivilegeManager.h"
#include "src/state/GlobalData.h"

namespace {

// Returns a pointer into the record so that the caller can write the flag. Modes outside 1 to 4
// have none, so the result must be tested for null.
bool* FlagOf(PrivilegeDomain& p, std::int32_t mode) {
    switch (mode) {
        case 1: return &p.removeAdShop;
        case 2: return &p.removeAdRecruit;
        case 3: return &p.removeAdDuoble;
        case 4: return &p.removeAdPopup;
        default: return nullptr;
    }
}

}  // namespace

void ItemPrivilegeIconUI::ShowTime() {
    if (gh::Text* t = txtCD.Get()) t->SetText(Oxbow::OxNumber::GetTimeFormatDayEng(cDTime));
    // The slider stays full until less than cdStartSecs is left: with 3600, 7200 seconds show 1.0
    // and 1800 show 0.5. The test for a positive cdStartSecs also prevents a division by zero.
    if (gh::Slider* s = slider3.Get())
        s->SetValue(cDTime < cdStartSecs && cdStartSecs > 0
                        ? static_cast<float>(cDTime) / static_cast<float>(cdStartSecs)
                        : 1.0f);
}

void ItemPrivilegeIconUI::UpdateUI(std::int32_t seconds, std::int32_t mode) {
    const std::string name(gh::EnumInfo<PrivilegeType>::Name(static_cast<PrivilegeType>(mode)));
    // The picture is found by the enumerator's name, so renaming a PrivilegeType value needs a
    // renamed sprite. If none loads, the old picture stays.
    if (std::optional<std::string> s = Oxbow::OxResource::Instance().LoadSprite("ui/特权/" + name))
        if (gh::Image* i = imgIcon.Get()) i->sprite = *s;
    cDTime = seconds;
    timer = 0.0f;
    canCD = true;
    showType = static_cast<PrivilegeType>(mode);
    ShowTime();
}

void ItemPrivilegeIconUI::Update() {
    if (!canCD) return;
    timer += gh::Time::deltaTime();
    if (timer >= 1.0f) {
        timer = 0.0f;
        cDTime -= 1;
        ShowTime();
    }
    // Tested outside the one-second step, so a countdown started with 0 seconds ends in the next
    // Update.
    if (cDTime <= 0) {
        canCD = false;
        ReomveCDObj();
    }
}

void ItemPrivilegeIconUI::ReomveCDObj() {
    const std::int32_t mode = static_cast<std::int32_t>(showType);
    if (mode >= 1 && mode <= 4) {
        GlobalData* hub = GlobalData::Instance;
        PrivilegeManager* redeem = PrivilegeManager::InstanceK;
        const PrivilegeData* entry = nullptr;
        std::int32_t key = mode;
        if (redeem) {
            auto it = redeem->privilegeDict.find(mode);
            // The mode's own grant comes before the one under key 0; key remembers which of the
            // two has to be erased.
            if (it == redeem->privilegeDict.end()) it = redeem->privilegeDict.find(0), key = 0;
            if (it != redeem->privilegeDict.end()) entry = &it->second;
        }
        // The grant's map (the current one without a grant) loses the grant's places, at least
        // this icon's mode.
        GameDataDomain* target = entry ? PrivilegeManager::TargetRecord(*entry) : nullptr;
        if (!target && hub) target = hub->saveDomain.get();
        if (target) {
            if (bool* flag = FlagOf(target->privilegeData, mode)) *flag = false;
            if (entry)
                for (std::int32_t p : entry->adFreePlaces)
                    if (bool* flag = FlagOf(target->privilegeData, p)) *flag = false;
        }
        // Erased last, because entry points into this map. A key 0 grant ends as a whole: if it
        // covers places 1 to 4, the icon of mode 2 clears all four flags, and an icon ending later
        // no longer finds that grant.
        if (entry) redeem->privilegeDict.erase(key);
    }
    gameObject()->SetActive(false);
}

void ItemPrivilegeIconUI::Describe(gh::TypeBuilder<ItemPrivilegeIconUI>& t) {
    t.Field("idK", &ItemPrivilegeIconUI::idK)
        .Field("txtCD", &ItemPrivilegeIconUI::txtCD)
        .Field("imgIcon", &ItemPrivilegeIconUI::imgIcon)
        .Field("slider3", &ItemPrivilegeIconUI::slider3)
        .Field("cdStartSecs", &ItemPrivilegeIconUI::cdStartSecs)
        .Method("ReomveCDObj", &ItemPrivilegeIconUI::ReomveCDObj);
}
