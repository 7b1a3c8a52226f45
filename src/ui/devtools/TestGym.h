#pragma once
// TestGym: the developers' key board of a test scene. Every frame key 1 opens `showPanel`
// through the screen manager; its other operations (money, lounges, the park screen, reward
// bursts) are called by nothing and stay for trying things out. Keys act only with the developer
// switch on.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "src/state/CanvasTypeK.h"
#include "src/state/RecruitDomain.h"

class TestGym : public gh::Component {
public:
    static inline TestGym* InstanceK = nullptr;
    CanvasTypeK showPanel = CanvasTypeK::OFFLINE;
    RecruitDomain dataSave;  // a 30-second entrance boost; nothing reads it

    TestGym();
    void TestPrivilege();
    static void GetWordCopy(const std::string& text);
    void TestAddMoney();
    void TestRestRoom2();
    void ShowParkLot();
    // Key 1: the first map's lounge screen shows lounge v.
    void TestRest(std::int32_t v);
    // Key 1: +1000 coins and the coin burst; key 2: +1001 diamonds and the diamond burst;
    // key 3: +300 coins.
    void Boom();
    void ShowHeli() {}
    void HideCube() {}

    void Awake() override { InstanceK = this; }
    void OnDestroy() override {
        if (InstanceK == this) InstanceK = nullptr;
    }
    void Update() override;
    static void Describe(gh::TypeBuilder<TestGym>& t);
};
