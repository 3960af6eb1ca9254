// The two draw-order overrides: CustomSortingOrder on its own canvas when it
// is created, ParticleSortOrder on the canvas it names at its first frame;
// either without a canvas says so and changes nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/ui/widgets/CustomSortingOrder.h"
#include "app/ui/widgets/ParticleSortOrder.h"
#include "app/ui/widgets/Widgets.h"
#include "engine/assets/template.h"
#include "engine/builtin_components.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace {

// Builds small panels from JSON text and checks the draw order their canvases end up with. build()
// parses the text and instantiates it in the fixture's world, so effects of creation are visible
// as soon as it returns, while effects of the first frame need a world.step() before they are
// checked. The constructor registers the component types first, because the templates name them by
// string.
class SortOrdersTest : public ::testing::Test {
protected:
    SortOrdersTest() {
        eng::registerEngineComponents();
        app::registerWidgetComponents();
    }
    // Gives null when the text yields no template, so callers assert the result before using it.
    eng::GameObject* build(const char* text) {
        auto tmpl = eng::Template::fromJson("Panel", nlohmann::json::parse(text));
        return tmpl ? eng::instantiate(world, *tmpl) : nullptr;
    }
    eng::World world;
};

TEST_F(SortOrdersTest, CustomSortingOrderSortsItsOwnCanvasAtCreation) {
    eng::GameObject* go = build(R"({"name": "Panel", "components": [{"type": "Canvas"}],
      "children": [{"name": "Badge", "components": [
        {"type": "Canvas"}, {"type": "CustomSortingOrder", "orderInLayer": 7}]}]})");
    ASSERT_TRUE(go);
    auto* badge = go->transform().child(0)->gameObject().getComponent<eng::Canvas>();
    EXPECT_TRUE(badge->overrideSorting()) << "before any frame ran";
    EXPECT_EQ(badge->sortOrder(), 7);
    EXPECT_EQ(badge->effectiveSortOrder(), 7);
}

TEST_F(SortOrdersTest, ParticleSortOrderSortsTheNamedCanvasAtItsFirstFrame) {
    eng::GameObject* go = build(R"({"name": "Panel", "components": [{"type": "Canvas"},
        {"type": "ParticleSortOrder", "overrideCanvasSortOrder": 12, "canvas": "Burst"}],
      "children": [{"name": "Burst", "components": [{"type": "Canvas"}]}]})");
    ASSERT_TRUE(go);
    auto* burst = go->transform().child(0)->gameObject().getComponent<eng::Canvas>();
    // Still false after creation: with the check after the step, this pins the change to the first
    // frame.
    EXPECT_FALSE(burst->overrideSorting());
    world.step(1.0 / 60);
    EXPECT_TRUE(burst->overrideSorting());
    EXPECT_EQ(burst->sortOrder(), 12);
}

TEST_F(SortOrdersTest, WithoutACanvasNothingChangesAndTheLogSaysWhere) {
    // Capturing starts before build(), since CustomSortingOrder reports while the object is being
    // created; the step further down is for ParticleSortOrder, which reports at its first frame.
    eng::LogCapture log;
    ASSERT_TRUE(build(R"({"name": "Loose", "components": [
        {"type": "CustomSortingOrder", "orderInLayer": 3}, {"type": "ParticleSortOrder"}]})"));
    world.step(1.0 / 60);
    EXPECT_TRUE(log.contains("[CustomSortingOrder] 'Loose' has no Canvas to sort"));
    EXPECT_TRUE(log.contains("[ParticleSortOrder] 'Loose' names no canvas"));
}

}  // namespace
