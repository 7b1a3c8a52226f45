// Content checks of clips against the animated object, and reading clip files.
#include "tests/engine/anim/AnimTestSupport.h"

using namespace gh;
using namespace animtest;

namespace {

class ClipCheckTest : public AnimFixture {};

struct Later : Component {
    void Arrive() {}
    static void Describe(TypeBuilder<Later>& t) { t.Method("Arrive", &Later::Arrive); }
};

TEST_F(ClipCheckTest, ReportsEventsWithoutReceiversWrongArgumentsAndMissingPaths) {
    SceneObject* slot = SceneObject::Create("Slot");
    slot->AddComponent<Probe>();
    SceneObject::Create("Bone008", slot->transform());
    auto* player = slot->AddComponent<ClipPlayer>();
    player->clip = Clip(R"({ "name": "jiqi", "length": 3, "events": [
      { "t": 0.5, "fn": "Note", "string": "x" }, { "t": 0.6, "fn": "Float", "int": 2 },
      { "t": 0.7, "fn": "Obj", "object": "Bone008" }, { "t": 0.8, "fn": "Mark", "float": 1 },
      { "t": 1.0, "fn": "Note", "float": 2.5 }, { "t": 1.5, "fn": "Nope" },
      { "t": 2.0, "fn": "Obj", "object": "Bone009" }, { "t": 2.5, "fn": "Arrive" } ],
      "curves": [ { "path": "Bone008", "property": "active", "keys": [ { "t": 0, "v": true } ] },
                  { "path": "G", "property": "active", "keys": [ { "t": 0, "v": true } ] } ] })");
    auto problems = CheckClipPlayer(*player, registry);
    const Lines expected = {
        "clip 'jiqi' on 'Slot', event 'Note' at 1.000000 s: Probe.Note takes a string but the event passes a "
        "float",
        "clip 'jiqi' on 'Slot', event 'Nope' at 1.500000 s: no component has this method",
        "clip 'jiqi' on 'Slot', event 'Obj' at 2.000000 s: no object 'Bone009'",
        "clip 'jiqi' on 'Slot', event 'Arrive' at 2.500000 s: no component has this method",
        "clip 'jiqi' on 'Slot': a curve names no child 'G'",
    };
    EXPECT_EQ(problems, expected);

    // A component the game adds at run time counts when it is named.
    const TypeInfo* later = &registry.Register<Later>("Later");
    problems = CheckClipOn(*player->clip, *slot, registry, std::span<const TypeInfo* const>(&later, 1));
    EXPECT_EQ(problems.size(), 4u);
}

TEST_F(ClipCheckTest, AnAnimatorIsCheckedStateByState) {
    SceneObject* o = SceneObject::Create("Truck");
    o->AddComponent<Probe>();
    auto* a = o->AddComponent<StateAnimator>();
    EXPECT_EQ(CheckStateAnimator(*a, registry), Lines{"state animator on 'Truck' has no controller"});
    a->controller = AnimatorController::FromText(R"({ "states": [ { "name": "货车", "clip": { "length": 1,
        "events": [ { "t": 1, "fn": "Mark" }, { "t": 1, "fn": "Honk" } ] } } ] })");
    ASSERT_TRUE(a->controller);
    auto problems = CheckStateAnimator(*a, registry);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Honk'"), std::string::npos);
}

TEST(AnimationClipFile, RefusesClipsThatDoNotFit) {
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"{", "JSON"},
        {R"({ "name": "a" })", "\"length\""},
        {R"({ "length": 1, "wrap": "Bounce" })", "\"wrap\""},
        {R"({ "length": 1, "events": [ { "t": 2, "fn": "F" } ] })", "within the clip's length"},
        {R"({ "length": 1, "events": [ { "t": 0.5 } ] })", "\"fn\""},
        {R"({ "length": 1, "events": [ { "t": 0.5, "fn": "F", "float": 1, "int": 2 } ] })",
         "at most one argument"},
        {R"({ "length": 1, "events": [ { "t": 0.5, "fn": "F", "int": 1.5 } ] })", "whole number"},
        {R"({ "length": 1, "curves": [ { "path": "a", "property": "color", "keys": [] } ] })",
         "\"property\""},
        {R"({ "length": 1, "curves": [ { "path": "a", "property": "localScale", "keys": [] } ] })",
         "at least one key"},
        {R"({ "length": 1, "curves": [ { "property": "localScale", "keys": [ { "t": 1, "v": [1, 1, 1] },
            { "t": 0, "v": [1, 1, 1] } ] } ] })",
         "time order"},
        {R"({ "length": 1, "curves": [ { "property": "active", "keys": [ { "t": 0, "v": "yes" } ] } ] })",
         "true or false"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimationClip::FromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
    auto clip = AnimationClip::FromText(
        R"({ "length": 2, "events": [ { "t": 1.5, "fn": "B" }, { "t": 0.5, "fn": "A" },
        { "t": 1.5, "fn": "C" } ] })",
        nullptr, "Anims/jiqi_03_1");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "jiqi_03_1");  // named after its file
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].fn, "A");
    EXPECT_EQ(clip->events[1].fn, "B");  // equal times keep their order
    EXPECT_EQ(clip->events[2].fn, "C");
}

}  // namespace
