#pragma once
// The row of dots on the map-change look of the loading screen: one dot at a time is shown, and
// the shown dot steps along the row every dotAnimInterval seconds, back to the first after the
// last, from StartAnim on while the loading screen is shown.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Image.h"

class DotsLoadAnim : public gh::Component {
public:
    static inline DotsLoadAnim* Instance = nullptr;

    std::vector<gh::Ref<gh::Image>> dots;  // in display order
    float dotAnimInterval = 1.0f;
    bool canAnim = false;
    float timer = 0.0f;
    std::int32_t dotsShowNum = 0;  // the dot shown now

    void StartAnim();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<DotsLoadAnim>& t);

private:
    void ShowDot(std::int32_t index, bool shown);
};
