#pragma once
// The reveal of what the player has built: station work points by built lines, car-park and
// wardrobe groups by level, entrance, gym and lounge points by units bought, and per-station show
// and hide lists. Each switches its points or groups on and off from the save when the scene
// starts and on the purchase messages, then has every group it touched read its points again.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sched/Routine.h"

class TargetBase;
class TargetGroupBase;

enum class LvUpTargetEnum : std::int32_t { None = 0, Entrance = 1, GymRoom = 2, RestRoom = 3 };
std::span<const gh::EnumEntry<LvUpTargetEnum>> DescribeEnum(LvUpTargetEnum*);

enum class LvUpTargetGroupEnum : std::int32_t { None = 0, Wardrobe = 1, CarPark = 2 };
std::span<const gh::EnumEntry<LvUpTargetGroupEnum>> DescribeEnum(LvUpTargetGroupEnum*);

// The number at the end of a message text ("Machine3" and "3" give 3); -1 without one.
int TrailingNumber(const std::string& text);

class LvUpMachineTargets : public gh::Component {
public:
    std::int32_t MachineID = 0;
    std::vector<gh::Ref<TargetBase>> LvUpShowTargets;
    std::int32_t allMachineCount = 0;
    std::int32_t buildMachineCount = 0;
    std::int32_t curLevelIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void UpdateTargets(const std::string& text);
    void UpdateTargetsDelay();

    static void Describe(gh::TypeBuilder<LvUpMachineTargets>& t);

private:
    void Refresh();
    std::vector<int> pending_;  // every number of a burst, in order
    bool registered_ = false;
};

class LvUpTargetGroups : public gh::Component {
public:
    LvUpTargetGroupEnum TargetGroupType = LvUpTargetGroupEnum::None;
    std::vector<gh::Ref<TargetGroupBase>> TargetGroupList;
    std::int32_t targetGroupCount = 0;
    std::int32_t curLevelIndex = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void UpdateTargets(const std::string& text);

    static void Describe(gh::TypeBuilder<LvUpTargetGroups>& t);

private:
    int Level() const;
    void Apply(int level);
    bool registered_ = false;
};

class LvUpTargets : public gh::Component {
public:
    LvUpTargetEnum TargetType = LvUpTargetEnum::None;
    std::int32_t Index = 0;
    std::vector<gh::Ref<TargetBase>> TargetList;
    std::int32_t targetCount = 0;
    std::int32_t curLevelIndex = 0;
    float _waitForSeconds = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void Start() override { Show(); }
    void Show();
    void Hide();
    void UpdateTargets(const std::string& text);
    void UpdateTargets_Gym1(const std::string&) { RefreshRoom(1); }
    void UpdateTargets_Gym2(const std::string&) { RefreshRoom(2); }
    void UpdateTargets_Rest1(const std::string&) { RefreshRoom(1); }
    void UpdateTargets_Rest2(const std::string&) { RefreshRoom(2); }
    void UpdateTargets_Rest3(const std::string&) { RefreshRoom(3); }
    void UpdateTargets_Rest4(const std::string&) { RefreshRoom(4); }
    void Refresh(int count);

    static void Describe(gh::TypeBuilder<LvUpTargets>& t);

private:
    void RefreshRoom(int room);
    gh::Routine EntranceRefresh();
    bool registered_ = false;
};

struct LvUpShowTarget {
    std::int32_t Level = 0;
    std::vector<gh::Ref<LvUpTargets>> ShowTargets;
    std::vector<gh::Ref<LvUpTargets>> HideTargets;
    static void Describe(gh::TypeBuilder<LvUpShowTarget>& t);
};

class LvUpTargetsLevel : public gh::Component {
public:
    std::vector<LvUpShowTarget> LvUpTargetsManager;
    std::int32_t curLevelIndex = 0;

    void OnEnable() override;
    void UpdateTargets(const std::string& text);
    void UpdateTargetsDelay();

    static void Describe(gh::TypeBuilder<LvUpTargetsLevel>& t);

private:
    std::vector<int> pending_;
    bool registered_ = false;
};

// Counts its points and groups on its first frame; nothing else of it is used.
class LvUpPath : public gh::Component {
public:
    std::vector<gh::Ref<TargetBase>> targets;
    std::vector<gh::Ref<TargetGroupBase>> groups;
    std::int32_t targetCount = 0;
    std::int32_t groupCount = 0;
    std::int32_t level = 0;

    void Start() override {
        targetCount = static_cast<std::int32_t>(targets.size());
        groupCount = static_cast<std::int32_t>(groups.size());
    }

    static void Describe(gh::TypeBuilder<LvUpPath>& t);
};
