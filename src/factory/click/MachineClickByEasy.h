#pragma once
// A tap on a building of the factory floor that has a screen opens that screen, pointed at this
// very building; holding the building down speeds up its work while it is held (the bus keys
// "LvelUpProgressTimeByTap" + the building's id, "TapDown" past 0.5 s and "TapUp" at the
// release). The entrances (id 301) speed up all five together, keys 301 to 305. The tap that
// ends a long press opens nothing.
//
// The building needs a collider: the pointer's press, release and click reach it through the
// event system's world hit test.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/PointerEvents.h"
#include "src/state/CanvasTypeK.h"

// What a building tap asks of the screens before it shows one; the screen layer installs it.
class BuildingScreenLink {
public:
    virtual ~BuildingScreenLink() = default;
    virtual void ShowWhichMachine(const std::string& dataName) = 0;          // station screen
    virtual void SetShoWhichRest(CanvasTypeK screen, std::int32_t rest) = 0;  // lounge screens
    virtual void SetShoWhichGym(std::int32_t gym) = 0;                      // gym screen

    static inline BuildingScreenLink* current = nullptr;
};

class MachineClickByEasy : public gh::Component,
                           public gh::IPointerDownHandler,
                           public gh::IPointerUpHandler,
                           public gh::IPointerClickHandler {
public:
    std::int32_t centernSpeedUpID = 101;
    std::string dataName = "底盘";
    CanvasTypeK type3 = CanvasTypeK::UPGRADE;
    bool isUpgradeCanvas = true;
    std::int32_t restRoomNum = 1;
    std::int32_t gymRoomNum = 1;

    bool pressDown = false;
    float seconds = 0.0f;
    bool start = false;

    static constexpr std::int32_t kEntrancesID = 301;

    void Update() override;
    void OnDisable() override;

    void OnPointerDown(gh::PointerEventData&) override { pressDown = true; }
    void OnPointerUp(gh::PointerEventData&) override { pressDown = false; }
    void OnPointerClick(gh::PointerEventData&) override { OpenPanel(); }

    void OpenPanel();
    void LongStart();
    void LongEnd();

    static void Describe(gh::TypeBuilder<MachineClickByEasy>& t);

private:
    void SendLong(std::string_view text);
};
