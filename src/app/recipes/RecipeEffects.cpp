/*
 * Turns one recipe effect call into a call of its handler on the current board. The constructor
 * fills in missing hooks, so later code can call them untested. Run asks for the board anew,
 * gathers recipe, players and level into an EffectRun and passes it to one handler, which must
 * hand the board back itself; Run does so only when there is no board or no handler. The two
 * static tile helpers work together: one lists candidates in a fixed order, the other draws from
 * that list.
 */
#include "app/recipes/RecipeEffects.h"

#include "app/data/Database.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/recipes/RecipeEffectSteps.h"
#include "app/recipes/SpecialBoardEffects.h"
#include "engine/log.h"

namespace app {

namespace {

RecipeEffects::Hooks withDefaults(RecipeEffects::Hooks hooks) {
    if (!hooks.board) hooks.board = []() -> VirtualGrid* { return nullptr; };
    // Copies hooks.board, so it must come after the board default is set; an empty copy would
    // throw when called. The player record's kingdom wins, then the board level's, then 0.
    if (!hooks.kingdomId)
        hooks.kingdomId = [board = hooks.board] {
            if (const Save::PlayerData* player = Database::PlayerData()) return player->KingdomID();
            VirtualGrid* grid = board();
            return grid ? grid->LevelData().kingdomId : 0;
        };
    if (!hooks.boardSwipe) hooks.boardSwipe = [](const Recipe&, const VirtualTile&, BoardSwipe) {};
    if (!hooks.burstOnPop) hooks.burstOnPop = [](GridIndex) {};
    return hooks;
}

}  // namespace

RecipeEffects::RecipeEffects(Hooks hooks) : hooks_(withDefaults(std::move(hooks))) {}

// A null world gives empty hooks, which the constructor then fills with defaults. kingdomId is
// left unset for the same reason. The lambdas keep the world pointer, so the world must outlive
// them.
RecipeEffects::Hooks RecipeEffects::DefaultHooks(const eng::World* world) {
    Hooks hooks;
    if (!world) return hooks;
    hooks.board = [world] { return MatchContext::BoardIn(*world); };
    hooks.boardSwipe = [world](const Recipe& recipe, const VirtualTile& tile, BoardSwipe swipe) {
        PlayRecipeBoardSwipe(*world, recipe, tile, swipe);
    };
    // View, cell and tile are looked up at the moment of the call; if one is missing, nothing
    // happens.
    hooks.burstOnPop = [world](GridIndex index) {
        VisualGrid* view = MatchContext::ViewIn(*world);
        GridCell* cell = view ? view->GetCellAt(index) : nullptr;
        if (Tile* tile = cell ? cell->Tile() : nullptr)
            tile->SetOverrideParticleEffect(SpecialTileType::Burst);
    };
    return hooks;
}

void RecipeEffects::Run(Recipe& recipe, const RecipeEffectCall& call) {
    VirtualGrid* board = hooks_.board();
    if (!board) {
        // No board to work on: give the match back as an effect with nothing
        // to do would.
        eng::Log::warning("[Recipe](TriggerRecipeEffects) No board for the effects of recipe " +
                          std::to_string(recipe.AccountRecipeData().ID));
        if (recipe.Owner()) recipe.Owner()->UnlockAllRecipes(false);
        recipe.Context().board.checkIdleActions();
        Recipe::EnableRecipeButtons.raise();
        return;
    }
    EffectRun run{recipe, *board, hooks_};
    // Null when the owner is not a match player; the handlers and helpers must cope with that.
    run.owner = dynamic_cast<Player*>(recipe.Owner());
    run.turnOwner = board->TurnOwner();
    run.level = recipe.AccountRecipeData().Level;
    run.id = recipe.AccountRecipeData().ID;
    run.singlePlayer = recipe.Context().singlePlayer();
    run.tileBase = board->tuning().TileBaseScore();

    const TileType t = call.tile;
    // Each bound case returns, because its handler sees to its own ending; falling through to
    // EmptyEnding as well would hand the board back twice.
    switch (call.effect) {
        case RecipeEffect::CONVERSION:
            return DoConversionEffect(run, t);
        case RecipeEffect::CREATE_SPECIAL:
            return DoCreateSpecialTile(run, t);
        case RecipeEffect::CROSS_WIPE:
            return DoCrossWipeEffect(run);
        case RecipeEffect::DESTROY:
            return DoDestroyEffect(run, t);
        case RecipeEffect::DESTROY_BOMB_EFFECT:
            return DoDestroyBombEffect(run, t);
        case RecipeEffect::EXPLODE:
            return DoExplodeEffect(run, t);
        case RecipeEffect::HORIZONTAL_WIPE:
            return DoHorizontalWipeEffect(run);
        case RecipeEffect::SHUFFLE:
            return DoShuffleEffect(run);
        case RecipeEffect::SPECIAL_CLUSTER:
            return DoSpecialClusterEffect(run, t);
        case RecipeEffect::SWAP_RANDOM:
            return DoSwapRandomTilesEffect(run, t);
        case RecipeEffect::SWAP_DESIGNATED_TILES:
            return DoSwapDesignatedTilesEffect(run, call.tiles);
        case RecipeEffect::TRIPLE_WIPE_HORIZONTAL:
            return DoTripleWipeHorizontalEffect(run);
        case RecipeEffect::TRIPLE_WIPE_VERTICAL:
            return DoTripleWipeVerticalEffect(run);
        case RecipeEffect::VERTICAL_WIPE:
            return DoVerticalWipeEffect(run);
        case RecipeEffect::DESTROY_ONE_OF_A_KIND:
            return DoDestroyOneOfAKind(run);
        case RecipeEffect::GAIN_LIKES:
            return DoGainLikes(run);
        case RecipeEffect::CREATE_BLOCK:
            return DoCreateBlock(run, t);
        case RecipeEffect::DESTROY_SQUARE:
        case RecipeEffect::SPECIAL:
        case RecipeEffect::STEAL:
            break;
    }
    // Not bound in normal play; a call made anyway must still hand back.
    EmptyEnding(run);
}

// Scans column by column: (0,0), (0,1) and so on, then (1,0). DrawIndex picks by position in this
// list, so a changed scan order would change which tiles a draw selects.
std::vector<VirtualTilePtr> RecipeEffects::FindPossibleTiles(const VirtualGrid& board,
                                                             TileType type,
                                                             bool includeSpecialTiles) {
    std::vector<VirtualTilePtr> found;
    for (int x = 0; x < board.Width(); ++x)
        for (int y = 0; y < board.Height(); ++y) {
            VirtualTilePtr tile = board.TileAt({x, y});
            if (!tile || tile->Type == TileType::TileBlank || tile->Type != type || tile->Locked())
                continue;
            // The flag selects one group or the other, not both: true leaves plain tiles out.
            if (tile->IsSpecialTileAndCascadable() == includeSpecialTiles) found.push_back(tile);
        }
    return found;
}

// Draws without replacement: asking for 5 from 3 candidates makes 3 draws and empties the list.
// From A, B, C a pick of 1 takes B and leaves A, C for the next draw. Unlike Take, it does not
// check whether a tile is already in taken.
void RecipeEffects::AddMatchTiles(std::vector<VirtualTilePtr>& taken,
                                  std::vector<VirtualTilePtr>& candidates, int count) {
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int pick = DrawIndex(static_cast<int>(candidates.size()));
        taken.push_back(candidates[static_cast<std::size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
}

}  // namespace app
