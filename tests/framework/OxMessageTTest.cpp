#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "src/framework/OxMessage.h"
#include "src/framework/OxMessageT.h"
#include "tests/framework/FrameworkFixture.h"

using gh::LogCapture;
using gh::LogLevel;
using gh::SceneObject;
using Oxbow::DelegeteType;
using Oxbow::OxMessageT;
using Lines = std::vector<std::string>;

namespace {

Lines g_heard;

class Listener : public gh::Component {
public:
    std::string label = "L";
    void OnText(const std::string& text) { g_heard.push_back(label + ":" + text); }
    void OnCar(SceneObject* car) { g_heard.push_back(label + ":" + car->name); }
};

Listener* MakeListener(const std::string& label) {
    auto* l = SceneObject::Create(label)->AddComponent<Listener>();
    l->label = label;
    return l;
}

OxMessageT::MessageDelegate Text(Listener* l) {
    return {l, &Listener::OnText};
}
OxMessageT::MessageDelegateCar Car(Listener* l) {
    return {l, &Listener::OnCar};
}

class OxMessageTTest : public gh::test::FrameworkFixture {
protected:
    void SetUp() override { g_heard.clear(); }
    OxMessageT& bus = OxMessageT::Instance();
};

TEST_F(OxMessageTTest, BothKindsAddInOrderAndDuplicatesAreCalledTwice) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus.RegisterEvent_M("CreateNew", Text(a), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("CreateNew", Text(b), DelegeteType::MULTIPLE);
    bus.RegisterEvent_M("CreateNew", Text(a), DelegeteType::SINGULAR);
    bus.SendMessage(TypeOfMessage::CreateNew, "Machine3");
    EXPECT_EQ(g_heard, (Lines{"a:Machine3", "b:Machine3", "a:Machine3"}));
}

TEST_F(OxMessageTTest, UnknownKindsEmptyKeysAndUnboundHandlersAddNothing) {
    Listener* a = MakeListener("a");
    bus.RegisterEvent_M("K", Text(a), static_cast<DelegeteType>(2));
    bus.RegisterEvent_M("K", Text(a), static_cast<DelegeteType>(-1));
    bus.RegisterEvent_M("", Text(a), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("K", OxMessageT::MessageDelegate(), DelegeteType::SINGULAR);
    EXPECT_EQ(bus.ListenerCount("K"), 0u);
    EXPECT_EQ(bus.ListenerCount(""), 0u);
    bus.SendMessage("K", "x");
    bus.SendMessage("", "x");
    EXPECT_TRUE(g_heard.empty());
}

TEST_F(OxMessageTTest, RemoveTakesTheWholeKeyOfThatKindWhicheverHandlerIsNamed) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* c = MakeListener("c");
    for (Listener* l : {a, b, c}) bus.RegisterEvent_M("CarSpawnTime", Text(l), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("CarSpawnTime", Car(a), DelegeteType::SINGULAR);

    bus.RemoveEvent_M("CarSpawnTime", Text(b));
    bus.SendMessage("CarSpawnTime", "");
    EXPECT_TRUE(g_heard.empty());
    EXPECT_EQ(bus.ListenerCount("CarSpawnTime"), 0u);

    // The scene-object list of the key is the other kind and stays.
    SceneObject* body = SceneObject::Create("Car1");
    bus.SendMessage("CarSpawnTime", body);
    EXPECT_EQ(g_heard, (Lines{"a:Car1"}));
    bus.RemoveEvent_M("CarSpawnTime", Car(c));
    bus.SendMessage("CarSpawnTime", body);
    EXPECT_EQ(g_heard.size(), 1u);
    bus.RemoveEvent_M("NeverRegistered", Text(a));  // nothing to remove
}

TEST_F(OxMessageTTest, PayloadKindPicksTheHandlerList) {
    Listener* t = MakeListener("t");
    Listener* o = MakeListener("o");
    bus.RegisterEvent_M("Machine3_2", Car(o), DelegeteType::SINGULAR);
    bus.SendMessage("Machine3_2", "text");  // only scene-object handlers there
    EXPECT_TRUE(g_heard.empty());

    bus.RegisterEvent_M("Machine3_2", Text(t), DelegeteType::SINGULAR);
    SceneObject* body = SceneObject::Create("Body");
    bus.SendMessage_M("Machine3_2", body);
    bus.SendMessage_M("Machine3_2", "go");
    bus.SendMessage_M("Machine3_2", static_cast<SceneObject*>(nullptr));
    SceneObject* gone = SceneObject::Create("Gone");
    gh::Object::Destroy(gone);
    bus.SendMessage_M("Machine3_2", gone);  // a destroyed object counts as none
    EXPECT_EQ(g_heard, (Lines{"o:Body", "t:go"}));
}

TEST_F(OxMessageTTest, KeysMatchExactlySoSuffixesAreOtherKeys) {
    Listener* plain = MakeListener("plain");
    Listener* three = MakeListener("three");
    Listener* all = MakeListener("all");
    bus.RegisterEvent_M("UpdateProgressTime", Text(plain), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("UpdateProgressTime3", Text(three), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("UpdateProgressTime11", Text(all), DelegeteType::SINGULAR);

    bus.SendMessage(TypeOfMessage::UpdateProgressTime, "x");
    bus.SendMessage("UpdateProgressTime" + std::to_string(3), "y");
    bus.SendMessage("UpdateProgressTime11", "z");
    bus.SendMessage("UpdateProgressTime305", "none");
    EXPECT_EQ(g_heard, (Lines{"plain:x", "three:y", "all:z"}));
}

TEST_F(OxMessageTTest, DestroyedBusTakesItsRegistrationsAndANewOneStartsEmpty) {
    Listener* a = MakeListener("a");
    bus.RegisterEvent_M("switchLevel", Text(a), DelegeteType::SINGULAR);
    OxMessageT::DestroyOxMessageT();
    EXPECT_EQ(OxMessageT::Existing(), nullptr);

    OxMessageT& fresh = OxMessageT::Instance();
    EXPECT_NE(&fresh, &bus);
    fresh.SendMessage(TypeOfMessage::switchLevel, "2");
    EXPECT_TRUE(g_heard.empty());
    fresh.RegisterEvent_M("switchLevel", Text(a), DelegeteType::SINGULAR);
    fresh.SendMessage(TypeOfMessage::switchLevel, "2");
    EXPECT_EQ(g_heard, (Lines{"a:2"}));

    OxMessageT::DestroyOxMessageT();
    OxMessageT::DestroyOxMessageT();  // none left: nothing happens
    EXPECT_EQ(gh::Object::CountObjectsOfType<OxMessageT>(), 0);
}

TEST_F(OxMessageTTest, HandlersOfDestroyedOwnersAreSkippedAndDroppedOthersKeepTheirOrder) {
    Listener* a = MakeListener("a");
    Listener* dead = MakeListener("dead");
    Listener* b = MakeListener("b");
    for (Listener* l : {a, dead, b}) {
        bus.RegisterEvent_M("ClickBalloon", Text(l), DelegeteType::SINGULAR);
        bus.RegisterEvent_M("Machine1_1", Car(l), DelegeteType::SINGULAR);
    }
    gh::Object::Destroy(dead);  // the component alone; its object stays
    bus.SendMessage(TypeOfMessage::ClickBalloon, "");
    bus.SendMessage("Machine1_1", SceneObject::Create("Body"));
    EXPECT_EQ(g_heard, (Lines{"a:", "b:", "a:Body", "b:Body"}));
    EXPECT_EQ(bus.ListenerCount("ClickBalloon"), 2u);
    EXPECT_EQ(bus.CarListenerCount("Machine1_1"), 2u);

    // Across a map load without the bus being destroyed: the old scene's handlers fall silent.
    LoadEmptyScene();
    bus.SendMessage(TypeOfMessage::ClickBalloon, "again");
    EXPECT_EQ(g_heard.size(), 4u);
    EXPECT_EQ(bus.ListenerCount("ClickBalloon"), 0u);
}

TEST_F(OxMessageTTest, ADeliveryCallsTheListTheKeyHeldWhenItBegan) {
    Listener* late = MakeListener("late");
    Listener* first = MakeListener("first");
    Listener* second = MakeListener("second");
    int calls = 0;
    OxMessageT::MessageDelegate changer(first, [&](const std::string& text) {
        ++calls;
        bus.RegisterEvent_M("UpdateQueueNum301", Text(late), DelegeteType::SINGULAR);  // later sends only
        if (calls == 1) bus.SendMessage("Other", text);                                // nested send
    });
    bus.RegisterEvent_M("UpdateQueueNum301", changer, DelegeteType::SINGULAR);
    bus.RegisterEvent_M("UpdateQueueNum301", Text(second), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("Other", Text(first), DelegeteType::SINGULAR);

    bus.SendMessage("UpdateQueueNum301", "1");
    EXPECT_EQ(g_heard, (Lines{"first:1", "second:1"}));
    g_heard.clear();

    // A handler that removes its own key: the running delivery still reaches the rest.
    OxMessageT::MessageDelegate remover(first, [&](const std::string&) {
        bus.RemoveEvent_M("UpdateQueueNum301", OxMessageT::MessageDelegate());
    });
    bus.RemoveEvent_M("UpdateQueueNum301", changer);
    bus.RegisterEvent_M("UpdateQueueNum301", remover, DelegeteType::SINGULAR);
    bus.RegisterEvent_M("UpdateQueueNum301", Text(second), DelegeteType::SINGULAR);
    bus.SendMessage("UpdateQueueNum301", "2");
    EXPECT_EQ(g_heard, (Lines{"second:2"}));
    EXPECT_EQ(bus.ListenerCount("UpdateQueueNum301"), 0u);
}

TEST_F(OxMessageTTest, AFailingHandlerStopsItsDeliveryAndReachesTheSender) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus.RegisterEvent_M("isRun", Text(a), DelegeteType::SINGULAR);
    bus.RegisterEvent_M("isRun",
                        OxMessageT::MessageDelegate(
                            a, [](const std::string&) { throw std::runtime_error("handler failed"); }),
                        DelegeteType::SINGULAR);
    bus.RegisterEvent_M("isRun", Text(b), DelegeteType::SINGULAR);
    EXPECT_THROW(bus.SendMessage("isRun", "x"), std::runtime_error);
    EXPECT_EQ(g_heard, (Lines{"a:x"}));
    EXPECT_EQ(bus.ListenerCount("isRun"), 3u);
}

// ---- the text-only bus ----

class OxMessageTest : public gh::test::FrameworkFixture {
protected:
    void SetUp() override { g_heard.clear(); }
    Oxbow::OxMessage& bus = Oxbow::OxMessage::Instance();
};

TEST_F(OxMessageTest, RegisterLogsTheKeyCountAndKeyAndRemoveTakesOneOccurrence) {
    LogCapture log;
    Listener* a = MakeListener("a");
    bus.RegisterEvent("rest-shengjiPDS-1", Text(a));
    bus.RegisterEvent("rest-shengjiPDS-1", Text(a));
    ASSERT_EQ(log.Count("allMessageDic:"), 2);
    EXPECT_TRUE(
        std::regex_match(log.Lines().back().second, std::regex("allMessageDic:[0-9]+rest-shengjiPDS-1")));

    bus.SendMessage("rest-shengjiPDS-1", "");
    EXPECT_EQ(g_heard, (Lines{"a:", "a:"}));
    bus.RemoveEvent("rest-shengjiPDS-1", Text(a));
    EXPECT_EQ(bus.ListenerCount("rest-shengjiPDS-1"), 1u);
    bus.RemoveEvent("rest-shengjiPDS-1", Text(a));
    EXPECT_FALSE(bus.Own("rest-shengjiPDS-1"));

    bus.RegisterEvent("rest-shengjiPDS-2", Text(a));
    bus.RemoveEvent("rest-shengjiPDS-2");
    EXPECT_FALSE(bus.Own("rest-shengjiPDS-2"));
}

TEST_F(OxMessageTest, EmptyIdIsLoggedAndSendsNothing) {
    LogCapture log;
    Listener* a = MakeListener("a");
    bus.RegisterEvent("", Text(a));
    bus.SendMessage("", "x");
    EXPECT_TRUE(log.Contains("eventID为Null-->>"));
    EXPECT_TRUE(g_heard.empty());
    bus.RemoveEvent("");
}

TEST_F(OxMessageTest, ListenersOfDestroyedOwnersAreDropped) {
    Listener* a = MakeListener("a");
    bus.RegisterEvent("rest-shengjiPDS-3", Text(a));
    gh::Object::Destroy(a->gameObject());
    bus.SendMessage("rest-shengjiPDS-3", "x");
    EXPECT_TRUE(g_heard.empty());
    EXPECT_FALSE(bus.Own("rest-shengjiPDS-3"));
}

}  // namespace
