// Presses on world objects through the main camera: down, up and click delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/World.h"
#include "tests/support/EngineFixture.h"

using namespace gh;

namespace {

std::vector<std::string> g_calls;

class Pressable : public Component,
                  public IWorldPointerDownHandler,
                  public IWorldPointerUpHandler,
                  public IWorldPointerClickHandler {
public:
    void OnPointerDown(const WorldPointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const WorldPointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const WorldPointerEvent& e) override { Note("click", e); }

private:
    void Note(const char* what, const WorldPointerEvent& e) {
        g_calls.push_back(name() + " " + what + " " + std::to_string(e.pointerId) + " " +
                          (e.hit.collider ? e.hit.gameObject()->name : std::string("-")));
    }
};

class ClickOnly : public Component, public IWorldPointerClickHandler {
public:
    void OnPointerClick(const WorldPointerEvent&) override { g_calls.push_back(name() + " click"); }
};

class WorldPointerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        g_calls.clear();
        WorldState::Of(engine).SetScreenSize(1000, 1000);
        // Looking straight down on the ground, 10 units across: screen x = 500 + 50·world x,
        // screen y = 500 + 50·world z.
        SceneObject* camObj = SceneObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        camObj->transform()->localPosition = {0, 50, 0};
        camObj->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* cam = camObj->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 10;
    }
    static Vec2 Screen(float worldX, float worldZ) { return {500 + 50 * worldX, 500 + 50 * worldZ}; }
    SceneObject* Building(const std::string& name, Vec3 pos, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform()->localPosition = pos;
        o->AddComponent<BoxCollider>()->size = {2, 2, 2};
        return o;
    }
};

TEST_F(WorldPointerTest, PressAndReleaseOnOneObjectIsDownUpClick) {
    Building("Station", {0, 0, 0})->AddComponent<Pressable>();
    EXPECT_TRUE(WorldPointerDown(-1, Screen(0.5f, 0.5f)));
    EXPECT_TRUE(WorldPointerUp(-1, Screen(-0.5f, 0)));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Station down -1 Station", "Station up -1 Station",
                                                 "Station click -1 Station"}));
}

TEST_F(WorldPointerTest, ReleaseElsewhereOrAfterADragGivesUpWithoutClick) {
    Building("Station", {0, 0, 0})->AddComponent<Pressable>();
    Building("Lounge", {5, 0, 0})->AddComponent<Pressable>();

    WorldPointerDown(3, Screen(0, 0));
    WorldPointerUp(3, Screen(5, 0));  // released over another building
    WorldPointerDown(4, Screen(0, 0));
    WorldPointerUp(4, Screen(0, 0), /*allowClick=*/false);  // the UI saw a drag
    WorldPointerDown(5, Screen(0, 0));
    WorldPointerUp(5, Screen(-8, -8));  // released over nothing
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Station down 3 Station", "Station up 3 Lounge",
                                                 "Station down 4 Station", "Station up 4 Station",
                                                 "Station down 5 Station", "Station up 5 -"}));
}

TEST_F(WorldPointerTest, HandlersOnAParentTakeEventsOfAChildCollider) {
    SceneObject* root = SceneObject::Create("Machine3");
    root->AddComponent<Pressable>();
    Building("Body", {0, 0, 0}, root->transform());
    // A nearer object without handlers of its own, in front of the body.
    SceneObject* plain = Building("Sign", {0, 5, 0});

    WorldPointerDown(1, Screen(0, 0));
    WorldPointerUp(1, Screen(0, 0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{}));  // the sign took the press
    plain->SetActive(false);
    WorldPointerDown(1, Screen(0, 0));
    WorldPointerUp(1, Screen(0, 0));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Machine3 down 1 Body", "Machine3 up 1 Body",
                                                 "Machine3 click 1 Body"}));
}

TEST_F(WorldPointerTest, ClickOnlyObjectsStillGetTheirClick) {
    Building("Balloon", {2, 0, 2})->AddComponent<ClickOnly>();
    WorldPointerDown(0, Screen(2, 2));
    WorldPointerUp(0, Screen(2.5f, 2));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Balloon click"}));
}

TEST_F(WorldPointerTest, MissingCameraTargetOrPressIsHarmless) {
    SceneObject* station = Building("Station", {0, 0, 0});
    station->AddComponent<Pressable>();
    EXPECT_FALSE(WorldPointerUp(9, Screen(0, 0)));    // no press pending
    EXPECT_FALSE(WorldPointerDown(9, Screen(8, 8)));  // nothing there

    // The object goes between press and release.
    WorldPointerDown(9, Screen(0, 0));
    Object::Destroy(station);
    EXPECT_TRUE(WorldPointerUp(9, Screen(0, 0)));
    // A cancelled press gets no release.
    Building("Other", {0, 0, 0})->AddComponent<Pressable>();
    WorldPointerDown(8, Screen(0, 0));
    WorldPointerCancel(8);
    EXPECT_FALSE(WorldPointerUp(8, Screen(0, 0)));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Station down 9 Station", "Other down 8 Other"}));

    Object::Destroy(Camera::main()->gameObject());
    EXPECT_FALSE(WorldPointerRaycast(Screen(0, 0)).has_value());
    EXPECT_FALSE(WorldPointerDown(7, Screen(0, 0)));
}

}  // namespace
