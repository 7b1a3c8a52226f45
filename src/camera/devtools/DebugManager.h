#pragma once
// DebugManager: the developer's all-maximum cheat of a game scene. Btn_AllMax_Click rewrites
// the current map's record with every park, entrance, lounge, gym, build and station value at
// its top and sends the bus messages that show the new state at once, as purchases and the
// replay of a save do; the record reaches the save file with the next timed save. Space runs it
// too. Both act only while the developer switch (GEARHAVEN_DEBUG / `debug`) is on; the home
// screen shows its button only while GlobalData.DebugMaxLevel is also set.

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

class DebugManager : public gh::Component {
public:
    static inline DebugManager* Instance = nullptr;

    // Station names by number when the map's build list has no row for a station.
    static constexpr const char* kFallbackStationNames[9] = {"底盘", "轮胎", "车架", "引擎", "内饰",
                                                             "门窗", "涂装", "质量检查", "性能改造"};

    void Btn_AllMax_Click();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(gh::TypeBuilder<DebugManager>& t);

private:
    void AllMax();
};
