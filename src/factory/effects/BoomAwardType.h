#pragma once
// The reward burst's kind, and what the effects manager needs of the burst and of the top bar.
// The burst (BoomAward) lives on the burst template; the top bar is a screen above this floor and
// implements BoomFigureHold so that its figure holds still while a burst flies towards it.

#include <cstdint>
#include <span>

#include "engine/reflect/EnumInfo.h"

enum class BoomAwardType : std::int32_t {
    Money = 0,
    Diamond = 1,
};
std::span<const gh::EnumEntry<BoomAwardType>> DescribeEnum(BoomAwardType*);

// The burst component on a copy of EffectsManager.effectBoom.
class IBoomAward {
public:
    virtual ~IBoomAward() = default;
    // Called right after the copy is made, before its first frame.
    virtual void Init(BoomAwardType type, int count) = 0;
};

// The top bar's coin and diamond figures: false freezes the figure, true lets it roll on to the
// balance (isCanShowCoin / isCanShowDiamond).
class BoomFigureHold {
public:
    virtual ~BoomFigureHold() = default;
    virtual void SetCanShowCoin(bool canShow) = 0;
    virtual void SetCanShowDiamond(bool canShow) = 0;
};
