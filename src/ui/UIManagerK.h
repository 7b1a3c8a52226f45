#pragma once
// The canvas manager: the one way any part of the game opens or closes a screen, one screen at a
// time. This first form keeps the show gate and the queue of the open screen, and logs each screen
// asked for; it loads no canvas yet (the screens are not made), so the gate opens again at once.

#include <deque>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "src/framework/OxSingletonMono.h"
#include "src/state/CanvasTypeK.h"

class UIManagerK : public Oxbow::OxSingletonMono<UIManagerK> {
public:
    static constexpr std::string_view FullTypeName = "UIManagerK";

    std::deque<CanvasTypeK> canvasQueue;  // the open screen; never more than one id
    bool canShowPanel = true;              // the show gate
    std::vector<CanvasTypeK> shownLog;     // every screen shown in this scene, in order

    void Show(CanvasTypeK type1);
    void Hide(CanvasTypeK type1, bool canRemove, float waitTime);
    void CloseAllPanel();

    static void Describe(gh::TypeBuilder<UIManagerK>& t);
};
