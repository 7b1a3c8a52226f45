#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

class DrawListTest : public UiFixture {};

std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.name);
    return out;
}

TEST_F(DrawListTest, OrderAlphaAndWhatARendererNeeds) {
    Canvas* popup = MakeCanvas("Popup", 3);
    Canvas* main = MakeCanvas("Main", 0);
    Image* bg = MakeElement("Bg", main->transform(), {0, 0}, {1080, 1920});
    Image* ring = MakeElement("Ring", bg->transform(), {0, 0}, {100, 100});
    ring->sprite = "ui/ring";
    ring->type = ImageType::Filled;
    ring->fillAmount = 1.5f;
    Text* money = MakeElement<Text>("Money", main->transform(), {0, 0}, {300, 60});
    money->SetText("+<color=#FFFF0080>100</color>");
    money->color = {1, 1, 1, 0.5f};
    MakeElement("Dialog", popup->transform(), {0, 0}, {500, 500});
    Image* hidden = MakeElement("Hidden", main->transform(), {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    auto* group = bg->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    Step();
    const auto& items = ui.drawList();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"Bg", "Ring", "Money", "Dialog"}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f) << "the group's alpha";
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f) << "reaches the children";
    EXPECT_EQ(items[1].sprite, "ui/ring");
    EXPECT_EQ(items[1].imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(items[1].fillAmount, 1.0f) << "clamped";
    EXPECT_EQ(items[1].bounds, Rect(490, 910, 100, 100));
    ASSERT_EQ(items[2].runs.size(), 2u);
    EXPECT_EQ(items[2].runs[0].color, Color(1, 1, 1, 0.5f));
    EXPECT_NEAR(items[2].runs[1].color.a, 0.5f * 128 / 255, 1e-6f) << "a tag's alpha times the label's";
    EXPECT_EQ(items[3].sortingOrder, 3);

    input.SetScreenSize(540, 960);
    Step();
    EXPECT_FLOAT_EQ(ui.drawList()[2].scale, 0.5f) << "fonts scale with the canvas";
    EXPECT_EQ(ui.drawList()[1].corners[0], Vec2(245, 455));
}

TEST_F(DrawListTest, CaretOnTheFocusedField) {
    Canvas* canvas = MakeCanvas("C");
    Image* box = MakeElement("Box", canvas->transform(), {0, 0}, {300, 80});
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = MakeElement<Text>("Typed", box->transform(), {0, 0}, {300, 80});
    Step();
    EXPECT_FALSE(ui.drawList()[1].caret);
    field->ActivateInputField();
    Step();
    EXPECT_TRUE(ui.drawList()[1].caret);
}

TEST_F(DrawListTest, SliderAndToggleShowTheirState) {
    Canvas* canvas = MakeCanvas("C");
    RectTransform* bar = MakeRect("Bar", canvas->transform());
    bar->sizeDelta = {400, 20};
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    Image* fill = MakeElement("Fill", bar->transform(), {0, 0}, {0, 0});
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {1, 1};
    slider->fillRect = fill->rectTransform();
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    slider->maxValue = 200;
    slider->SetValue(50);
    slider->SetValue(50);
    slider->SetValue(900);
    EXPECT_EQ(seen, (std::vector<float>{50, 200}));
    slider->SetValueWithoutNotify(100);
    Step();
    EXPECT_EQ(fill->rectTransform()->screenRect(), Rect(340, 950, 200, 20));

    Image* box = MakeElement("Box", canvas->transform(), {0, 300}, {50, 50});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = MakeElement("Check", box->transform(), {0, 0}, {40, 40});
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    Tap(At(0, 300));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->enabled());
    Tap(At(0, 300));
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->graphic->enabled());
}

}  // namespace
}  // namespace gh::test
