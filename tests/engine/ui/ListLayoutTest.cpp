#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

class ListLayoutTest : public UiFixture {
protected:
    ListLayoutTest() {
        canvas = MakeCanvas("C");
        content = MakeRect("Content", canvas->transform());
        content->sizeDelta = {600, 1000};  // screen x 240..840, y 460..1460
        list = content->gameObject()->AddComponent<ListLayout>();
        row = MakeRect("Row", nullptr);
        row->sizeDelta = {200, 80};
        row->gameObject()->SetActive(false);  // a template kept aside
    }
    RectTransform* AddRow() {
        SceneObject* clone = Object::Instantiate(*row->gameObject(), content->transform());
        clone->SetActive(true);
        return clone->GetComponent<RectTransform>();
    }
    Canvas* canvas;
    RectTransform* content;
    ListLayout* list;
    RectTransform* row;
};

TEST_F(ListLayoutTest, VerticalRowsFromTheTop) {
    list->paddingLeft = 10;
    list->paddingRight = 30;
    list->paddingTop = 20;
    list->paddingBottom = 5;
    list->spacing = {0, 15};
    RectTransform* r0 = AddRow();
    RectTransform* hidden = AddRow();
    RectTransform* r1 = AddRow();
    hidden->gameObject()->SetActive(false);
    Step();  // the UI pass lays out
    EXPECT_EQ(r0->screenRect(), Rect(250, 1460 - 20 - 80, 560, 80));
    EXPECT_EQ(r1->screenRect(), Rect(250, 1460 - 20 - 80 - 15 - 80, 560, 80)) << "inactive rows take no room";
    EXPECT_FLOAT_EQ(list->contentHeight(), 20 + 80 + 15 + 80 + 5);

    list->expandChildWidth = false;
    r0->pivot = {0.5f, 0.5f};
    r0->sizeDelta.x = 200;
    list->Apply();
    EXPECT_EQ(r0->screenRect(), Rect(250, 1460 - 20 - 80, 200, 80))
        << "own width kept; the pivot does not move the row";
}

TEST_F(ListLayoutTest, GridFillsRowsLeftToRight) {
    struct Case {
        int columns;
        std::vector<Vec2> topLeft;  // of rows 0..4 in screen pixels
    };
    list->kind = ListLayoutKind::Grid;
    list->cellSize = {150, 100};
    list->spacing = {10, 20};
    list->paddingLeft = 5;
    for (int i = 0; i < 5; ++i) AddRow();
    const std::vector<Case> cases = {
        {0, {{245, 1460}, {405, 1460}, {565, 1460}, {245, 1340}, {405, 1340}}},  // (590 + 10) / 160: 3 fit
        {2, {{245, 1460}, {405, 1460}, {245, 1340}, {405, 1340}, {245, 1220}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        list->columns = c.columns;
        Step();
        for (int i = 0; i < 5; ++i) {
            Rect r =
                content->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->screenRect();
            EXPECT_EQ(Vec2(r.xMin(), r.yMax()), c.topLeft[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(r.size(), Vec2(150, 100));
        }
    }
}

}  // namespace
}  // namespace gh::test
