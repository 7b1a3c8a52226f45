#include "src/ui/UIManagerK.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {
std::string Name(CanvasTypeK id) {
    return gh::EnumInfo<CanvasTypeK>::ToString(id);
}
}  // namespace

void UIManagerK::Show(CanvasTypeK type1) {
    if (!canShowPanel) return;
    if (std::find(canvasQueue.begin(), canvasQueue.end(), type1) == canvasQueue.end()) {
        canvasQueue.clear();
        canvasQueue.push_back(type1);
    }
    shownLog.push_back(type1);
    gh::Log::Info("UIManagerK: show " + Name(type1));
}

void UIManagerK::Hide(CanvasTypeK type1, bool, float) {
    auto it = std::find(canvasQueue.begin(), canvasQueue.end(), type1);
    if (it == canvasQueue.end()) return;
    canvasQueue.erase(it);
    canShowPanel = true;
    gh::Log::Info("UIManagerK: hide " + Name(type1));
}

void UIManagerK::CloseAllPanel() {
    if (canvasQueue.empty()) return;
    canvasQueue.clear();
    canShowPanel = true;
    gh::Log::Info("UIManagerK: all screens closed");
}

void UIManagerK::Describe(gh::TypeBuilder<UIManagerK>& t) {
    t.Field("canShowPanel", &UIManagerK::canShowPanel);
}
