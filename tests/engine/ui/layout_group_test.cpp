/*
 * Checks how row and column layouts place children of different sizes and pivots inside a padded
 * panel. The table-driven suite calls layout() directly and compares world rects for each case.
 * The second suite never calls it and relies on the frame step instead, including for a child
 * added after the first frame.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.h"

namespace {

using eng::ChildAlignment;
using eng::Rect;

// Compares field by field with float tolerance, and names the element in the message so that a
// failing case shows which child is off.
void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.width, want.width) << what;
    EXPECT_FLOAT_EQ(got.height, want.height) << what;
}

// A 400x300 panel at the origin, padding l10 r20 t30 b40, spacing 5; child
// A 100x50 (pivot lower-left), an inactive child, then B 50x100 (pivot centre).
struct LinearCase {
    const char* name;
    bool horizontal;
    ChildAlignment alignment;
    Rect a, b;
};

class LinearLayoutTest : public uitest::UiFixture,
                         public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearLayoutTest, PlacesActiveChildrenInOrder) {
    const LinearCase& c = GetParam();
    auto* panel = box("Panel", canvas, {0, 0, 400, 300});
    // The base pointer lets both directions share the settings and checks below.
    eng::LinearLayoutGroup* group = nullptr;
    if (c.horizontal)
        group = panel->addComponent<eng::HorizontalLayoutGroup>();
    else
        group = panel->addComponent<eng::VerticalLayoutGroup>();
    group->setPadding({10, 20, 30, 40});
    group->setSpacing(5);
    group->setChildAlignment(c.alignment);
    auto* a = box("A", panel, {0, 0, 100, 50});
    // If the inactive child were counted, its 500x500 size and an extra gap would shift both of
    // the others.
    box("Hidden", panel, {0, 0, 500, 500})->setActive(false);
    // Built without box(), which would move the pivot to the lower-left corner; the layout has to
    // allow for the centre pivot, while worldRect() still reports the lower-left corner.
    auto* b = world.createUIObject("B", panel);
    b->rectTransform()->setSizeDelta({50, 100});

    group->layout();
    expectRect(a->rectTransform()->worldRect(), c.a, "A");
    expectRect(b->rectTransform()->worldRect(), c.b, "B");
}

// Padding leaves x 10 to 380 and y 40 to 270, an area of 370x230. Along the layout axis the
// children take 100 + 5 + 50 = 155 in a row and 50 + 5 + 100 = 155 in a column. RowMiddleCenter
// starts at 10 + (370 - 155) / 2 = 117.5, and each child is centred in the height on its own: A at
// 40 + (230 - 50) / 2 = 130, B at 105.
INSTANTIATE_TEST_SUITE_P(Cases, LinearLayoutTest,
                         ::testing::Values(LinearCase{"RowUpperLeft",
                                                      true,
                                                      ChildAlignment::UpperLeft,
                                                      {10, 220, 100, 50},
                                                      {115, 170, 50, 100}},
                                           LinearCase{"RowMiddleCenter",
                                                      true,
                                                      ChildAlignment::MiddleCenter,
                                                      {117.5f, 130, 100, 50},
                                                      {222.5f, 105, 50, 100}},
                                           LinearCase{"RowLowerRight",
                                                      true,
                                                      ChildAlignment::LowerRight,
                                                      {225, 40, 100, 50},
                                                      {330, 40, 50, 100}},
                                           LinearCase{"ColumnUpperLeft",
                                                      false,
                                                      ChildAlignment::UpperLeft,
                                                      {10, 220, 100, 50},
                                                      {10, 115, 50, 100}},
                                           LinearCase{"ColumnMiddleCenter",
                                                      false,
                                                      ChildAlignment::MiddleCenter,
                                                      {145, 182.5f, 100, 50},
                                                      {170, 77.5f, 50, 100}},
                                           LinearCase{"ColumnLowerRight",
                                                      false,
                                                      ChildAlignment::LowerRight,
                                                      {280, 145, 100, 50},
                                                      {330, 40, 50, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

class LayoutGroupTest : public uitest::UiFixture {};

TEST_F(LayoutGroupTest, LayoutRunsInTheLateStepOnceStarted) {
    auto* panel = box("Panel", canvas, {0, 0, 400, 300});
    panel->addComponent<eng::VerticalLayoutGroup>();
    auto* a = box("A", panel, {0, 0, 100, 50});
    // Padding and spacing keep their defaults, and the expected rects show no gaps: 300 - 50 = 250
    // here, and 200 for the second child.
    frame();
    expectRect(a->rectTransform()->worldRect(), {0, 250, 100, 50}, "after a frame");
    // A child added later is placed in the next frame too.
    auto* b = box("B", panel, {0, 0, 100, 50});
    frame();
    expectRect(b->rectTransform()->worldRect(), {0, 200, 100, 50}, "second child");
}

}  // namespace
