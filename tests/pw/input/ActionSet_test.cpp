/*
 * Drives an action set by hand: a test puts raw key or stick state into the fixture's input and
 * controller, calls sweep() for one update, and compares the edges that the set's callback
 * recorded, as pairs of action type and down or up. Edges are kept in the order they are raised,
 * so a comparison also fixes the order of actions within a sweep. A derived fixture starts with
 * two actions bound to Q and E and follows a search for a new binding from its start to the
 * bindings it leaves behind.
 */
#include "pw/input/ActionSet.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/input.h"
#include "pw/input/ControllerState.h"

namespace {

using pw::ActionSet;
using pw::BindingSource;
using pw::ControllerControl;
using pw::GameBinding;
using pw::INPUT_TYPE;
using pw::PlayerAction;
using ActionEdge = std::pair<INPUT_TYPE, bool>;

// An action set read straight from its own input and controller.
class ActionSetTest : public ::testing::Test {
protected:
    // The source is captured by value and becomes the default binding in the setup callback. With
    // nullopt the action starts with no binding, so it needs a secondary action or a later
    // setBindings to go down.
    GameBinding& add(INPUT_TYPE type, std::optional<BindingSource> source,
                     std::vector<INPUT_TYPE> secondary = {}, bool allowController = false) {
        return set.addAction(
            type, allowController, true,
            [source](PlayerAction& a) {
                if (source) a.addDefaultBinding(*source);
            },
            std::move(secondary));
    }
    std::vector<ActionEdge> sweep() {
        // Cleared first, so the result holds the edges of this sweep alone. The devices are handed
        // over before the update that reads them.
        edges.clear();
        set.updateDevices(&input, &pad);
        set.update(1.0f / 60);
        return edges;
    }

    std::vector<ActionEdge> edges;
    // The callback writes into edges, which is declared above the set and therefore exists before
    // it and outlives it.
    ActionSet set{[this](INPUT_TYPE t, bool down) { edges.emplace_back(t, down); }};
    eng::Input input;
    pw::ControllerState pad;
    int searchesDone = 0;
};

struct ValueCase {
    // The three lists run in parallel: the test indexes edges and fresh with the position in
    // values, so they must be of equal length.
    const char* name;
    std::vector<float> values;             // the stick per sweep
    std::vector<std::vector<bool>> edges;  // per sweep: the edges raised
    std::vector<bool> fresh;               // per sweep
};

TEST_F(ActionSetTest, ValueAboveThresholdMakesOneDownAndOneUpEdge) {
    // The limit is 0.9 and must be exceeded: 0.9 raises nothing, 0.91 raises a down edge. In the
    // held row the down edge comes at sweep 0 and the up edge at sweep 4, where the value first
    // drops to 0. Fresh is true just in the sweeps with a down edge.
    const ValueCase cases[] = {
        {"exactly the threshold is not down", {0.9f, 0.9f}, {{}, {}}, {false, false}},
        {"just above is down", {0.91f, 0.0f}, {{true}, {false}}, {true, false}},
        {"held for frames raises nothing more",
         {1.0f, 1.0f, 0.95f, 1.0f, 0.0f, 0.0f},
         {{true}, {}, {}, {}, {false}, {}},
         {true, false, false, false, false, false}},
        {"dipping to the threshold releases",
         {1.0f, 0.9f, 1.0f},
         {{true}, {false}, {true}},
         {true, false, true}},
    };
    GameBinding& swipe =
        add(INPUT_TYPE::SWIPE_DOWN, BindingSource::ofController(ControllerControl::LeftStickDown));
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            pad.set(ControllerControl::LeftStickDown, c.values[i]);
            std::vector<ActionEdge> expected;
            for (bool down : c.edges[i])
                expected.emplace_back(INPUT_TYPE::SWIPE_DOWN, down);
            EXPECT_EQ(sweep(), expected) << "sweep " << i;
            EXPECT_EQ(swipe.isFresh(), c.fresh[i]) << "sweep " << i;
        }
        // The binding is shared by the cases, so the stick goes back to rest and one sweep takes
        // in the release. Without it a case ending at 1.0 would leave the action down for the
        // next.
        pad.clear();
        sweep();
    }
}

