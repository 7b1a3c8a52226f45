#include <gtest/gtest.h>

#include "src/framework/OxSingletonMono.h"
#include "tests/framework/FrameworkFixture.h"

using gh::LogCapture;
using gh::LogLevel;
using gh::SceneObject;

namespace {

class Manager : public Oxbow::OxSingletonMono<Manager> {
public:
    static constexpr std::string_view FullTypeName = "Game.Manager";
};

class Ticker : public Oxbow::OxSingletonStatic<Ticker> {
public:
    static constexpr std::string_view FullTypeName = "Game.Ticker";
};

// Reads Instance from its own creation hook, as managers do.
class SelfReader : public Oxbow::OxSingletonMono<SelfReader> {
public:
    static constexpr std::string_view FullTypeName = "Game.SelfReader";
    static inline SelfReader* seenInAwake = nullptr;
    void Awake() override { seenInAwake = &Instance(); }
};

constexpr std::string_view kDuplicates =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
    "scene might fix it.";

class OxSingletonMonoTest : public gh::test::FrameworkFixture {};

TEST_F(OxSingletonMonoTest, MadeOnDemandIsNamedKeptAndReturnedWithoutSearchingAgain) {
    Manager& first = Manager::Instance();
    ASSERT_EQ(first.gameObject()->name, "(singleton) Game.Manager");
    EXPECT_EQ(first.gameObject()->scene(), engine.sceneManager().keptScene());

    // A second component placed later is not looked for while the first lives.
    SceneObject::Create("Placed")->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), &first);

    LoadEmptyScene();
    ASSERT_TRUE(first.IsAlive());
    EXPECT_EQ(&Manager::Instance(), &first);
}

TEST_F(OxSingletonMonoTest, FoundInASceneStaysWithItsSceneThenAKeptOneIsMade) {
    Manager* placed = SceneObject::Create("Placed")->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), placed);
    EXPECT_EQ(placed->gameObject()->name, "Placed");

    LoadEmptyScene();
    EXPECT_FALSE(placed->IsAlive());
    Manager& made = Manager::Instance();
    EXPECT_NE(&made, placed);
    EXPECT_EQ(made.gameObject()->name, "(singleton) Game.Manager");
    EXPECT_EQ(made.gameObject()->scene(), engine.sceneManager().keptScene());
}

TEST_F(OxSingletonMonoTest, TwoInTheSceneLogTheErrorAndTheFirstIsUsed) {
    LogCapture log;
    Manager* a = SceneObject::Create("A")->AddComponent<Manager>();
    SceneObject::Create("B")->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), a);
    EXPECT_TRUE(log.Has(LogLevel::Error, kDuplicates));
    EXPECT_EQ(gh::Object::CountObjectsOfType<Manager>(), 2);  // nothing else happens
}

TEST_F(OxSingletonMonoTest, DestroyedInstanceReadsAbsentAndIsReplaced) {
    Manager& first = Manager::Instance();
    gh::Object::Destroy(first.gameObject());
    EXPECT_EQ(Manager::Existing(), nullptr);
    Manager& second = Manager::Instance();
    EXPECT_NE(&second, &first);
    EXPECT_TRUE(second.IsAlive());

    // A found one replaced by another found one.
    gh::Object::Destroy(second.gameObject());
    Manager* placed = SceneObject::Create("Placed")->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(), placed);
}

TEST_F(OxSingletonMonoTest, CreationHookReadingInstanceGetsTheComponentBeingMade) {
    LogCapture log;
    SelfReader::seenInAwake = nullptr;
    SelfReader& made = SelfReader::Instance();
    EXPECT_EQ(SelfReader::seenInAwake, &made);
    EXPECT_EQ(gh::Object::CountObjectsOfType<SelfReader>(), 1);
    EXPECT_FALSE(log.Contains("[Singleton] Something went really wrong"));
}

TEST_F(OxSingletonMonoTest, ExistingNeverMakesOne) {
    EXPECT_EQ(Manager::Existing(), nullptr);
    EXPECT_EQ(gh::Object::CountObjectsOfType<Manager>(), 0);
    Manager* placed = SceneObject::Create("Placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Existing(), placed);
}

TEST_F(OxSingletonMonoTest, StaticBaseLogsWhatItMadeOrFound) {
    LogCapture log;
    Ticker& made = Ticker::Instance();
    EXPECT_TRUE(
        log.Has(LogLevel::Info,
                "[Singleton] An instance of Game.Ticker is needed in the scene, so '(singleton) Game.Ticker' "
                "was created."));
    gh::Object::Destroy(made.gameObject());
    log.Clear();

    Ticker* placed = SceneObject::Create("Clock")->AddComponent<Ticker>();
    EXPECT_EQ(&Ticker::Instance(), placed);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[Singleton] Using instance already created: Clock"));
    log.Clear();
    Ticker::Instance();  // stored: no search, no line
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
