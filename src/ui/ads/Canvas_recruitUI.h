#pragma once
// Canvas_recruitUI: the staff market. Four cards drawn by rarity from the recruit table, each of
// another row and none the row of a running boost of its kind; the offer is redrawn for
// diamonds or, when they are short, for a rewarded video (free under the recruit ad-free
// privilege). A draw that cannot find a card in a bounded number of tries leaves fewer cards
// (logged) instead of hanging.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/data/RecuitData.h"
#include "src/ui/EnableDisableK.h"
#include "src/ui/ads/RewardAdK.h"

class ItemRecruitUI;

class Canvas_recruitUI : public gh::Component, public EnableDisableK, public RewardAdK {
public:
    static constexpr RewardAdPlace kAdPlace{"boost_manager", 299, 2};
    // Draws per card before the offer makes do with fewer cards.
    static constexpr int kDrawsPerCard = 200;

    static inline Canvas_recruitUI* Instance = nullptr;

    gh::Ref<gh::SceneObject> itemObj;  // the card template
    gh::Ref<gh::SceneObject> content;  // the cards' parent
    gh::Ref<gh::Button> btnFresh, btnad;
    gh::Ref<gh::Text> txtCost;
    std::int32_t showMaxCount = 4;
    std::map<std::int32_t, gh::Ref<ItemRecruitUI>> itemsDictUI;  // the cards by row ID
    bool isInit = false;

    Canvas_recruitUI() : RewardAdK(kAdPlace) {}

    // The rarity tier of a roll of 1 to 1000.
    static std::int32_t TierOf(std::int32_t roll);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    // One row of a random tier; nullptr (logged) when the tier has no row.
    std::shared_ptr<RecuitData> RandomRecuit();
    void FreshItems();
    void Btn_Fresh_Click();
    void Btn_WatchAD_Click();
    void CheckMoneyEnough();
    void CheckADCanWatch();
    void CheckADBtnCanClickForFree();

    void WatchSuccess(int plf) override;
    void WatchFailed(int opt, int errorCode, int plf) override;
    void EnableK() override;
    void DisableK() override {}

    // The cards' ad-free state, which they read from the screen.
    bool cardsFreeInForce() const { return freeInForce(); }

    static void Describe(gh::TypeBuilder<Canvas_recruitUI>& t);

private:
    bool started_ = false;
};
