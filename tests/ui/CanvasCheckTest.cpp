// The content check of screen canvases, on fixture canvases and on the game's own.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "src/boot/GameBoot.h"
#include "tests/ui/UiTestFixture.h"
#include "tools/contentcheck/CanvasCheck.h"

namespace ui_test {
namespace {

// A screen component with a view field that its canvas must bind.
class PriceView : public gh::Component {
public:
    gh::Ref<gh::Text> priceText;
    gh::Ref<gh::Text> hintText;
    static void Describe(gh::TypeBuilder<PriceView>& t) {
        // Optional() follows hintText, so that field may stay unset while an unset priceText is a
        // problem. Neither canvas in the first test binds hintText, which covers this.
        t.Field("priceText", &PriceView::priceText).Field("hintText", &PriceView::hintText).Optional();
    }
};

class CanvasCheck : public UiTestFixture {
protected:
    // Registers the type under the name the fixture JSON puts in "type"; without it PriceView
    // itself would count as an unknown component type.
    CanvasCheck() { registry.Register<PriceView>("PriceView"); }
    std::vector<std::string> Check(const std::string& name) {
        return contentcheck::CheckCanvas(engine, "ui/canvas/" + name, context);
    }
    // Matches a part of the text, so a test can look for one rule's message without spelling out
    // the canvas path and object name before it, and other problems in the list do no harm.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
        for (const auto& p : problems)
            if (p.find(text) != std::string::npos) return true;
        return false;
    }
    contentcheck::CanvasCheckContext context;
};

TEST_F(CanvasCheck, UnboundViewFieldFailsAndABoundOnePasses) {
    // The child's id "price" is what the reference "@price" in the second canvas points at.
    const std::string label = R"({ "id": "price", "name": "Price", "components": [ { "type": "RectTransform" },
                                   { "type": "Text" } ] })";
    WriteCanvas("Canvas_shop", R"({ "type": "PriceView" })", label);
    WriteCanvas("Canvas_task", R"({ "type": "PriceView", "fields": { "priceText": { "ref": "@price" } } })", label);
    std::vector<std::string> unbound = Check("Canvas_shop");
    // Stops the test here when the count is wrong, because the next line reads element 0.
    ASSERT_EQ(unbound.size(), 1u);
    EXPECT_EQ(unbound[0], "ui/canvas/Canvas_shop: object 'Canvas_shop': component 'PriceView': field 'priceText' is not set");
    EXPECT_TRUE(Check("Canvas_task").empty());
}

TEST_F(CanvasCheck, EachRuleNamesItsProblem) {
    struct Case {
        std::string root;
        std::string children;
        std::string problem;
    };
    // The position in this array becomes the canvas name, Canvas_case0 upwards, and the end of the
    // test relies on the missing picture being the third case. New cases belong at the end.
    const Case cases[] = {
        {R"({ "type": "CanvasAnimationManager" })", "", "no tween or end listener hides the canvas"},
        {"", R"({ "name": "Go", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" },
                 { "type": "BtnSound" } ] })",
         "BtnSound: typeCanvas '0' is not a screen"},
        {"", R"({ "name": "Pic", "components": [ { "type": "RectTransform" },
                 { "type": "Image", "fields": { "sprite": "ui/none/here" } } ] })",
         "picture 'ui/none/here' is missing"},
        {"", R"({ "name": "P", "components": [ { "type": "RectTransform" },
                 { "type": "QorvPanelAnim", "fields": { "animTypeShow": "Show" } } ] })",
         "QorvPanelAnim: no show preset"},
        {"", R"({ "name": "Broken", "components": [ { "type": "NoSuchType" } ] })", "unknown component type"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "Canvas_case" + std::to_string(n++);
        WriteCanvas(name, c.root, c.children);
        EXPECT_TRUE(Mentions(Check(name), c.problem)) << c.problem;
    }
    // Canvas_case2 is still on disk with its missing picture. Once that picture is listed as
    // absent, the same canvas must give no problem at all.
    context.absentResources.insert("ui/none/here");
    EXPECT_TRUE(Check("Canvas_case2").empty());
}

TEST_F(CanvasCheck, AbsentListMustMatchTheCanvasFiles) {
    WritePlainCanvas("Canvas_task");
    std::string absent;
    // Leaves out two screens: TASK, which has a canvas, and SHOP, which has none. SHOP is thus the
    // unlisted one, while the lines added below list TASK wrongly and name a screen that does not
    // exist.
    for (CanvasTypeK type : canvas_table::AllScreens())
        if (type != CanvasTypeK::TASK && type != CanvasTypeK::SHOP) absent += std::string(canvas_table::CanvasName(type)) + "\n";
    WriteFile("ui/canvas/absent.txt", absent + "Canvas_task\nCanvas_nothing\n");
    context.contentDir = folder.Path();
    std::vector<std::string> problems = contentcheck::CheckAllCanvases(engine, context);
    EXPECT_TRUE(Mentions(problems, "'Canvas_task' has a canvas now"));
    EXPECT_TRUE(Mentions(problems, "'Canvas_shop' has no canvas and is not listed"));
    EXPECT_TRUE(Mentions(problems, "'Canvas_nothing' is not a screen"));
}

TEST(GameCanvases, EveryCanvasPassesTheCheck) {
    gh::test::TestEngine env;
    RegisterGameTypes(env.registry);
    InstallGameAssetKinds(env.resources);
    contentcheck::CanvasCheckContext context = contentcheck::LoadCanvasCheckContext(GH_CONTENT_DIR);
    // Guards the index below.
    ASSERT_EQ(context.textKeys.size(), 2u);
    EXPECT_FALSE(context.textKeys[0].empty());
    std::vector<std::string> problems = contentcheck::CheckAllCanvases(env.engine, context);
    // Adds one failure per problem, so a single run shows every faulty canvas instead of stopping
    // at the first.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace ui_test
