// Headless matches play through the battle stage: popped tiles fly food to
// the avatars and trails to the recipes, the head customer is served after
// moves and its heart flies, recipe bites feed customers, recipe bursts
// play their particles, the two-player board has its remote-play screen and
// truck backgrounds. A match whose customer templates are missing still
// ends, having said so once.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/battle/BattleManager.h"
#include "app/battle/CustomerSpine.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/PlayerManager.h"
#include "app/recipes/RecipeBoardEffects.h"
#include "app/recipes/RecipeManager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "sim/SimMatch.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Plain values copied out of the stage, so a test can read them after PlayMatch has returned.
struct StageSeen {
    int food = 0, served = 0, hearts = 0, bites = 0, trails = 0, poolReuses = 0;
    int lineLength = 0;
    bool remoteScreen = false, truckBackground = false;
};

// What the stage had shown when the match ended.
class StageWatch {
public:
    StageWatch() {
        // The numbers are read inside the game-over event, so a watch has to exist before
        // PlayMatch is called. A manager with no instance at that moment leaves its fields at zero
        // or false, which the tests' expectations then catch.
        id_ = app::PlayerManager::OnGameOver.subscribe([this] {
            if (const app::BattleManager* b = app::BattleManager::Instance()) {
                seen.food = b->foodFlightsStarted();
                seen.served = b->customersServed();
                seen.hearts = b->heartsSent();
                seen.bites = b->recipeBites();
                seen.poolReuses = b->poolReuses();
                seen.lineLength = static_cast<int>(b->localCustomerSpines().size());
            }
            if (const app::RecipeManager* r = app::RecipeManager::Instance())
                seen.trails = r->trailsStarted();
            if (const app::VisualGrid* v = app::VisualGrid::Instance()) {
                seen.remoteScreen = v->remotePlayScreen() != nullptr;
                // The background is looked for by name among the board's siblings, the direct
                // children of its parent. A board without a parent ends the loop at once and
                // leaves truckBackground false.
                const eng::GameObject* board = &v->gameObject();
                const eng::Transform* canvas = board->transform().parent();
                for (int i = 0; canvas && i < canvas->childCount(); ++i) {
                    const eng::GameObject& child = canvas->child(i)->gameObject();
                    if (child.name() != "LocalPlayerBG") continue;
                    const auto* image = child.getComponent<eng::Image>();
                    // Finding the object is not enough: it must carry an Image whose sprite is not
                    // empty.
                    seen.truckBackground = image && !image->sprite().empty();
                }
            }
        });
    }
    // The callback holds a pointer to this watch, so the subscription must not outlive it.
    ~StageWatch() { id_.reset(); }
    // A copy's callback would still write into the watch it was copied from.
    StageWatch(const StageWatch&) = delete;
    StageWatch& operator=(const StageWatch&) = delete;

    StageSeen seen;

private:
    eng::Subscription id_;
};

// Loaded on the first call and shared by the tests that play on the full assets.
const sim::SimContent& stageContent() {
    static const sim::SimContent loaded = *sim::SimContent::Load(sim::SimContent::DefaultAssets());
    return loaded;
}

sim::SimOptions stageSeeded(std::int32_t seed) {
    sim::SimOptions options;
    options.seed = seed;
    options.maxTurns = 60;
    return options;
}

