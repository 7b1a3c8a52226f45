#pragma once
// A tappable item of the factory's sky and yard. A balloon (ClickBalloon) sends one extra visitor
// at most once per balloon interval; an offer item (ShowPanel) asks the server what its offer
// pays and then opens the offer screen, or, for a coin offer while the double-income offer may
// come first, that offer instead. Taps on an offer item while its request is under way send
// nothing more.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"
#include "src/services/IAdReward.h"

enum class ADJumpType : std::int32_t {
    AD1 = 0,
    AD2 = 1,
    AD3 = 2,
};
std::span<const gh::EnumEntry<ADJumpType>> DescribeEnum(ADJumpType*);

// The pop-up offer screen (Canvas_popupUI), when it exists: prepares the offer of a key.
class PopupOfferScreen {
public:
    virtual ~PopupOfferScreen() = default;
    virtual void InitInfo(const std::string& key) = 0;
};

class ClickItemManager final : public gh::Component {
public:
    ADJumpType adType = ADJumpType::AD1;
    AdRewardByServer serverObj;
    std::vector<std::int32_t> list3;
    bool canStartBalloon = true;

    void ShowPanel();
    void ClickBalloon();
    gh::Routine ClickBalloonFunc();

    void CallByServerForAD1(double value);
    void CallByServerForAD2(double value);
    void CallByServerForAD3(double value);

    bool requestPending() const { return requestPending_; }

    // A balloon hidden while it rested is ready again when it shows.
    void OnEnable() override { canStartBalloon = true; }

    static void Describe(gh::TypeBuilder<ClickItemManager>& t);

private:
    // Opens offer `n` (1 to 3) with the server's value (-1: none).
    void OpenOffer(int n, double value);

    bool requestPending_ = false;
};
