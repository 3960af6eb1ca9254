/*
 * Runs the scripted lessons on top of the two-player board. The saved tutorial step drives
 * everything: the begin event raises the lesson's tiles above the rest and starts a hint, and
 * input is then either swallowed, limited to the lesson's one swap, or passed on to the normal
 * board. A permitted swap takes two events, a press that records the cell and a swipe that must
 * start from that same cell. The step is read afresh on each event, so progress saved elsewhere
 * takes effect at once.
 */
#include "app/grid/view/VisualGridTutorial.h"

#include <cmath>

#include "app/common/TutorialStepEvents.h"
#include "app/data/Database.h"
#include "app/data/RecipeData.h"
#include "app/data/RemoteGameplayData.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/Tutorial.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "engine/d2/box_collider2d.h"
#include "engine/d2/physics2d.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

using Step = TUTORIAL_STEP;
// Every layer bit is set except bit 3, so colliders on layer 3 do not take the press.
constexpr int kTutorialPressMask = ~(1 << 3);
// Means that no cell is pressed. The release branch tests x against -1, so the two must stay in
// step.
constexpr GridIndex kNoTutorialCell{-1, -1};

}  // namespace

VisualGridTutorial::~VisualGridTutorial() = default;

void VisualGridTutorial::awake() {
    VisualGridPvp::awake();
    begin_ = TutorialStepEvents::BeginTutorialStep.subscribe([this] { BeginTutorialStep(); });
    complete_ =
        TutorialStepEvents::CompleteTutorialStep.subscribe([this] { CompleteTutorialStep(); });
}

TUTORIAL_STEP VisualGridTutorial::step() const {
    // A savedStep function, when set, replaces the player's save entirely. Without either, the
    // result is a step that the switches here do not list, so the board behaves normally.
    if (savedStep) return savedStep();
    const Save::PlayerData* player = Database::PlayerData();
    return player ? player->TutorialStep() : Step::SELECT_TRUCK;
}

int VisualGridTutorial::kingdom() const {
    if (savedKingdom) return savedKingdom();
    const Save::PlayerData* player = Database::PlayerData();
    // Without a player the result is -1, which matches neither kingdom lesson.
    return player ? player->KingdomID() : -1;
}

// Raises a cell's tile, and on request its block too, by sorting order alone; the board model is
// untouched. Missing cells, tiles and blocks are skipped.
void VisualGridTutorial::lift(int x, int y, bool block) {
    GridCell* cell = GetCellAt(x, y);
    if (!cell) return;
    if (Tile* tile = cell->Tile()) tile->GetSortingGroup().sortingOrder = TOP_LAYER;
    if (block)
        if (CellBlock* cellBlock = cell->CellBlock())
            cellBlock->GetSortingGroup().sortingOrder = TOP_LAYER;
}

void VisualGridTutorial::lower(int x, int y) {
    if (GridCell* cell = GetCellAt(x, y))
        if (Tile* tile = cell->Tile()) tile->GetSortingGroup().sortingOrder = kTileLayer;
}

void VisualGridTutorial::BeginTutorialStep() {
    switch (step()) {
        case Step::GAMEPLAY_BASICS:
            // The lesson moves the tile at (2, 1) left to (1, 1), between the raised tiles at (1,
            // 0) and (1, 2), which makes three in column 1. CheckInput is given the same cell, so
            // the two must be changed together.
            if (GridCell* cell = GetCellAt(2, 1))
                if (Tile* tile = cell->Tile()) tile->Tutorial(Tile::TutorialLeft);
            lift(1, 0);
            lift(1, 2);
            lift(2, 1);
            break;
        case Step::GAMEPLAY_RECIPE:
            if (PlayerManager* players = MatchContext::PlayersIn(world()))
                if (const PlayerPtr& local = players->LocalPlayer()) ChargeFirstRecipe(*local);
            break;
        case Step::KINGDOM_2_TUTORIAL:
        case Step::KINGDOM_4_TUTORIAL:
            if (GridCell* cell = GetCellAt(3, 3))
                if (Tile* tile = cell->Tile()) tile->Tutorial(Tile::TutorialDown);
            lift(1, 2);
            // This cell's block is raised as well; otherwise it would stay behind at its usual
            // order while its tile moves up.
            lift(2, 2, true);
            lift(3, 3);
            break;
        default:
            break;
    }
}

void VisualGridTutorial::CompleteTutorialStep() {
    const Step now = step();
    if (static_cast<int>(now) == 30 || static_cast<int>(now) == 31) {
        lower(2, 2);
    } else if (now == Step::GAMEPLAY_BASICS) {
        // The coin-flip lesson is over: the first turn begins.
        if (PlayerManager* players = MatchContext::PlayersIn(world())) players->SetupTurn();
    }
}

