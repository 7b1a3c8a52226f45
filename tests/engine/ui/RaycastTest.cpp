#include <functional>
#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace gh::test {
namespace {

std::string NameAt(EventSystem& events, Vec2 p) {
    SceneObject* o = events.RaycastUI(p);
    return o ? o->name : "-";
}

// Two canvases: "High" (order 5) made first, "Low" (order 0) with A and B, where B is the
// later sibling and overlaps A on the right.
class RaycastTest : public UiFixture {
protected:
    RaycastTest() {
        high = MakeCanvas("High", 5);
        low = MakeCanvas("Low", 0);
        a = MakeElement("A", low->transform(), {0, 0}, {200, 200});      // x -100..100
        b = MakeElement("B", low->transform(), {100, 0}, {200, 200});    // x 0..200
        c = MakeElement("C", high->transform(), {-150, 0}, {200, 200});  // x -250..-50
    }
    Canvas* high;
    Canvas* low;
    Image* a;
    Image* b;
    Image* c;
};

TEST_F(RaycastTest, TopmostCanvasThenLaterSiblingFirst) {
    EXPECT_EQ(NameAt(events, At(-75, 0)), "C") << "the higher canvas wins though made earlier";
    EXPECT_EQ(NameAt(events, At(50, 0)), "B") << "a later sibling draws above";
    EXPECT_EQ(NameAt(events, At(-40, 0)), "A");
    EXPECT_EQ(NameAt(events, At(400, 0)), "-");

    std::vector<std::string> all;
    for (Graphic* g : ui.RaycastAll(At(-75, 0))) all.push_back(g->name());
    EXPECT_EQ(all, (std::vector<std::string>{"C", "A"}));

    low->sortingOrder = 9;
    EXPECT_EQ(NameAt(events, At(-75, 0)), "A") << "sort order is read live";
}

TEST_F(RaycastTest, FlagsThatLetHitsThrough) {
    struct Case {
        std::string name;
        std::function<void()> change;
        std::string hit;  // at a point inside both A and B
    };
    const std::vector<Case> cases = {
        {"plain", [] {}, "B"},
        {"raycast target off", [&] { b->raycastTarget = false; }, "A"},
        {"invisible still hits", [&] { b->color.a = 0.0f; }, "B"},
        {"group lets hits through",
         [&] { b->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "A"},
        {"group on the canvas",
         [&] { low->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "-"},
        {"ignoreParentGroups restores hits",
         [&] {
             low->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             b->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         "B"},
        {"non-interactable group still blocks",
         [&] { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, "B"},
        {"inactive object", [&] { b->gameObject()->SetActive(false); }, "A"},
        {"disabled graphic", [&] { b->SetEnabled(false); }, "A"},
        {"disabled canvas", [&] { low->SetEnabled(false); }, "-"},
        {"scaled to nothing", [&] { b->transform()->localScale = Vec3(0, 0, 1); }, "A"},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        Object::Destroy(low->gameObject());
        low = MakeCanvas("Low", 0);
        a = MakeElement("A", low->transform(), {0, 0}, {200, 200});
        b = MakeElement("B", low->transform(), {100, 0}, {200, 200});
        cs.change();
        EXPECT_EQ(NameAt(events, At(50, 0)), cs.hit);
    }
}

TEST_F(RaycastTest, EqualOrdersGoByHierarchyAndNestedCanvasesCanSortAlone) {
    Canvas* late = MakeCanvas("Late", 0);
    MakeElement("D", late->transform(), {0, 0}, {100, 100});
    EXPECT_EQ(NameAt(events, At(0, 0)), "D") << "a later root with the same order is on top";

    late->transform()->SetAsFirstSibling();
    EXPECT_EQ(NameAt(events, At(0, 0)), "B");

    // A canvas inside Low with its own order rises above High; without it, it is part of Low.
    Canvas* inner = MakeCanvas("Inner", 10, low->transform());
    inner->GetComponent<RectTransform>()->anchorMin = {0, 0};
    inner->GetComponent<RectTransform>()->anchorMax = {1, 1};
    inner->GetComponent<RectTransform>()->sizeDelta = {0, 0};
    MakeElement("E", inner->transform(), {-150, 0}, {50, 50});
    EXPECT_EQ(NameAt(events, At(-150, 0)), "C");
    inner->overrideSorting = true;
    EXPECT_EQ(NameAt(events, At(-150, 0)), "E");
}

TEST_F(RaycastTest, EdgesRotationAndScale) {
    Canvas* top = MakeCanvas("Top", 20);
    Image* bar = MakeElement("Bar", top->transform(), {300, 300}, {200, 50});  // x 200..400, y 275..325
    struct Case {
        Vec2 offset;
        bool hit;
    };
    for (const Case& cs :
         std::vector<Case>{{{-100, 0}, true}, {{100, 0}, false}, {{0, -25}, true}, {{0, 25}, false}}) {
        SCOPED_TRACE(cs.offset.x);
        EXPECT_EQ(NameAt(events, At(300 + cs.offset.x, 300 + cs.offset.y)) == "Bar", cs.hit)
            << "min edges belong to the element, max edges do not";
    }
    bar->transform()->localRotation = Quat::Euler(0, 0, 90);
    EXPECT_EQ(NameAt(events, At(300, 380)), "Bar");
    EXPECT_NE(NameAt(events, At(380, 300)), "Bar");
    bar->transform()->localRotation = Quat::identity();
    bar->transform()->localScale = Vec3(2, 2, 1);
    EXPECT_EQ(NameAt(events, At(480, 300)), "Bar");
}

}  // namespace
}  // namespace gh::test