TEST_F(ActionSetTest, ActionIsDownWhileASecondaryIsDown) {
    add(INPUT_TYPE::UI_OK, BindingSource::ofKey(eng::Key::Enter));
    // With no source of its own, the action can only follow UI_OK here.
    GameBinding& deny = add(INPUT_TYPE::UI_DENY, std::nullopt, {INPUT_TYPE::UI_OK});
    input.keyEvent(eng::Key::Enter, true);
    // UI_OK comes first, so UI_DENY sees its state of the same sweep.
    EXPECT_EQ(sweep(),
              (std::vector<ActionEdge>{{INPUT_TYPE::UI_OK, true}, {INPUT_TYPE::UI_DENY, true}}));
    EXPECT_TRUE(deny.isDown());
    input.keyEvent(eng::Key::Enter, false);
    EXPECT_EQ(sweep(),
              (std::vector<ActionEdge>{{INPUT_TYPE::UI_OK, false}, {INPUT_TYPE::UI_DENY, false}}));
}

class RebindTest : public ActionSetTest {
protected:
    RebindTest() {
        set.searchDone = [this] { ++searchesDone; };
        rotateLeft = &add(INPUT_TYPE::ROTATE_LEFT, std::nullopt);
        rotateRight = &add(INPUT_TYPE::ROTATE_RIGHT, std::nullopt);
        rotateLeft->setBindings(eng::Key::Q, true);
        rotateRight->setBindings(eng::Key::E, true);
        // One sweep with no key held, so a test's first edges come from its own input.
        sweep();
    }
    // Down and up get a sweep each, so both changes are seen. Afterwards edges holds only those of
    // the release.
    void press(eng::Key k) {
        input.keyEvent(k, true);
        sweep();
        input.keyEvent(k, false);
        sweep();
    }
    GameBinding* rotateLeft = nullptr;
    GameBinding* rotateRight = nullptr;
};

TEST_F(RebindTest, ListeningCapturesTheNextKeyAsTheNewBinding) {
    rotateLeft->beginRebinding(false);
    input.keyEvent(eng::Key::W, true);
    // Bound before the sweep, so the captured key already counts.
    EXPECT_EQ(sweep(), (std::vector<ActionEdge>{{INPUT_TYPE::ROTATE_LEFT, true}}));
    EXPECT_EQ(searchesDone, 1);
    EXPECT_EQ(set.listeningFor(), nullptr);
    EXPECT_EQ(rotateLeft->defaultKey(), eng::Key::W);
    EXPECT_EQ(rotateLeft->action().bindings(),
              (std::vector<BindingSource>{BindingSource::ofKey(eng::Key::W)}));
    // W is let go first; otherwise the next sweep would contain its up edge and could not show
    // that Q is dead.
    input.keyEvent(eng::Key::W, false);
    sweep();
    input.keyEvent(eng::Key::Q, true);
    EXPECT_TRUE(sweep().empty());  // Q no longer does anything
}

TEST_F(RebindTest, EscapeEndsTheSearchAndChangesNothing) {
    rotateLeft->beginRebinding(false);
    // Escape ends the search, which still counts as done, but is not taken as the new key.
    press(eng::Key::Escape);
    EXPECT_EQ(searchesDone, 1);
    EXPECT_EQ(rotateLeft->defaultKey(), eng::Key::Q);
    EXPECT_EQ(set.listeningFor(), nullptr);
}

TEST_F(RebindTest, TakingAnotherActionsKeyHandsItTheOldKey) {
    rotateLeft->beginRebinding(false);
    // The keys are swapped: left had Q and right had E, so after left takes E, right holds Q and
    // answers to it.
    press(eng::Key::E);
    EXPECT_EQ(rotateLeft->defaultKey(), eng::Key::E);
    EXPECT_EQ(rotateRight->defaultKey(), eng::Key::Q);
    input.keyEvent(eng::Key::Q, true);
    EXPECT_EQ(sweep(), (std::vector<ActionEdge>{{INPUT_TYPE::ROTATE_RIGHT, true}}));
}

TEST_F(RebindTest, ControllerCollisionWithALockedActionIsRefused) {
    // The add() default leaves allowController false for this action, so it cannot be given
    // another control in exchange. The search therefore ends with both actions as they were.
    rotateRight->setBindings(ControllerControl::Action1, true);  // controller rebinding not allowed
    set.listenOptions().includeControllers = true;
    set.listenForBinding(&rotateLeft->action());
    pad.set(ControllerControl::Action1, 1.0f);
    sweep();
    EXPECT_EQ(searchesDone, 1);
    EXPECT_EQ(rotateLeft->defaultController(), ControllerControl::None);
    EXPECT_EQ(rotateRight->defaultController(), ControllerControl::Action1);
}

}  // namespace
