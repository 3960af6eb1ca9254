// The board view's services to the model: floating texts, the recipe queue,
// tile feedback and the colour objectives.
#include <gtest/gtest.h>

#include "app/grid/level/BoardSetup.h"
#include "app/grid/level/LevelActions.h"
#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/FloatingScoreText.h"
#include "engine/ui/label.h"
#include "pw/input/InputManager.h"
#include "pw/random/Random.h"

namespace {

using app::TileType;
using test::BoardView;

// The score text keeps its world place under the canvas, while the combo word ignores the position
// passed in and takes the view's own combo text spot.
TEST(VisualGridServices, FloatingTextsGoUnderTheMatchCanvas) {
    BoardView b;
    b.build({"MDG"});
    eng::GameObject* canvas = b.world.createUIObject("MatchCanvas");
    canvas->transform().setPosition({100, 50, 0});
    b.view->SetMatchCanvas(&canvas->transform());
    // The combo word is drawn from the level session, so seeding it makes the pick repeatable.
    pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, 99);

    b.view->SpawnFloatingText({130, 70}, "25", false, eng::Color::white());
    b.view->SpawnFloatingText({0, 0}, "0", true, eng::Color::white());
    auto texts = b.world.findComponents<app::FloatingScoreText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->transform().parent(), &canvas->transform());
    // World (130, 70) less the canvas origin (100, 50) leaves (30, 20) as the local position, and
    // z is -5, unlike the combo word, which sits at z 0.
    EXPECT_EQ(texts[0]->transform().localPosition(), (eng::Vec3{30, 20, -5}));
    // The view adds the plus sign itself; the caller passes the bare "25".
    EXPECT_EQ(texts[0]->label()->text(), "+25");
    const eng::Vec2 combo = b.view->comboTextPosition();
    EXPECT_EQ(texts[1]->transform().localPosition(), (eng::Vec3{combo.x, combo.y, 0}));
    // An index of 0 or more means a word was picked; which one is left open here.
    EXPECT_GE(texts[1]->comboIndex(), 0);
}

// A scored cascade batch shows the score and a combo word, drawn once from
// the level session as the batch starts: the same draw with or without a window.
TEST(VisualGridServices, AScoredCascadeBatchDrawsOneComboWord) {
    BoardView b;
    b.build({"MDG"});
    pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, 1234);
    // Makes the one expected draw by hand and keeps the session state it leaves behind. The seed
    // is then set back so that the action starts from the same point; no draw, or a second one,
    // would end in a state other than afterOne.
    pw::Random::randomInt(0, 12, app::LevelActions::RANDOM_SESSION_ID);
    const std::int32_t afterOne = pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
    pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, 1234);

    auto action = std::make_shared<app::GridAction>();
    b.model->AddGridAction(action);
    action->AddComponentAction(b.view->CreateMatchTileAction(b.tileAt(0, 0), false, true, 0, -1));
    // Score and position are set before Start, because the texts and the draw are checked straight
    // after it with no frame stepped in between.
    action->SetScoreAndPosition(30, true, {0, 0});
    action->Start();
    EXPECT_EQ(b.world.findComponents<app::FloatingScoreText>().size(), 2u);
    EXPECT_EQ(pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID), afterOne);
}

// The headless runner's world shows nothing: no pop-ups, but the combo word
// is still drawn, so the level session stays in step with a window's.
TEST(VisualGridServices, AWorldThatDrawsNothingMakesNoPopUpsButDrawsTheComboWord) {
    // Indexed by the headless flag: 0 holds the state with a window, 1 the state without.
    std::int32_t after[2] = {0, 0};
    for (bool headless : {false, true}) {
        BoardView b;
        b.world.drawsNothing = headless;
        b.build({"MDG"});
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, 1234);
        b.view->SpawnFloatingText({130, 70}, "25", false, eng::Color::white());
        b.view->SpawnFloatingText({0, 0}, "0", true, eng::Color::white());
        EXPECT_EQ(b.world.findComponents<app::FloatingScoreText>().size(), headless ? 0u : 2u);
        after[headless] = pw::Random::getSeed(app::LevelActions::RANDOM_SESSION_ID);
    }
    // Without this check the equality below would also hold if neither world drew anything.
    EXPECT_NE(after[0], 1234) << "the combo word is drawn";
    EXPECT_EQ(after[0], after[1]);
}

