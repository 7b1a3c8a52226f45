#include <fstream>

#include "engine/data/Resources.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace gh::test {
namespace {

class Shop : public Component {
public:
    int bought = 0;
    void Btn_Buy_Click() { ++bought; }
    static void Describe(TypeBuilder<Shop>& b) { b.Method("Btn_Buy_Click", &Shop::Btn_Buy_Click); }
};

// A screen canvas written as a JSON template, as the game's canvases are: loaded through
// Resources, cloned, drawn, and its button's data-bound call reaches the screen component.
TEST_F(UiFixture, CanvasTemplateFromJsonDrawsAndRoutesAClick) {
    registry.Register<Shop>("Shop");
    TempFolder dir;
    std::filesystem::create_directories(dir.Path() / "ui/canvas");
    std::ofstream(dir.Path() / "ui/canvas/Canvas_shop.json") << R"({ "objects": [
      { "id": "root", "name": "Canvas_shop", "components": [
          { "type": "RectTransform" }, { "type": "Canvas", "fields": { "sortingOrder": 5 } },
          { "type": "Shop" } ],
        "children": [
          { "name": "Btn_Buy", "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [200, 100] } },
              { "type": "Image", "fields": { "color": [1, 0, 0, 1] } },
              { "type": "Button", "fields": { "onClick": { "calls": [
                  { "target": { "ref": "@root" }, "method": "Btn_Buy_Click" } ] } } } ],
            "children": [
              { "name": "price", "components": [
                  { "type": "RectTransform" }, { "type": "Text", "fields": { "text": "购买 1.5K" } } ] } ] } ] } ] })";
    Resources::Of(engine).AddRoot(dir.Path());

    SceneObject* tmpl = Resources::Load<SceneObject>("ui/canvas/Canvas_shop");
    ASSERT_NE(tmpl, nullptr);
    SceneObject* screen = Object::Instantiate(*tmpl);
    Step();

    auto* label = screen->transform()->Find("Btn_Buy/price")->GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->characterCount(), 7);  // code points, not UTF-8 bytes
    EXPECT_FALSE(ui.drawList().empty());

    Tap(At(0, 0));
    EXPECT_EQ(screen->GetComponent<Shop>()->bought, 1);
    Tap(At(300, 300));  // outside the button
    EXPECT_EQ(screen->GetComponent<Shop>()->bought, 1);
}

}  // namespace
}  // namespace gh::test
