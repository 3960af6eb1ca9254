/*
 * Flies a heart to a board cell and, when told to, clears that cell's row or column. TweenToCell
 * fixes the target, line kind and starting point, update moves the heart and reports the landing
 * once, and DoDestroyTileLogic later does the clearing as one grid action. The landing itself
 * clears nothing: the caller decides when the board is free for it. The swipe is decoration, and
 * the clearing goes ahead without it.
 */
#include "app/battle/GameOverWinHeart.h"

#include <algorithm>
#include <vector>

#include "app/grid/GridAction.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/recipes/RecipeManager.h"
#include "app/recipes/SpecialBoardEffects.h"
#include "engine/assets/template.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

void GameOverWinHeart::start() {
    transform().setLocalRotation(pw::Random::randomFloat(0, kMaxTilt, pw::Random::kDefaultSession));
}

// Place the object under its parent before calling this: the flight starts from the local position
// held now and ends at the parent's local (0, 0).
void GameOverWinHeart::TweenToCell(GridIndex cell, std::function<void()> landed) {
    index = cell;
    const std::vector<SpecialTileType> kinds{SpecialTileType::Vertical,
                                             SpecialTileType::Horizontal};
    specialType = pw::Random::randomObject(pw::Random::kDefaultSession, kinds);
    landedHandler_ = std::move(landed);
    from_ = transform().localPosition();
    elapsed_ = 0;
    flying_ = true;
}

void GameOverWinHeart::update() {
    if (!flying_) return;
    elapsed_ += world().time().deltaTime;
    // Clamping makes a late frame land exactly on the target instead of overshooting.
    const float p = std::clamp(elapsed_ / kFlightSeconds, 0.0f, 1.0f);
    // Halfway, CurveX gives 0.25 and CurveY 0.75, so a heart that left (200, 400) is at (150,
    // 100).
    transform().setLocalPosition({from_.x * (1 - CurveX(p)), from_.y * (1 - CurveY(p)), from_.z});
    if (p < 1) return;
    flying_ = false;
    // Set before the handler runs, because the meter's handler asks landed() to decide whether
    // this heart may clear its line.
    landed_ = true;
    // The handler may destroy this heart.
    auto handler = std::move(landedHandler_);
    if (handler) handler();
}

bool GameOverWinHeart::DoDestroyTileLogic() {
    VirtualGrid* board = MatchContext::BoardIn(world());
    if (!board) return false;
    const VirtualCell* cell = board->GetVirtualCellAt(index);
    const VirtualTilePtr present = cell ? cell->virtualTile : nullptr;
    // A temporary tile carries the line kind to the board's own special-match search; it takes the
    // type of the tile in the cell, or blank when there is none.
    auto sweep = std::make_shared<VirtualTile>(present ? present->Type : TileType::TileBlank, index,
                                               specialType);
    std::vector<VirtualTilePtr> taken;
    std::vector<int> columns, rows;
    board->AddTilesFromSpecialMatch(sweep, taken, columns, rows, SpecialTileType::None);
    std::erase_if(taken, [](const VirtualTilePtr& tile) { return !tile || tile->Locked(); });
    // Leaving before an action is added tells the caller that no finish will follow from this
    // heart.
    if (taken.empty()) return false;
    // Started while the line is still full, since the swipe looks for its first tile on the board.
    playLineEffect(*board);

    auto action = std::make_shared<GridAction>(false);
    board->AddGridAction(action);
    std::vector<GridIndex> indices;
    for (const VirtualTilePtr& tile : taken) {
        ComponentActionParams params;
        params.recipeId = -1;
        params.isRecipeAction = true;
        action->AddComponentAction(board->MakeAction(tile, CellComponentActionType::Match, params));
        indices.push_back(tile->Index);
        const VirtualCell* at = board->GetVirtualCellAt(tile->Index);
        // A block in the same cell gets its own component in this action, so one finish covers
        // both.
        if (at && at->virtualBlock) {
            ComponentActionParams blockParams;
            blockParams.recipeId = -1;
            action->AddComponentAction(board->MakeAction(
                at->virtualBlock, CellComponentActionType::DestroyBlock, blockParams));
        }
    }
    // The finish handler is stored in the action, so capturing the shared pointer there would make
    // the action own itself and never be freed.
    const GridAction* raw = action.get();
    // The action leaves the board's list before the tiles above the cleared cells are dropped.
    action->AddFinish([board, raw, indices] {
        board->RemoveGridAction(raw);
        board->DropTiles(indices);
    });
    action->Start();
    return true;
}

// A vertical line at target (3, 5) tries (3, 0), (3, 1) and so on up; null means every cell was
// empty or locked.
VirtualTilePtr GameOverWinHeart::LineEffectStart(const VirtualGrid& board, GridIndex target,
                                                 SpecialTileType type) {
    const bool vertical = type == SpecialTileType::Vertical;
    const int length = vertical ? board.Height() : board.Width();
    for (int i = 0; i < length; ++i) {
        const GridIndex at = vertical ? GridIndex{target.x, i} : GridIndex{i, target.y};
        if (VirtualTilePtr tile = board.TileAt(at); tile && !tile->Locked()) return tile;
    }
    return nullptr;
}

// The swipe across the cleared line, from its first open cell (the column
// from its bottom, the row from its left), in the recipes' board animation
// under the canvas below the board.
void GameOverWinHeart::playLineEffect(const VirtualGrid& board) {
    VisualGrid* view = MatchContext::ViewIn(world());
    RecipeManager* recipes = MatchContext::RecipesIn(world());
    if (!view || !recipes) return;
    const VirtualTilePtr first = LineEffectStart(board, index, specialType);
    if (!first) return;
    eng::GameObject* canvas = recipes->BottomGridCanvas();
    // The heart's own template wins over the recipes' one; with neither, a bare UI object is made
    // and given the component below.
    const auto& prefab = lineEffect ? lineEffect : recipes->specialBoardFXSpinePrefab;
    eng::GameObject* object = prefab ? eng::instantiate(world(), *prefab, canvas)
                                     : world().createUIObject("SpecialBoardEffects", canvas);
    if (!object) return;
    auto* fx = object->getComponent<SpecialBoardEffects>();
    if (!fx) fx = object->addComponent<SpecialBoardEffects>();
    if (!fx->bottomScreen && canvas) fx->bottomScreen = canvas->rectTransform();
    lineEffectPlayed_ = true;
    view->CreateRecipeBoardFX(*first, specialType, fx);
}

}  // namespace app
