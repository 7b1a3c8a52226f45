// Transfers: the load choice of the start and of the end, waiting for a point, the end's delay and
// the angry fallback.

#include <fstream>

#include "src/agents/links/TransferLinks.h"
#include "src/agents/routes/TargetGroupBase.h"
#include "tests/agents/AgentsFixture.h"
#include "tests/support/TempFolder.h"

namespace agentstest {
namespace {

class TransferTest : public AgentsTest {
protected:
    gh::test::TempFolder folder;
    void SetUp() override {
        AgentsTest::SetUp();
        resources.AddRoot(folder.Path());
        std::filesystem::create_directories(folder.Path() / "Prefabs/AI");
        std::ofstream(folder.Path() / "Prefabs/AI/TestPassenger1.json")
            << R"({"objects": [{"name": "TestPassenger1", "components": [{"type": "OxAILerp", "fields": {"AIEnum": "TestPassenger"}}]}]})";
    }
    // A start with following groups E1 and E2 (two end points each, delay `delay`), each end group
    // going on to N1/N2 or its angry group X.
    void Make(float delay = 1.0f, const std::string& endNext = R"({"ref": "Routes/N1"}, {"ref": "Routes/N2"})") {
        auto ends = [&](const std::string& g, const std::string& id, float x) {
            std::string pts;
            for (int i = 0; i < 2; ++i)
                pts += std::string(i ? ", " : "") + R"({"name": ")" + g + std::to_string(i) + R"(", "transform": {"pos": [)" +
                       std::to_string(x) + ", 0, " + std::to_string(i * 2) + R"(]}, "components": [{"type": "TargetPoint"},
                       {"type": "LinkTransferEnd", "fields": {"DelayTime": )" + std::to_string(delay) + R"(}},
                       {"type": "AIPool", "fields": {"SpawnType": "TestPassenger"}}]})";
            return R"({"name": ")" + g + R"(", "components": [{"type": "TargetGroup", "fields": {"TargetName": ")" + id +
                   R"(", "AngryTarget": {"ref": "Routes/X"}}}, {"type": "LinkGroupMustPass", "fields": {"NextTargetGroupList": [)" +
                   endNext + "]}}], \"children\": [" + pts + "]}";
        };
        auto seats = [](const std::string& g, const std::string& id, float x, int n) {
            std::string pts;
            for (int i = 0; i < n; ++i)
                pts += std::string(i ? ", " : "") + R"({"name": ")" + g + std::to_string(i) + R"(", "transform": {"pos": [)" +
                       std::to_string(x) + ", 0, " + std::to_string(i) + R"(]}, "components": [{"type": "TargetPoint"}]})";
            return R"({"name": ")" + g + R"(", "components": [{"type": "TargetGroup", "fields": {"TargetName": ")" + id +
                   R"("}}], "children": [)" + pts + "]}";
        };
        LoadScene(R"([{"name": "Routes", "components": [{"type": "TargetGroupManager"}], "children": [
            {"name": "S", "components": [{"type": "TargetGroup", "fields": {"TargetName": "TestTarget1"}},
               {"type": "LinkGroupMustPass", "fields": {"NextTargetGroupList": [{"ref": "Routes/E1"}, {"ref": "Routes/E2"}, {"ref": "Routes/E0"}]}}],
             "children": [{"name": "Start", "components": [{"type": "TargetPoint"}, {"type": "LinkTransferStart"}]}]},
            )" + ends("E1", "TestTarget2", 20) + ", " + ends("E2", "TestTarget3", 30) + R"(,
            {"name": "E0", "components": [{"type": "TargetGroup", "fields": {"TargetName": "TestTarget5"}}]},
            )" + seats("N1", "Lounge1", 40, 3) + ", " + seats("N2", "Lounge2", 50, 3) + ", " + seats("X", "ExitMP", 60, 3) +
                  "]}, " + AgentTemplate("Walker3", "TestPassenger", R"("TargetGroupNameList": ["TestTarget1"])") + "]");
        Step();
        start = Get<LinkTransferStart>("Start");
    }
    OxAILerp* Hand() {
        OxAILerp* a = Spawn("Walker3");
        a->MoveToNextTarget(true);
        start->Run(a);
        return a;
    }
    std::vector<OxAILerp*> Made() {
        std::vector<OxAILerp*> out;
        for (OxAILerp* a : gh::Object::FindObjectsOfType<OxAILerp>())
            if (a->gameObject()->name.rfind("TestPassenger1(Clone)", 0) == 0) out.push_back(a);
        return out;
    }
    LinkTransferStart* start = nullptr;
};