TEST(VisualGridServices, RecipesWaitForTheIdleBoardOneAtATime) {
    BoardView b;
    b.build({"MD"});
    std::vector<int> ran;
    // A busy board keeps them waiting.
    auto busy = b.play({b.view->CreateMatchTileAction(b.tileAt(0, 0), false, true, 0, -1)});
    b.view->EnqueueRecipe([&] { ran.push_back(1); });
    b.view->EnqueueRecipe([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(b.view->HasRecipeActions());
    // ReadyForNewAction hands back a callable, hence the second pair of brackets.
    EXPECT_FALSE(b.model->ReadyForNewAction()());
    b.stepUntil([&] { return b.finished == 1; });
    // One call starts one waiting recipe, in the order queued: the first call gives {1}, the
    // second {1, 2}.
    b.view->CheckIdleActions();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    b.view->CheckIdleActions();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // On an idle board a recipe runs at once.
    b.view->EnqueueRecipe([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    b.view->EnqueueRecipe([&] { ran.push_back(4); });
    // Recipes 3 and 4 ran as they were enqueued, so nothing is left waiting, and the clear below
    // meets an empty queue.
    EXPECT_FALSE(b.view->HasRecipeActions());
    b.view->ClearRecipeActionQueue();
}

TEST(VisualGridServices, ColourObjectivesCountOnlyFoodKinds) {
    BoardView b;
    b.build({"M"});
    for (TileType t : {TileType::TileDairy, TileType::TileMeat, TileType::TileGrain,
                       TileType::TileVeg, TileType::TileCandy, TileType::TileSpecialNoMatch,
                       TileType::TileSinglePlayerDrop, TileType::TileBlank})
        b.view->UpdateSinglePlayerTileObjective(t, 2);
    // Eight kinds go in with amount 2 and five calls come out, numbered 3 to 7 in the order sent.
    // The whole list is compared, so an extra call for one of the last three kinds, or a changed
    // order, fails.
    EXPECT_EQ(b.services.calls,
              (std::vector<std::string>{"objective 3 2", "objective 4 2", "objective 5 2",
                                        "objective 6 2", "objective 7 2"}));
}

TEST(VisualGridServices, NudgeAndUnselectReachTheCellsTile) {
    BoardView b;
    b.build({"MD"});
    b.step();
    b.viewAt(1, 0)->Tap();
    // Tile services take a board index and look up the view there, so the tile tapped above is
    // reached through {1, 0}.
    b.view->UnselectAnimOnTile({1, 0});
    EXPECT_EQ(b.viewAt(1, 0)->CurrentAnimation(0), "tile_untap");
    b.view->NudgeTile({0, 0}, pw::INPUT_TYPE::SWIPE_UP);
    // The nudge is read at index 1 and the tap animation at index 0; an upward swipe maps to
    // "nudge_top".
    EXPECT_EQ(b.viewAt(0, 0)->CurrentAnimation(1), "nudge_top");
    // The board is 2 by 1, so {5, 5} has no cell; the call must return without touching a view.
    b.view->NudgeTile({5, 5}, pw::INPUT_TYPE::SWIPE_UP);  // off the board: nothing
    b.view->SetInputLocked(true);
    EXPECT_TRUE(b.view->InputLocked());
}

TEST(VisualGridServices, ListensToTheInputHubWhileItLives) {
    // The hub is static and shared by the whole process, so counts are compared with this starting
    // value and not with zero.
    const auto before = pw::InputManager::inputEvent().count();
    {
        BoardView b;
        EXPECT_EQ(pw::InputManager::inputEvent().count(), before + 1);
        b.world.destroy(b.board);
        // One frame runs after the destroy before the count is read. The world is still alive at
        // that point, so the board itself must have dropped its listener.
        b.step();
        EXPECT_EQ(pw::InputManager::inputEvent().count(), before);
    }
    {
        BoardView b;  // torn down with its world
    }
    EXPECT_EQ(pw::InputManager::inputEvent().count(), before);
}

// --- a whole move chain through the model and this playback ---

struct Played {
    // Taken before the first move, so the test can tell that the moves really changed the board.
    std::uint64_t startHash = 0;
    std::uint64_t hash = 0;
    std::vector<std::string> swaps;
    bool inSync = false;
};

// Plays the first possible swap, lets the board settle, and again, at one frame rate.
Played playMoves(double dt, int moves) {
    // Both runs must start from the same random state, and the generation seed below gives them
    // the same opening board; otherwise a difference could not be blamed on the frame rate.
    pw::Random::resetForTests(3);
    BoardView b;
    auto level = std::make_shared<app::Grid::LevelData>();
    level->LevelCreatorSetAllData(2, 1, 500, 1, {}, 7, 7, {}, {}, 0, 0, 0, 0, {}, {});
    level->setGenerationSeed(20240611);
    const app::Grid::TileTable tiles = app::Grid::TileTable::Default();
    app::Grid::CellLayout layout = app::Grid::BoardSetup::Generate(*b.model, *level, tiles);
    // Generate fills the model and returns the layout; the view then takes the layout over by
    // move, so it can't be used here afterwards.
    b.view->SetBoard(level, b.model, std::move(layout));
    b.step(1, dt);

    Played out;
    out.startHash = b.model->StateHash();
    for (int move = 0; move < moves; ++move) {
        // Asked afresh for each move, since the last swap and its cascades changed the cells.
        const auto options =
            app::Grid::LevelActions::GetAllPossibleMatches(*level, b.model->VirtualCells(), tiles);
        if (options.empty()) break;
        // Taking the first option keeps the choice free of chance: two runs pick the same swap as
        // long as their boards agree.
        const auto& swap = options.front();
        out.swaps.push_back(swap[0].ToString() + swap[1].ToString());
        b.model->PerformSwap(swap[0], swap[1]);
        // The cap turns a board that never settles into a failed check instead of a hang; 20000
        // frames are about 333 s of game time at 60 fps.
        for (int guard = 0; guard < 20000 && b.model->HasGridActions(); ++guard)
            b.step(1, dt);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_FALSE(b.model->HasGridActions()) << "the board settles";
        b.step(1, dt);
    }
    out.hash = b.model->StateHash();
    out.inSync = b.view->DebugAreGridsInSync();
    return out;
}

TEST(VisualGridChain, TheSameSwapsGiveTheSameBoardAt60And30Fps) {
    const Played fast = playMoves(1.0 / 60, 6);
    const Played slow = playMoves(1.0 / 30, 6);
    // The loop stops early when no swap is left, so fewer than six moves may be played; at least
    // three keep the comparison meaningful.
    EXPECT_GE(fast.swaps.size(), 3u);
    // Compared before the hashes: a mismatch here shows the first move at which the two runs
    // parted.
    EXPECT_EQ(fast.swaps, slow.swaps);
    EXPECT_EQ(fast.hash, slow.hash);
    EXPECT_NE(fast.hash, fast.startHash);
    EXPECT_TRUE(fast.inSync) << "every view shows its model tile";
    EXPECT_TRUE(slow.inSync);
}

}  // namespace
