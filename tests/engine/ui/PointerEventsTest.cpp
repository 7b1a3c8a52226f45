#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

using Log = std::vector<std::string>;

// Destroys its own object when pressed.
class SelfDestroyer : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override {
        log->push_back("destroying");
        Object::Destroy(gameObject());
    }
    void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
};

class PointerEventsTest : public UiFixture {
protected:
    PointerEventsTest() { canvas = MakeCanvas("Canvas"); }
    Canvas* canvas;

    // A button with a label child covering it.
    Button* MakeButton(const std::string& name, Vec2 pos, int* clicks) {
        Image* img = MakeElement(name, canvas->transform(), pos, {200, 100});
        auto* button = img->gameObject()->AddComponent<Button>();
        Text* label = MakeElement<Text>(name + "Label", img->transform(), {0, 0}, {200, 100});
        label->SetText(name);
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(PointerEventsTest, ClickOnALabelReachesTheButtonAbove) {
    int clicks = 0;
    MakeButton("Buy", {0, 0}, &clicks);
    EXPECT_EQ(events.RaycastUI(At(0, 0))->name, "BuyLabel");
    Tap(At(10, 10));
    EXPECT_EQ(clicks, 1);
    Tap(At(500, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, EventsGoToTheNearestHandlerOnly) {
    Image* outer = MakeElement("Outer", canvas->transform(), {0, 0}, {400, 400});
    Image* inner = MakeElement("Inner", outer->transform(), {0, 0}, {100, 100});
    Record(outer->gameObject());
    Tap(At(0, 0));
    EXPECT_EQ(log, (Log{"Outer:down", "Outer:up", "Outer:click", "Outer:exit"})) << "from the child up";
    log.clear();
    Record(inner->gameObject());
    Tap(At(0, 0));
    EXPECT_EQ(log, (Log{"Inner:down", "Inner:up", "Inner:click", "Inner:exit", "Outer:exit"}))
        << "exit reaches every object the pointer leaves";
}

TEST_F(PointerEventsTest, DragThresholdCancelsTheClick) {
    struct Case {
        std::string name;
        int threshold;
        std::vector<Vec2> path;  // moves while pressed (offsets from the press point)
        bool click;
    };
    const std::vector<Case> cases = {
        {"still", 10, {}, true},
        {"short move", 10, {{6, 7}}, true},
        {"to the threshold", 10, {{6, 8}}, false},
        {"out and back", 10, {{15, 0}, {0, 0}}, false},
        {"zero threshold, still", 0, {}, true},
        {"zero threshold, any move", 0, {{1, 0}}, false},
    };
    Image* target = MakeElement("T", canvas->transform(), {0, 0}, {300, 300});
    Record(target->gameObject());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        events.pixelDragThreshold = c.threshold;
        Vec2 start = At(0, 0);
        Press(start);
        for (Vec2 d : c.path) MoveTo(start + d);
        Release(start + (c.path.empty() ? Vec2{} : c.path.back()));
        Log want = {"T:down", "T:up"};
        if (c.click) want.push_back("T:click");
        want.push_back("T:exit");
        EXPECT_EQ(log, want);
    }
}

TEST_F(PointerEventsTest, LeavingThePressedObjectSendsExitAndNoClick) {
    Image* a = MakeElement("A", canvas->transform(), {-200, 0}, {100, 100});
    Image* b = MakeElement("B", canvas->transform(), {200, 0}, {100, 100});
    Record(a->gameObject());
    Record(b->gameObject());
    events.pixelDragThreshold = 10000;  // only the release position matters here
    Press(At(-200, 0));
    MoveTo(At(200, 0));
    Release(At(200, 0));
    EXPECT_EQ(log, (Log{"A:down", "A:exit", "A:up", "B:exit"}));
}

TEST_F(PointerEventsTest, WorldObjectsAreHitWhereNoUiIs) {
    auto* building = SceneObject::Create("Building");
    Record(building);
    int asked = 0;
    events.SetWorldRaycaster([&](Vec2 p, WorldPointerHit& hit) {
        ++asked;
        if (p.x < 540) return false;
        hit.object = building;
        hit.point = {p.x, 0, p.y};
        return true;
    });
    MakeButton("Panel", {300, 0}, nullptr);  // covers x 740..940
    struct Seen : Component, IPointerClickHandler {
        PointerEventData last;
        void OnPointerClick(PointerEventData& d) override { last = d; }
    };
    auto* seen = building->AddComponent<Seen>();

    Tap(At(300, 0));
    EXPECT_EQ(asked, 0) << "a UI element takes the hit first";
    EXPECT_TRUE(log.empty());

    Tap(At(100, 0));
    EXPECT_EQ(log, (Log{"Building:down", "Building:up", "Building:click", "Building:exit"}));
    EXPECT_FALSE(seen->last.overUI);
    EXPECT_EQ(seen->last.worldPosition, Vec3(640, 0, 960));

    log.clear();
    Tap(At(-100, 0));
    EXPECT_TRUE(log.empty()) << "nothing hit";
}

TEST_F(PointerEventsTest, PointerOverUi) {
    MakeButton("Panel", {0, 0}, nullptr);
    auto* world = SceneObject::Create("World");
    events.SetWorldRaycaster([&](Vec2, WorldPointerHit& hit) {
        hit.object = world;
        return true;
    });
    input.MoveMouse(At(0, 0));
    Step();
    for (int id : {kMouseLeftPointerId, kMouseRightPointerId, kMouseMiddlePointerId})
        EXPECT_TRUE(events.IsPointerOverGameObject(id)) << id;
    EXPECT_FALSE(events.IsPointerOverGameObject(0)) << "no finger 0 is down";
    input.MoveMouse(At(400, 0));
    Step();
    EXPECT_FALSE(events.IsPointerOverGameObject()) << "a world object is not UI";

    input.BeginTouch(7, At(0, 0));
    input.BeginTouch(8, At(400, 400));
    Step();
    EXPECT_TRUE(events.IsPointerOverGameObject(7));
    EXPECT_FALSE(events.IsPointerOverGameObject(8));

    canvas->gameObject()->SetActive(false);
    EXPECT_FALSE(events.IsPointerOverGameObject(7)) << "asked live, not from the last frame";
}

TEST_F(PointerEventsTest, ButtonsThatCannotBeUsed) {
    int clicks = 0;
    Button* button = MakeButton("Buy", {0, 0}, &clicks);
    button->interactable = false;
    Tap(At(0, 0));
    button->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(At(0, 0));
    group->interactable = true;
    Tap(At(0, 0), 1);  // right button
    EXPECT_EQ(clicks, 0);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TwoFingersClickTwoButtons) {
    int left = 0, right = 0;
    MakeButton("L", {-300, 0}, &left);
    MakeButton("R", {300, 0}, &right);
    input.BeginTouch(0, At(-300, 0));
    input.BeginTouch(1, At(300, 0));
    Step();
    input.EndTouch(1, At(300, 0));
    Step();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0);
    input.EndTouch(0, At(-300, 0));
    Step();
    Step();  // the simulated mouse comes up too; it must not click again
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(PointerEventsTest, HandlerThatDestroysItsObject) {
    Image* doomed = MakeElement("Doomed", canvas->transform(), {0, 0}, {100, 100});
    doomed->gameObject()->AddComponent<SelfDestroyer>()->log = &log;
    Tap(At(0, 0));
    EXPECT_EQ(log, (Log{"destroying"}));
    int clicks = 0;
    MakeButton("Next", {0, 0}, &clicks);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TriggerBindsPointerEventsInData) {
    struct Target : Component {
        int taps = 0;
        void Tapped() { ++taps; }
        static void Describe(TypeBuilder<Target>& b) { b.Method("Tapped", &Target::Tapped); }
    };
    registry.Register<Target>("TriggerTarget");
    auto* target = SceneObject::Create("Receiver")->AddComponent<Target>();
    Image* area = MakeElement("Area", canvas->transform(), {0, 0}, {100, 100});
    auto* trigger = area->gameObject()->AddComponent<PointerTrigger>();
    trigger->onPointerClick.calls.push_back({target->gameObject(), "Tapped"});
    Tap(At(0, 0));
    EXPECT_EQ(target->taps, 1);
}

}  // namespace
}  // namespace gh::test
