#include "app/battle/GameOverWinHeart.h"

#include <algorithm>
#include <vector>

#include "app/grid/GridAction.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/VirtualGrid.h"
#include "app/match/MatchContext.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace app {

void GameOverWinHeart::start() {
    transform().setLocalRotation(pw::Random::randomFloat(0, kMaxTilt, pw::Random::kDefaultSession));
}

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
    const float p = std::clamp(elapsed_ / kFlightSeconds, 0.0f, 1.0f);
    transform().setLocalPosition({from_.x * (1 - CurveX(p)), from_.y * (1 - CurveY(p)), from_.z});
    if (p < 1) return;
    flying_ = false;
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
    auto sweep = std::make_shared<VirtualTile>(present ? present->Type : TileType::TileBlank, index,
                                               specialType);
    std::vector<VirtualTilePtr> taken;
    std::vector<int> columns, rows;
    board->AddTilesFromSpecialMatch(sweep, taken, columns, rows, SpecialTileType::None);
    std::erase_if(taken, [](const VirtualTilePtr& tile) { return !tile || tile->Locked(); });
    if (taken.empty()) return false;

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
        if (at && at->virtualBlock) {
            ComponentActionParams blockParams;
            blockParams.recipeId = -1;
            action->AddComponentAction(board->MakeAction(
                at->virtualBlock, CellComponentActionType::DestroyBlock, blockParams));
        }
    }
    const GridAction* raw = action.get();
    action->AddFinish([board, raw, indices] {
        board->RemoveGridAction(raw);
        board->DropTiles(indices);
    });
    action->Start();
    return true;
}

}  // namespace app