TEST_F(TransferTest, TheStartTakesTheEarlierOfEqualLoadsAndNeverAnEmptyGroup) {
    Make();
    EXPECT_EQ(start->GetNextTargetGroup(), Get<TargetGroupBase>("E1")) << "0/2 vs 0/2, and E0 has no points";
    Get<TargetBase>("E10")->isEmpty = false;
    EXPECT_EQ(start->GetNextTargetGroup(), Get<TargetGroupBase>("E2"));
    gh::SceneObject::Find("E2")->SetActive(false);
    EXPECT_EQ(start->GetNextTargetGroup(), Get<TargetGroupBase>("E1")) << "inactive groups are never chosen";
}

TEST_F(TransferTest, TheAgentReappearsAfterTheEndsDelayWithItsSkin) {
    Make(2.0f);
    OxAILerp* a = Hand();
    Step(gh::test::TestEngine::kFrame, 2);
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "vanished at the start";
    EXPECT_TRUE(Get<TargetBase>("Start")->IsEmpty());
    for (const char* e : {"E10", "E11"}) Get<LinkTransferEnd>(e)->DelayTime = 9.0f;  // read once: no effect now
    StepSeconds(1.9f);
    EXPECT_TRUE(Made().empty());
    StepSeconds(0.2f);
    ASSERT_EQ(Made().size(), 1u);
    OxAILerp* b = Made()[0];
    EXPECT_EQ(b->SkinIndex, 1);
    const float fromEnd = std::fmin(gh::Vec3::Distance(b->transform()->position(), Get<TargetBase>("E10")->Position),
                                    gh::Vec3::Distance(b->transform()->position(), Get<TargetBase>("E11")->Position));
    EXPECT_LT(fromEnd, 8.0f * 0.21f) << "made at an end point, walking on since";
    EXPECT_EQ(b->CurTarget()->Group.Get(), Get<TargetGroupBase>("N1")) << "equal loads and weights: the earlier";
    for (const char* e : {"E10", "E11"}) {
        EXPECT_FALSE(Get<LinkTransferEnd>(e)->IsSpawning);
        EXPECT_TRUE(Get<TargetBase>(e)->IsEmpty()) << "the reserved end point is given back";
    }
}

TEST_F(TransferTest, AnEndPrefersTheHeavierOfEqualLoads) {
    Make();
    Get<TargetGroupBase>("N2")->Weight = 2.0f;
    Hand();
    StepSeconds(1.1f);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0]->CurTarget()->Group.Get(), Get<TargetGroupBase>("N2"));
}

TEST_F(TransferTest, WithoutAFreePointTheAgentWaitsAndAsksTheSameGroupEverySecond) {
    Make();
    for (const char* p : {"E10", "E11", "E20", "E21"}) Get<TargetBase>(p)->isEmpty = false;
    OxAILerp* a = Hand();
    StepSeconds(2.5f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(Get<TargetBase>("Start")->IsEmpty()) << "the start is free for the next agent";
    Get<TargetBase>("E21")->isEmpty = true;  // a point in the other group: not asked
    StepSeconds(1.5f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Get<TargetBase>("E11")->isEmpty = true;
    StepSeconds(1.1f);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(TransferTest, NoActiveFollowingGroupSendsTheNewAgentToTheAngryGroup) {
    Make(1.0f, R"({"ref": "Routes/N1"})");
    gh::SceneObject::Find("N1")->SetActive(false);
    Hand();
    StepSeconds(1.1f);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0]->CurTarget()->Group.Get(), Get<TargetGroupBase>("X"));
}

TEST_F(TransferTest, ANewAgentWithNowhereToGoTakesTheAngryGroupNext) {
    Make();
    for (const char* p : {"N10", "N11", "N12", "N20", "N21", "N22"}) Get<TargetBase>(p)->isEmpty = false;
    Hand();
    StepSeconds(1.1f);
    ASSERT_EQ(Made().size(), 1u);
    EXPECT_EQ(Made()[0]->CurTarget()->Group.Get(), Get<TargetGroupBase>("X"));
}

}  // namespace
}  // namespace agentstest
