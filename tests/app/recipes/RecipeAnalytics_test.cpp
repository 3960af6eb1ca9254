/*
 * Drives one recipe through its states and checks which events reach the analytics and attribution
 * services. In-process versions of both are bound for the length of the test, so whatever SetState
 * reports lands in lists that can be read back. The match-mode changes come first and a
 * single-player one last, which lets the parameter names of the two modes be compared.
 */
#include "app/recipes/RecipeAnalytics.h"

#include "app/common/ConstantsApp.h"
#include "app/recipes/RecipeFixture.h"
#include "platform/analytics/InProcessAnalytics.h"
#include "platform/attribution/InProcessAttribution.h"

namespace recipes_test {
namespace {

using app::RecipeState;

class RecipeAnalyticsTest : public RecipeFixture {
public:
    RecipeAnalyticsTest() { initialize(); }
};

TEST_F(RecipeAnalyticsTest, StateChangesLogAnalyticsByMode) {
    platform::InProcessAnalytics analytics;
    platform::InProcessAttribution attribution;
    app::ConstantsApp::bindServices(&analytics, &attribution);
    app::ConstantsApp::AnalyticsEnabled = true;
    app::RecipePtr recipe = create(local, 0, 1);
    recipe->SetState(RecipeState::Ready);
    recipe->SetState(RecipeState::Ready);  // no change, no event
    recipe->SetState(RecipeState::Used);
    // The mode is switched on the same recipe, so the next charge must read it at the time of the
    // change and report a city instead of a kingdom.
    singlePlayer = true;
    recipe->SetState(RecipeState::Ready);
    const auto events = analytics.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "RecipeCharged");
    EXPECT_EQ(events[1].name, "RecipeFired");
    EXPECT_EQ(events[2].name, "RecipeCharged");
    EXPECT_EQ(events[0].parameters.front().name, "recipe_name");
    EXPECT_EQ(events[0].parameters[1].name, "kingdom_name");
    EXPECT_EQ(events[2].parameters[1].name, "city_name");
    // Two charges were logged but only one is attributed: the single-player one adds nothing here.
    EXPECT_EQ(attribution.events("af_pvp_recipe_charged").size(), 1u);
    EXPECT_EQ(attribution.events("af_pvp_recipe_fired").size(), 1u);
    // Both services are locals, so they are unbound before they go out of scope.
    app::ConstantsApp::unbindServices(&analytics, &attribution);
    app::ConstantsApp::resetForTests();
}

}  // namespace
}  // namespace recipes_test