TEST(SimStage, AMatchFliesFoodAndTrailsAndServesCustomers) {
    StageWatch watch;
    // The burst counter is static and may already hold bursts from earlier matches, so only its
    // growth during this match is compared.
    const int burstsBefore = app::RecipeBoardEffects::burstsPlayed;
    const sim::SimResult result = sim::PlayMatch(stageContent(), stageSeeded(3));
    ASSERT_TRUE(result.ok) << result.error;
    const StageSeen& s = watch.seen;
    EXPECT_GT(s.food, result.moves) << "every move pops at least three tiles";
    EXPECT_GT(s.trails, 0);
    // Every move but one ending the match is served (recipes serve too).
    EXPECT_GE(s.served, result.moves - 1);
    // The watch reads at game over, when the last served customer's heart may not have been sent:
    // with 12 served, 11 hearts are enough.
    EXPECT_GE(s.hearts, s.served - 1);
    EXPECT_EQ(s.lineLength, app::BattleManager::kLineLength);
    EXPECT_TRUE(s.remoteScreen);
    EXPECT_TRUE(s.truckBackground);
    if (result.recipes > 0) {
        EXPECT_GT(s.bites, 0) << "a recipe's bites feed the head customer";
        EXPECT_GT(app::RecipeBoardEffects::burstsPlayed, burstsBefore);
    }
}

// A recipe match: its bites feed customers and move the heart.
TEST(SimStage, RecipeBitesFeedTheHeadCustomer) {
    StageWatch watch;
    const sim::SimResult result = sim::PlayMatch(stageContent(), stageSeeded(49 + 2));
    ASSERT_TRUE(result.ok) << result.error;
    // Without a recipe there are no bites to check, so the test skips instead of failing.
    if (result.recipes == 0) GTEST_SKIP() << "this seed fired no recipe";
    EXPECT_GE(watch.seen.bites, 2);
}

// The same assets without the customer templates (symlinked, nothing copied).
fs::path assetsWithoutCustomerData(const fs::path& root) {
    const fs::path source = sim::SimContent::DefaultAssets();
    // Only the folders on the way down to the customer data are real ones; they must exist before
    // links can be placed in them.
    fs::create_directories(root / "AssetBundles" / "avatar" / "customer");
    // Each level links every entry except the one that is a real folder here. Linking that one too
    // would throw, because its name is already taken.
    for (const auto& e : fs::directory_iterator(source))
        if (e.path().filename() != "AssetBundles")
            fs::create_directory_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(source / "AssetBundles"))
        if (e.path().filename() != "avatar")
            fs::create_directory_symlink(e.path(), root / "AssetBundles" / e.path().filename());
    for (const auto& e : fs::directory_iterator(source / "AssetBundles" / "avatar"))
        if (e.path().filename() != "customer")
            fs::create_directory_symlink(e.path(),
                                         root / "AssetBundles" / "avatar" / e.path().filename());
    // At the deepest level "data" is left out and nothing replaces it, which is what makes the
    // templates missing.
    for (const auto& e : fs::directory_iterator(source / "AssetBundles" / "avatar" / "customer"))
        if (e.path().filename() != "data")
            fs::create_directory_symlink(
                e.path(), root / "AssetBundles" / "avatar" / "customer" / e.path().filename());
    return root;
}

TEST(SimStage, AMatchWithoutCustomerTemplatesEndsAndSaysSoOnce) {
    // Declared first, so the folder outlasts the content and the match that use it. Its removal
    // deletes the symlinks themselves and does not follow them into the shipped assets.
    const test::TempDir scratch;
    const fs::path assets = assetsWithoutCustomerData(scratch.path());
    const auto stripped = sim::SimContent::Load(assets);
    ASSERT_TRUE(stripped);
    StageWatch watch;
    // The capture starts after loading, so only messages logged from the match onwards are
    // counted.
    eng::LogCapture log;
    const sim::SimResult result = sim::PlayMatch(*stripped, stageSeeded(3));
    ASSERT_TRUE(result.ok) << result.error;
    int missing = 0;
    for (const auto& line : log.lines())
        if (line.text.find("customer data package") != std::string::npos) ++missing;
    // Zero would mean the loss went unreported, and more than one that the message repeats, for
    // instance with each new customer.
    EXPECT_EQ(missing, 1);
    EXPECT_GE(watch.seen.served, result.moves - 1) << "rig-less customers are still served";
    EXPECT_EQ(watch.seen.lineLength, app::BattleManager::kLineLength);
}

}  // namespace
