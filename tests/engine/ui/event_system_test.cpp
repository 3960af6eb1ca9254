/*
 * Drives pointer input through the event system and checks which button gets the click. The tests
 * lay out overlapping elements with the fixture's helpers, run a frame, then press, move and
 * release at fixed points and read click counts by name. What decides the outcome is which element
 * is topmost at the point, given canvas order, sibling order, clipping and blocking, and whether
 * the press there ends as a click. Some tests look at raycast hits, the selection or the drag
 * state directly. Several change state after the frame and click without another, so such changes
 * must count at once.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_fixture.h"

namespace {

using eng::Rect;
using eng::Vec2;
using uitest::UiFixture;

// Covers 100..300 on both axes, with the point below at its centre. Buttons given this area under
// full-screen parents overlap exactly, so only stacking decides who is hit.
constexpr Rect kArea{100, 100, 200, 200};
constexpr Vec2 kInside{200, 200};

class EventSystemTest : public UiFixture {};

struct SortCase {
    const char* name;
    int firstOrder, secondOrder;
    const char* winner;
};

// The fixture is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class EventSystemSortTest : public UiFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(EventSystemSortTest, TopmostCanvasTakesTheClick) {
    const SortCase& c = GetParam();
    // The fixture's own canvas is switched off to leave only the two made here.
    canvas->setActive(false);
    button("first", makeCanvas("A", c.firstOrder), kArea);
    button("second", makeCanvas("B", c.secondOrder), kArea);
    frame();
    click(kInside);
    EXPECT_EQ(clicks[c.winner], 1);
    // Together with the line above, this shows that the losing button got nothing.
    EXPECT_EQ(clicks["first"] + clicks["second"], 1);
}

// A higher order wins whichever canvas was made first, and -5 beats -6. With equal orders the
// canvas made later is on top.
INSTANTIATE_TEST_SUITE_P(Orders, EventSystemSortTest,
                         ::testing::Values(SortCase{"HigherFirst", 1, 0, "first"},
                                           SortCase{"HigherSecond", 0, 1, "second"},
                                           SortCase{"TieGoesToLaterCanvas", 0, 0, "second"},
                                           SortCase{"Negative", -5, -6, "first"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, LaterSiblingIsOnTopUntilReordered) {
    button("a", canvas, kArea);
    auto* b = button("b", canvas, kArea);
    frame();
    click(kInside);
    EXPECT_EQ(clicks["b"], 1);
    // As first sibling, b is drawn under a. The next click follows the new order without a frame
    // in between, and b's count stays at 1.
    b->transform().setAsFirstSibling();
    click(kInside);
    EXPECT_EQ(clicks["a"], 1);
    EXPECT_EQ(clicks["b"], 1);
}

TEST_F(EventSystemTest, NestedCanvasWithOwnSortOrderDrawsAboveLaterCanvas) {
    auto* nested = box("Nested", canvas, {0, 0, 1080, 1920});
    auto* nc = nested->addComponent<eng::Canvas>();
    button("nestedButton", nested, kArea);
    // Until the nested canvas overrides sorting it goes by the order of the canvas above it, so
    // Over takes the first click. With its own order of 2 against 1 the nested button takes the
    // second.
    button("overButton", makeCanvas("Over", 1), kArea);
    frame();
    click(kInside);
    EXPECT_EQ(clicks["overButton"], 1);
    nc->setOverrideSorting(true);
    nc->setSortOrder(2);
    click(kInside);
    EXPECT_EQ(clicks["nestedButton"], 1);
}

// What a canvas group on the top button, and the button itself, let through
// to a button underneath.
struct GroupCase {
    const char* name;
    bool blocks, groupInteractable, buttonInteractable;
    int topClicks, belowClicks;
};

class EventSystemGroupTest : public UiFixture, public ::testing::WithParamInterface<GroupCase> {};

// Both buttons fill the same area, and the two counts tell a click that was swallowed from one
// that was passed down.
TEST_P(EventSystemGroupTest, GroupDecidesWhoGetsTheClick) {
    const GroupCase& c = GetParam();
    button("below", canvas, kArea);
    auto* top = button("top", canvas, kArea);
    auto* group = top->gameObject().addComponent<eng::CanvasGroup>();
    group->setBlocksRaycasts(c.blocks);
    group->setInteractable(c.groupInteractable);
    top->setInteractable(c.buttonInteractable);
    frame();
    click(kInside);
    EXPECT_EQ(clicks["top"], c.topClicks);
    EXPECT_EQ(clicks["below"], c.belowClicks);
}

// Blocking decides whether the top button is hit at all, and the interactable flags decide whether
// a hit becomes a click. A locked button that still blocks gives 0 and 0, because the click stops
// there. Once blocking is off the click goes below, whether or not the group is locked.
INSTANTIATE_TEST_SUITE_P(
    Groups, EventSystemGroupTest,
    ::testing::Values(GroupCase{"Plain", true, true, true, 1, 0},
                      GroupCase{"PassThrough", false, true, true, 0, 1},
                      GroupCase{"LockedGroupSwallows", true, false, true, 0, 0},
                      GroupCase{"LockedButtonSwallows", true, true, false, 0, 0},
                      GroupCase{"LockedButPassThrough", false, false, true, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, GroupOnAParentLocksItsChildren) {
    auto* panel = box("Panel", canvas, {0, 0, 1080, 1920});
    button("inner", panel, kArea);
    frame();
    // The group sits on the parent and is added after the frame, yet the button inside must obey
    // it on the next click.
    panel->addComponent<eng::CanvasGroup>()->setInteractable(false);
    click(kInside);
    EXPECT_EQ(clicks["inner"], 0);
}

// Ways to take the top element out of the pointer's way.
struct HiddenCase {
    const char* name;
    void (*hide)(eng::Button& top);
};

class EventSystemHiddenTest : public UiFixture, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(EventSystemHiddenTest, HiddenElementLetsThePressThrough) {
    button("below", canvas, kArea);
    // Gives the top button a parent of its own for the InactiveParent case. It covers the point
    // too, but the click is expected below, so a box by itself must not stop it.
    auto* panel = box("Panel", canvas, {0, 0, 1080, 1920});
    auto* top = button("top", panel, kArea);
    frame();
    GetParam().hide(*top);
    click(kInside);
    EXPECT_EQ(clicks["top"], 0);
    EXPECT_EQ(clicks["below"], 1);
}

// The last two rows leave the button enabled and change only its image, which shows that the
// button is hit through that image.
INSTANTIATE_TEST_SUITE_P(
    Hidden, EventSystemHiddenTest,
    ::testing::Values(
        HiddenCase{"Inactive", [](eng::Button& b) { b.gameObject().setActive(false); }},
        HiddenCase{"InactiveParent",
                   [](eng::Button& b) { b.gameObject().parent()->setActive(false); }},
        HiddenCase{"ImageDisabled",
                   [](eng::Button& b) { b.getComponent<eng::Image>()->setEnabled(false); }},
        HiddenCase{"NotARaycastTarget",
                   [](eng::Button& b) { b.getComponent<eng::Image>()->setRaycastTarget(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    button("a", canvas, {0, 0, 100, 100});
    button("b", canvas, {200, 0, 100, 100});
    frame();
    // Button a spans x 0..100 and b spans 200..300, so x = 150 falls in the gap between them.
    // Press and release on different targets must click neither.
    down({50, 50});
    up({250, 50});  // released on another button
    down({150, 50});
    up({50, 50});  // pressed on nothing
    EXPECT_EQ(clicks["a"] + clicks["b"], 0);
    down({10, 10});
    // Moving within the pressed button does not cancel the click, and the release point need not
    // match the press point.
    moveTo({60, 60});
    up({95, 95});  // anywhere inside the pressed one
    EXPECT_EQ(clicks["a"], 1);
}

TEST_F(EventSystemTest, ChildGraphicRoutesToTheButtonAbove) {
    auto* b = button("b", canvas, kArea);
    image("Icon", &b->gameObject(), {10, 10, 50, 50});
    frame();
    // The icon's position counts from the button's corner, so it covers 110..160 and (130, 130)
    // lies in both. Hits come topmost first, the icon before its parent.
    auto hits = events->raycast({130, 130});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Icon");
    EXPECT_EQ(hits[1].object->name(), "b");
    click({130, 130});
    // The icon has no click handling of its own, so the click has to go up to the button that
    // holds it.
    EXPECT_EQ(clicks["b"], 1);
}

TEST_F(EventSystemTest, RaycastSkipsElementsThatDoNotBlock) {
    image("Back", canvas, kArea);
    auto* front = image("Front", canvas, kArea);
    front->gameObject().addComponent<eng::CanvasGroup>()->setBlocksRaycasts(false);
    auto hits = eng::EventSystem::raycast(world, kInside);
    // Front lies over Back but does not block, so it is missing from the list rather than listed
    // after it.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->name(), "Back");
    EXPECT_TRUE(eng::EventSystem::raycast(world, {5, 5}).empty());
}

// Hit areas follow anchors, pivots and scale inside a 400x400 panel at (100, 100).
struct AreaCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    float scale;
    Vec2 inside, outside;
};

class EventSystemAreaTest : public UiFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(EventSystemAreaTest, HitAreaIsTheRectTransform) {
    const AreaCase& c = GetParam();
    auto* panel = box("Panel", canvas, {100, 100, 400, 400});
    auto* target = world.createUIObject("Target", panel);
    auto* rt = target->rectTransform();
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    rt->setLocalScale({c.scale, c.scale, 1});
    target->addComponent<eng::Image>();
    // Only the topmost hit counts, and the empty check has to come first because the list is
    // indexed next.
    auto hitTarget = [&](Vec2 p) {
        auto hits = events->raycast(p);
        return !hits.empty() && hits[0].object == target;
    };
    EXPECT_TRUE(hitTarget(c.inside));
    EXPECT_FALSE(hitTarget(c.outside));
}

// The probe points lie just inside and just outside an edge. For TopRightPivot the panel corner is
// (500, 500), so 80x40 covers x 420..500 and y 460..500: 425 hits and 415 misses. For Offset the
// corner is at (100 + 200, 100 + 10), so y runs 110..160 and 170 misses.
INSTANTIATE_TEST_SUITE_P(
    Areas, EventSystemAreaTest,
    ::testing::Values(
        // 100x100 centred on the panel centre (300, 300).
        AreaCase{"Centred",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {100, 100},
                 {},
                 1,
                 {345, 345},
                 {355, 300}},
        // Stretched with a 50 inset each side: 150..450.
        AreaCase{
            "Stretched", {0, 0}, {1, 1}, {.5f, .5f}, {-100, -100}, {}, 1, {155, 445}, {145, 300}},
        // Pinned to the top-right corner, growing down-left.
        AreaCase{"TopRightPivot", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {}, 1, {425, 465}, {415, 465}},
        // Offset by the anchored position.
        AreaCase{"Offset", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {200, 10}, 1, {320, 130}, {320, 170}},
        // Scaled about its pivot: 100x100 at scale 2 covers 200..400.
        AreaCase{"Scaled",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {100, 100},
                 {},
                 2,
                 {395, 205},
                 {405, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, DragPastThresholdGoesToTheScrollViewNotTheButton) {
    auto* view = image("View", canvas, {0, 0, 400, 400});
    auto* scroll = view->gameObject().addComponent<eng::ScrollRect>();
    // The content is twice as high as the view and starts at y -400, which leaves room to scroll
    // up.
    auto* content = box("Content", &view->gameObject(), {0, -400, 400, 800});
    scroll->setContent(content);
    scroll->setHorizontal(false);
    // Placed at 500 inside content that starts at -400, the item covers y 100..200 on screen, so
    // the presses at y 150 land on it.
    button("Item", content, {0, 500, 400, 100});
    frame();
    down({200, 150});
    moveTo({200, 155});  // inside the threshold: still a click
    up({200, 155});
    EXPECT_EQ(clicks["Item"], 1);

    down({200, 150});
    // 20 units is past the threshold, so the gesture turns into a drag and the button's count
    // stays at 1 after the release.
    moveTo({200, 170});
    EXPECT_TRUE(events->dragging());
    EXPECT_EQ(events->pressed(), nullptr);  // the press was let go
    up({200, 170});
    EXPECT_EQ(clicks["Item"], 1);
    // The content follows the whole movement, -400 + 20 = -380, with nothing taken off for the
    // threshold.
    EXPECT_FLOAT_EQ(content->rectTransform()->anchoredPosition().y, -380);
}

// A list of two 100-high rows in a 400x200 view at (0, 200), drawn after a
// "Header" button just above the view (y 400..500). The list is scrolled
// so that row 0 (y 350..450) is half out of the view, over the header.
struct ClipCase {
    const char* name;
    bool scrollView;  // else a plain mask
    float y;
    const char* taker;
};

class EventSystemClipTest : public UiFixture, public ::testing::WithParamInterface<ClipCase> {};

// Row 0 is drawn over the header, so without clipping it would take a click at y 425, where the
// two overlap.
TEST_P(EventSystemClipTest, WhatAMaskClipsTakesNoClick) {
    const ClipCase& c = GetParam();
    button("Header", canvas, {0, 400, 400, 100});
    // Shows y 200..400. Content starts at 200 + 50 = 250, which puts Row1 at 250..350 and Row0 at
    // 350..450.
    auto* view = image("View", canvas, {0, 200, 400, 200});
    eng::GameObject* content = box("Content", &view->gameObject(), {0, 50, 400, 200});
    if (c.scrollView)
        view->gameObject().addComponent<eng::ScrollRect>()->setContent(content);
    else
        view->gameObject().addComponent<eng::RectMask>();
    button("Row0", content, {0, 100, 400, 100});
    button("Row1", content, {0, 0, 400, 100});
    frame();
    click({200, c.y});
    EXPECT_EQ(clicks[c.taker], 1);
    // The expected taker has its one click, so a total of 1 means neither of the others was
    // clicked.
    EXPECT_EQ(clicks["Header"] + clicks["Row0"] + clicks["Row1"], 1);
}

// The same points are tried with a scroll view and with a plain mask, since both must clip hits
// and not only drawing. At 425 the row is cut off and the header answers, while at 375 the row is
// still in view.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSystemClipTest,
    ::testing::Values(ClipCase{"ScrollViewClippedPartLetsTheHeaderThrough", true, 425, "Header"},
                      ClipCase{"MaskClippedPartLetsTheHeaderThrough", false, 425, "Header"},
                      ClipCase{"ScrollViewShownPartOfTheRow", true, 375, "Row0"},
                      ClipCase{"MaskShownPartOfTheRow", false, 375, "Row0"},
                      ClipCase{"WholeRowInView", true, 300, "Row1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, PressSelectsTheControlAndEmptySpaceClearsIt) {
    auto* b = button("b", canvas, kArea);
    frame();
    down(kInside);
    // Selection happens on the press, before any release.
    EXPECT_EQ(events->selected(), &b->gameObject());
    up(kInside);
    // Outside the button's 100..300 area, so the press finds no control and the selection is
    // dropped.
    click({900, 900});
    EXPECT_EQ(events->selected(), nullptr);
}

TEST_F(EventSystemTest, OnlyTheFirstEventSystemRoutes) {
    auto* spare = world.createObject("Spare")->addComponent<eng::EventSystem>();
    EXPECT_EQ(eng::EventSystem::current(world), events);
    button("b", canvas, kArea);
    frame();
    click(kInside);
    // With two event systems in the world, a count of 1 shows that the click was not routed twice.
    EXPECT_EQ(clicks["b"], 1);
    // Disabling the first one hands routing to the spare, which then delivers the second click.
    events->setEnabled(false);
    frame();
    EXPECT_EQ(eng::EventSystem::current(world), spare);
    click(kInside);
    EXPECT_EQ(clicks["b"], 2);
}

}  // namespace
