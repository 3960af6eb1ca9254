/*
 * Checks how canvas groups on a parent and its child combine into the state that applies to the
 * child. The table test puts one group on each of the two objects, asks for the child's combined
 * state and compares its three parts with the expected row. A separate test covers the limits of
 * alpha.
 */
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include "engine/world.h"

namespace {

// Values for one group, in the order the table rows list them: alpha, interactable, blocks,
// ignoreParents, enabled.
struct GroupSetting {
    float alpha;
    bool interactable, blocks, ignoreParents, enabled;
};

// An outer group on the parent, an inner one on the child; the child's combined state.
struct CombineCase {
    const char* name;
    GroupSetting outer, inner;
    eng::GroupState expected;
};

class CanvasGroupCombineTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CanvasGroupCombineTest, CombinesUpThePath) {
    const CombineCase& c = GetParam();
    eng::World world;
    auto* parent = world.createUIObject("Parent");
    auto* child = world.createUIObject("Child", parent);
    // Sets every property explicitly, so no row depends on a component's defaults.
    auto apply = [](eng::GameObject* g, const GroupSetting& s) {
        auto* cg = g->addComponent<eng::CanvasGroup>();
        cg->setAlpha(s.alpha);
        cg->setInteractable(s.interactable);
        cg->setBlocksRaycasts(s.blocks);
        cg->setIgnoreParentGroups(s.ignoreParents);
        cg->setEnabled(s.enabled);
    };
    apply(parent, c.outer);
    apply(child, c.inner);
    // Asked of the child only; the parent's group has to be picked up on the way up the tree.
    eng::GroupState s = eng::groupStateOf(*child);
    EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha);
    EXPECT_EQ(s.interactable, c.expected.interactable);
    EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts);
}

// Alphas multiply, 0.5 * 0.5 = 0.25, while a flag stays true only if each counted group has it
// true. An inner group that ignores its parents cuts off what lies above but still applies its own
// alpha, giving 0.5 rather than 0.2 * 0.5 = 0.1. A disabled outer group is skipped, so its 0.2 and
// false flags have no effect. The trailing lambda turns the row's name into the test name, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupCombineTest,
                         ::testing::Values(CombineCase{"AlphaMultiplies",
                                                       {0.5f, true, true, false, true},
                                                       {0.5f, true, true, false, true},
                                                       {0.25f, true, true}},
                                           CombineCase{"ParentLocks",
                                                       {1, false, true, false, true},
                                                       {1, true, true, false, true},
                                                       {1, false, true}},
                                           CombineCase{"ParentPassesThrough",
                                                       {1, true, false, false, true},
                                                       {1, true, true, false, true},
                                                       {1, true, false}},
                                           CombineCase{"IgnoreParentsStops",
                                                       {0.2f, false, false, false, true},
                                                       {0.5f, true, true, true, true},
                                                       {0.5f, true, true}},
                                           CombineCase{"DisabledGroupCountsForNothing",
                                                       {0.2f, false, false, false, false},
                                                       {1, true, true, false, true},
                                                       {1, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasGroupTest, AlphaIsClamped) {
    eng::World world;
    auto* cg = world.createUIObject("G")->addComponent<eng::CanvasGroup>();
    cg->setAlpha(3);
    // Exact comparison works because clamping yields the limit itself, with no arithmetic to round
    // it.
    EXPECT_EQ(cg->alpha(), 1);
    cg->setAlpha(-1);
    EXPECT_EQ(cg->alpha(), 0);
}

}  // namespace
