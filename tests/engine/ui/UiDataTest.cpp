#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

// Counts calls made by name.
class Receiver : public Component {
public:
    int clicks = 0;
    std::vector<float> values;
    void OnBuy() { ++clicks; }
    void OnValue(float v) { values.push_back(v); }
    static void Describe(TypeBuilder<Receiver>& b) {
        b.Method("OnBuy", &Receiver::OnBuy).Method("OnValue", &Receiver::OnValue);
    }
};

class UiDataTest : public UiFixture {
protected:
    UiDataTest() { registry.Register<Receiver>("Receiver"); }

    // Sets a field by name through the registry, as the scene loader does.
    template <class V>
    void Set(Component* c, const std::string& field, const V& value) {
        const TypeInfo* type = registry.TypeOf(*c);
        ASSERT_NE(type, nullptr);
        auto match = registry.FindField(*type, field);
        ASSERT_TRUE(match) << type->name << "." << field;
        *static_cast<V*>(registry.FieldAddress(*c, match)) = value;
    }
};

// A row template is built dormant, given its values by name, then cloned: the clone starts
// from those values, keeps bound calls and drops code listeners of the template.
TEST_F(UiDataTest, TemplateValuesReachTheClones) {
    SceneManager& sm = engine.sceneManager();
    SceneObject* rowTemplate = nullptr;
    Button* templateButton = nullptr;
    {
        SceneManager::CreationScope scope(sm, *sm.templateScene());
        rowTemplate = SceneObject::Create("ItemTaskUI");
        auto* rt = static_cast<RectTransform*>(registry.AddComponent(*rowTemplate, "RectTransform"));
        Set(rt, "sizeDelta", Vec2(300, 120));
        Set(rt, "anchoredPosition", Vec2(10, -40));
        auto* img = registry.AddComponent(*rowTemplate, "Image");
        Set(img, "sprite", std::string("ui/row"));
        templateButton = static_cast<Button*>(registry.AddComponent(*rowTemplate, "Button"));
        auto* label = SceneObject::Create("taskName", rowTemplate->transform());
        Set(registry.AddComponent(*label, "Text"), "text", std::string("任务"));
        auto* toggleObj = SceneObject::Create("Toggle", rowTemplate->transform());
        auto* check = SceneObject::Create("Check", toggleObj->transform());
        auto* checkImage = static_cast<Graphic*>(registry.AddComponent(*check, "Image"));
        auto* toggle = registry.AddComponent(*toggleObj, "Toggle");
        Set(toggle, "isOn", false);
        Set(toggle, "graphic", Ref<Graphic>(checkImage));
        auto* sliderObj = SceneObject::Create("slider3", rowTemplate->transform());
        auto* fill = SceneObject::Create("Fill", sliderObj->transform());
        auto* fillRect = static_cast<RectTransform*>(registry.AddComponent(*fill, "RectTransform"));
        auto* slider = registry.AddComponent(*sliderObj, "Slider");
        Set(slider, "value", 0.25f);
        Set(slider, "fillRect", Ref<RectTransform>(fillRect));
        Set(slider, "onValueChanged", [&] {
            UiEvent<float> e;
            e.calls.push_back({rowTemplate, "OnValue"});
            return e;
        }());
        registry.AddComponent(*rowTemplate, "Receiver");
    }
    templateButton->onClick.calls.push_back({rowTemplate, "OnBuy"});
    int templateListener = 0;
    templateButton->onClick.AddListener([&] { ++templateListener; });

    Canvas* canvas = MakeCanvas("Canvas_task");
    SceneObject* row = Object::Instantiate(*rowTemplate, canvas->transform());
    EXPECT_EQ(row->name, "ItemTaskUI(Clone)");
    auto* rt = row->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(10, -40));
    EXPECT_EQ(rt->screenRect(), Rect(540 + 10 - 150, 960 - 40 - 60, 300, 120));
    EXPECT_EQ(row->GetComponent<Image>()->sprite, "ui/row");
    EXPECT_EQ(row->transform()->Find("taskName")->gameObject()->GetComponent<Text>()->text(), "任务");
    auto* toggle = row->transform()->Find("Toggle")->gameObject()->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    ASSERT_TRUE(toggle->graphic);
    EXPECT_TRUE(toggle->graphic->transform()->IsChildOf(*row->transform()))
        << "references point into the copy";
    EXPECT_FALSE(toggle->graphic->enabled()) << "an off toggle hides its mark from the start";
    auto* slider = row->transform()->Find("slider3")->gameObject()->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);

    auto* receiver = row->GetComponent<Receiver>();
    Tap(At(10, -40));
    EXPECT_EQ(receiver->clicks, 1) << "the bound call goes to the clone's receiver";
    EXPECT_EQ(templateListener, 0) << "code listeners stay with the template";
    slider->SetValue(0.5f);
    EXPECT_EQ(receiver->values, (std::vector<float>{0.5f}));
}

TEST_F(UiDataTest, ListenersOfDestroyedOwnersAreDropped) {
    UiEvent<> event;
    auto* owner = SceneObject::Create("Owner")->AddComponent<Receiver>();
    int owned = 0, free = 0;
    event.AddListener(owner, [&] { ++owned; });
    auto id = event.AddListener([&] { ++free; });
    event.Invoke();
    Object::Destroy(owner->gameObject());
    event.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 2);
    EXPECT_EQ(event.listenerCount(), 1);
    event.RemoveListener(id);
    event.Invoke();
    EXPECT_EQ(free, 2);
}

TEST_F(UiDataTest, BadBoundCallsAreLogged) {
    UiEvent<> event;
    auto* target = SceneObject::Create("Target");
    event.calls.push_back({target, "NoSuchMethod"});
    event.calls.push_back({nullptr, "Gone"});
    LogCapture log;
    event.Invoke();
    EXPECT_TRUE(log.Contains("no component on 'Target' has a method 'NoSuchMethod'"));
    EXPECT_TRUE(log.Contains("the target of 'Gone' is gone"));
}

}  // namespace
}  // namespace gh::test
