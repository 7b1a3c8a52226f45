#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        Canvas* canvas = MakeCanvas("C");
        Image* box = MakeElement("Code", canvas->transform(), {0, 0}, {400, 80});
        field = box->gameObject()->AddComponent<InputField>();
        label = MakeElement<Text>("Typed", box->transform(), {0, 0}, {400, 80});
        hint = MakeElement<Text>("Hint", box->transform(), {0, 0}, {400, 80});
        hint->SetText("请输入兑换码");
        field->textComponent = label;
        field->placeholder = hint;
        field->RefreshDisplay();
        MakeElement("Elsewhere", canvas->transform(), {0, -500}, {100, 100});
        field->onEndEdit.AddListener([this](std::string t) { ended.push_back(t); });
        field->onValueChanged.AddListener([this](std::string) { ++changes; });
    }
    void Type(const std::string& text) {
        input.TypeText(text);
        Step();
    }
    void Key(KeyCode k) {
        input.PressKey(k);
        Step();
        input.ReleaseKey(k);
        Step();
    }
    InputField* field;
    Text* label;
    Text* hint;
    std::vector<std::string> ended;
    int changes = 0;
};

TEST_F(InputFieldTest, TypingNeedsFocus) {
    Type("abc");
    EXPECT_EQ(field->text(), "");
    Tap(At(0, 0));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events.focusedInputField(), field);
    Type("GH");
    Type("兑换8");
    EXPECT_EQ(field->text(), "GH兑换8");
    EXPECT_EQ(label->text(), "GH兑换8");
    EXPECT_FALSE(hint->enabled());
    EXPECT_EQ(changes, 2);
}

TEST_F(InputFieldTest, BackspaceLimitAndControlCharacters) {
    field->characterLimit = 4;
    Tap(At(0, 0));
    Type("ab\n\t");
    Type("底盘轮胎");
    EXPECT_EQ(field->text(), "ab底盘") << "the limit counts characters, not bytes";
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ab底");
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled()) << "the placeholder returns with an empty text";
}

TEST_F(InputFieldTest, EditEnds) {
    struct Case {
        std::string name;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"return", [&] { Key(KeyCode::Return); }},
        {"escape", [&] { Key(KeyCode::Escape); }},
        {"press elsewhere", [&] { Tap(At(0, -500)); }},
        {"press on nothing", [&] { Tap(At(400, 400)); }},
        {"field hidden", [&] { field->gameObject()->SetActive(false); }},
        {"not interactable",
         [&] {
             field->interactable = false;
             Step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->gameObject()->SetActive(true);
        field->interactable = true;
        ended.clear();
        Tap(At(0, 0));
        Type("x");
        c.end();
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(ended.size(), 1u);
        Type("y");
        EXPECT_EQ(field->text().back(), 'x') << "no typing after the edit ended";
    }
}

TEST_F(InputFieldTest, ClearedByCode) {
    Tap(At(0, 0));
    Type("abc");
    field->SetText("");
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(hint->enabled());
    EXPECT_TRUE(field->isFocused());
}

}  // namespace
}  // namespace gh::test