// Gives the player the tiles that the first recipe costs, so it can be used in the lesson. They
// are added to whatever the inventory already holds.
void VisualGridTutorial::ChargeFirstRecipe(Player& player) {
    const std::vector<AccountRecipeData>& recipes = player.AccountData().Recipes;
    if (recipes.empty()) {
        eng::Log::info("[VisualGridTutorial] The player has no recipe to charge");
        return;
    }
    const RecipeData* recipe = Database::Recipes().get(recipes.front().ID);
    if (!recipe) {
        eng::Log::info("[VisualGridTutorial] Recipe " + std::to_string(recipes.front().ID) +
                       " is not in the records: nothing charged");
        return;
    }
    // Stays 1 without remote settings and for any level other than 2 or 3.
    float multiplier = 1;
    if (const RemoteSettingsData* settings = Database::RemoteSettingsData()) {
        const RemoteGameplayData& tuning = settings->RemoteGameplayData();
        if (recipes.front().Level == 3) multiplier = tuning.ActivationCostMultiplierTier3();
        if (recipes.front().Level == 2) multiplier = tuning.ActivationCostMultiplierTier2();
    }
    const std::pair<TileType, int> needs[] = {{TileType::TileMeat, recipe->Meat()},
                                              {TileType::TileVeg, recipe->Plants()},
                                              {TileType::TileDairy, recipe->Dairy()},
                                              {TileType::TileGrain, recipe->Grains()},
                                              {TileType::TileCandy, recipe->Candy()}};
    for (const auto& [type, need] : needs) {
        // In the default rounding mode, halves go to the even neighbour: 1.5 times 3 is 4.5 and
        // gives 4, while 1.5 times 5 is 7.5 and gives 8. A need of 0 adds nothing.
        const int count = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(need)));
        for (int i = 0; i < count; ++i)
            player.AddToTileInventory(type);
    }
}

void VisualGridTutorial::OnEventInput(pw::INPUT_TYPE type, bool pressed) {
    BoardTurnServices& turns = turnServices();
    // The lesson branches below return without reaching the base handler, so the pause, lock and
    // match-end checks have to be made here.
    if (turns.IsPaused() || InputLocked() || turns.IsMatchEnd()) return;
    if (!MatchContext::PlayersIn(world()) || !turns.HasTurnOwner() || turns.TurnOwnerIsAI()) return;
    switch (step()) {
        case Step::GAMEPLAY_BASICS:
            return CheckInput(type, pressed, 2, 1);
        case Step::COIN_FLIP:
        case Step::GAMEPLAY_TURN_TIMER:
            return;
        case Step::KINGDOM_2_TUTORIAL:
            // If the save is in another kingdom, the step does not restrict the board and input
            // goes on to the normal handler.
            if (kingdom() == 2) return CheckInput(type, pressed, 3, 3);
            break;
        case Step::KINGDOM_4_TUTORIAL:
            if (kingdom() == 4) return CheckInput(type, pressed, 3, 3);
            break;
        default:
            break;
    }
    VisualGridPvp::OnEventInput(type, pressed);
}

// Accepts only the lesson's swap. Swipes right or up end in the default branch, and a press on
// another cell can still show a tap but cannot lead to a swap.
void VisualGridTutorial::CheckInput(pw::INPUT_TYPE type, bool pressed, int x, int y) {
    const GridIndex cellOfLesson{x, y};
    const int here = kingdom();
    switch (type) {
        case pw::INPUT_TYPE::SWIPE_LEFT:
        case pw::INPUT_TYPE::SWIPE_DOWN: {
            // A left swipe belongs to the basics lesson. A down swipe is allowed only in kingdom 2
            // or 4, and only until that kingdom's own lesson is completed.
            const bool allowed =
                type == pw::INPUT_TYPE::SWIPE_LEFT
                    ? step() == Step::GAMEPLAY_BASICS
                    : (!Tutorial::HasCompleted(Step::KINGDOM_2_TUTORIAL) && here == 2) ||
                          (!Tutorial::HasCompleted(Step::KINGDOM_4_TUTORIAL) && here == 4);
            if (!allowed || !pressed || mouseDownCell() != cellOfLesson) return;
            // The board plays what it has first, like any swipe.
            if (virtualGrid() && virtualGrid()->HasGridActions()) return;
            if (virtualGrid()) virtualGrid()->TrySwapTiles(type, cellOfLesson);
            // Forgetting the cell means one press gives at most one attempt; another swipe needs a
            // new press.
            setMouseDownCell(kNoTutorialCell);
            return;
        }
        case pw::INPUT_TYPE::MOUSE_L: {
            if (!pressed) {
                // The cell is still known only if no swipe used it up, so the deselect animation
                // is skipped after a swap attempt.
                if (mouseDownCell().x != -1) UnselectAnimOnTile(mouseDownCell());
                setMouseDownCell(kNoTutorialCell);
                return;
            }
            BoardTurnServices& turns = turnServices();
            const eng::Vec2 point = turns.ScreenToWorld(world().input().mousePosition());
            eng::BoxCollider2D* hit =
                eng::Physics2D::overlapPoint(world(), point, kTutorialPressMask);
            GridCell* cell = hit ? hit->gameObject().getComponent<GridCell>() : nullptr;
            if (!cell) return;
            // The cell is recorded before the tile is checked, so a swipe can follow even when the
            // returns below skip the tap animation.
            setMouseDownCell(cell->GridIndex());
            Tile* tile = cell->Tile();
            if (!tile || tile->Type() == TileType::TileBlank || !turns.TurnOwnerHasMoves()) return;
            // The board check comes first so that TileAt is asked only for a valid index. A locked
            // tile gives no tap response.
            if (virtualGrid() && virtualGrid()->IsOnBoard(cell->GridIndex()))
                if (const VirtualTilePtr model = virtualGrid()->TileAt(cell->GridIndex());
                    model && model->Locked())
                    return;
            tile->Tap();
            return;
        }
        default:
            return;
    }
}

}  // namespace app
