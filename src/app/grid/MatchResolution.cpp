// What a resolving match check records: block hits, new specials and the
// tiles flying into them, popped tiles, the score and where it shows; then
// the grid action whose finish drops and refills the board.
#include <algorithm>
#include <map>

#include "app/grid/MatchScan.h"

namespace app {

namespace {

// The objective a broken block lowers; None when it lowers none.
SinglePlayerObjectiveType objectiveOf(BlockType type) {
    switch (type) {
        case BlockType::ICE:
            return SinglePlayerObjectiveType::BreakIceBlocks;
        case BlockType::CONCRETE:
            return SinglePlayerObjectiveType::BreakConcreteBlocks;
        case BlockType::JELLY:
            return SinglePlayerObjectiveType::BreakJellyBlocks;
        default:
            return SinglePlayerObjectiveType::None;
    }
}

// Without a turn owner nothing is counted, and a block kind that lowers no objective passes
// through as None. Callers can therefore hand over any block type without checking it first.
void lowerObjective(GridMatchHooks& match, SinglePlayerObjectiveType objective) {
    if (match.HasTurnOwner() && objective != SinglePlayerObjectiveType::None)
        match.UpdateObjective(objective, 1);
}

// One sound per kind of match; a run of three rises with the cascade.
void playMatchSounds(GridMatchHooks& match, const std::vector<std::vector<GridIndex>>& matchSets,
                     bool anyCross, bool crossFired, int cascadeMultiplier) {
    // The cross sounds are separate from the run sounds below, so one match can play both.
    if (anyCross) match.PlaySound(MatchSound::CreateCrossTile, 1);
    if (crossFired) match.PlaySound(MatchSound::MatchCrossTile, 1);
    bool three = false, four = false, five = false;
    // Each size sounds at most once however many sets share it: two runs of three play MatchThree
    // once. Sizes are compared exactly, so a set of six plays none of these.
    for (const auto& set : matchSets) {
        if (set.size() == 3 && !three) {
            three = true;
            // A multiplier of 0 gives 1, and a multiplier of 2 gives 1 + 0.075 * 2 = 1.15.
            match.PlaySound(MatchSound::MatchThree,
                            1 + 0.075f * static_cast<float>(cascadeMultiplier));
        } else if (set.size() == 4 && !four) {
            four = true;
            match.PlaySound(MatchSound::MatchFour, 1);
        } else if (set.size() == 5 && !five) {
            five = true;
            match.PlaySound(MatchSound::MatchFive, 1);
        }
    }
}

}  // namespace

// Works in a fixed order: gather the blocks hit, draw the cascade count, make the specials, move
// the tiles they consume out of the matched list, queue one component action per hit or pop, then
// lock the columns above. Later steps read the list as the earlier ones left it, so they can't be
// swapped freely. The board is not refilled here; that waits for onMatchFinished.
void VirtualGrid::resolveMatch(MatchScan& scan, float score, bool isCascadeMatchCheck,
                               const std::vector<GridIndex>& indices) {
    auto& matched = scan.matchedTiles;
    // A single-player drop tile needs no run: when it is the one cell being checked, it counts as
    // matched by itself.
    if (indices.size() == 1) {
        VirtualTilePtr only = TileAt(indices.front());
        if (only && only->Type == TileType::TileSinglePlayerDrop &&
            !ContainsTile(matched, only.get()))
            matched.push_back(only);
    }
    // Nothing matched, so no action is registered and the board is handed over as settled straight
    // away.
    if (matched.empty()) {
        HandOverIdle();
        return;
    }

    // Collected while the matched list is still whole, so concrete beside a tile that later flies
    // into a special is hit as well.
    std::vector<VirtualBlockPtr> concrete;
    for (const auto& t : matched)
        AddAdjacentConcreteBlocks(t->Index, concrete);

    GridMatchHooks& hooks = match();
    const RemoteGameplayData& tune = tuning();
    // The cascade count is drawn on a direct check alone. Checks made after a refill keep the
    // count they find.
    if (!isCascadeMatchCheck) {
        if (hooks.HasTurnOwner()) {
            float chance = 0;
            // With a base score of 10 the limit is 40: a score of 39 leaves the chance at 0, while
            // 50 gives 50 / 100 = 0.5 outside single player. The count is drawn even when the
            // chance is 0.
            if (score >= 4.0f * tune.TileBaseScore())
                chance = hooks.IsSinglePlayer() ? score / tune.CascadeChance1P() : score / 100.0f;
            cascadeComboCount_ = hooks.DrawCascadeCount(chance, tune);
        }
        // A direct check is centred on the first cell passed in, so indices must not be empty
        // here.
        lastMatchCenter_ = view().CellWorldPosition(indices.front());
    } else {
        CalculateMatchCenter(matched);
    }

    // Taken before the consumed tiles leave the list, so the place is worked out from the whole
    // match.
    const eng::Vec2 floatingPosition = hooks.FloatingScorePosition(matched);

    // New specials: crosses first, then one per match set of 4 or more.
    std::vector<VirtualTilePtr> specials;
    // Runs parallel to specials: entry s holds the cells that made special s. Both lists have to
    // grow together.
    std::vector<std::vector<GridIndex>> specialSets;
    for (std::size_t i = 0; i < scan.crossSets.size(); ++i) {
        specials.push_back(CreateNewCrossSpecialTile(scan.crossCentres[i]));
        specialSets.push_back(scan.crossSets[i]);
    }
    // Sets shorter than four yield a null special and add nothing to either list.
    for (const auto& set : scan.matchSets)
        if (VirtualTilePtr special = CreateNewSpecialTile(set)) {
            specials.push_back(special);
            specialSets.push_back(set);
        }
    std::map<std::size_t, std::vector<VirtualTilePtr>> consumed;
    for (std::size_t s = 0; s < specials.size(); ++s) {
        // When the matched kind serves a meal, no tiles are gathered into the special; they stay
        // in the matched list and are handled where they stand.
        const bool servesMeal = !matched.empty() && hooks.ServesMeal(matched.front()->Type);
        if (servesMeal) continue;
        auto& into = consumed[s];
        for (auto it = matched.begin(); it != matched.end();) {
            const GridIndex at = (*it)->Index;
            const VirtualCell* cell = GetVirtualCellAt(at);
            // The tile on the special's own cell stays because it carries the conversion, and a
            // tile under a block stays so that its block is hit. With a row from x 2 to 5 and the
            // special at x 3, the tiles at 2, 4 and 5 move out. A cell shared by two sets goes to
            // the earlier special, so crosses take theirs first.
            if (ContainsIndex(specialSets[s], at) && !(at == specials[s]->Index) && cell &&
                !cell->virtualBlock) {
                into.push_back(*it);
                it = matched.erase(it);
            } else {
                ++it;
            }
        }
    }

    auto completion = std::make_shared<MatchCompletion>();
    auto action = std::make_shared<GridAction>(false);
    action->setBoard(this);
    completion->gridAction = action;

    for (const auto& block : concrete) {
        lowerObjective(hooks, SinglePlayerObjectiveType::BreakConcreteBlocks);
        ComponentActionParams params;
        action->AddComponentAction(
            MakeAction(block, CellComponentActionType::DestroyBlock, params));
    }
    for (const auto& t : matched) {
        const VirtualCell* cell = GetVirtualCellAt(t->Index);
        const VirtualBlockPtr block = cell ? cell->virtualBlock : nullptr;
        // A block already hit as concrete next to the match is hit once: a
        // second action on it would hold the batch for ever.
        const bool alreadyHit =
            block && std::find(concrete.begin(), concrete.end(), block) != concrete.end();
        if (block && block->blockType != BlockType::EMPTY && !alreadyHit) {
            lowerObjective(hooks, objectiveOf(block->blockType));
            action->AddComponentAction(MakeAction(block, CellComponentActionType::DestroyBlock));
        }
        // Specials are matched to tiles by cell, since the new special is a separate object that
        // is not on the board yet.
        auto special = std::find_if(specials.begin(), specials.end(),
                                    [&t](const VirtualTilePtr& s) { return s->Index == t->Index; });
        if (special != specials.end()) {
            ComponentActionParams convert;
            convert.specialTile = *special;
            convert.delay2 = 0.5f;
            action->AddComponentAction(
                MakeAction(t, CellComponentActionType::ConvertSpecial, convert));
            const auto s = static_cast<std::size_t>(special - specials.begin());
            for (const auto& flying : consumed[s]) {
                ComponentActionParams tween;
                tween.specialTile = *special;
                action->AddComponentAction(
                    MakeAction(flying, CellComponentActionType::TweenToSpecial, tween));
            }
            // The converted tile must not also get a Match action, or it would be popped as well.
            continue;
        }
        // The hit uses up the match: the tile under ICE stays and only its block goes. JELLY is
        // the exception, where the block is hit and the tile pops too.
        if (block && block->blockType != BlockType::JELLY) continue;
        // A drop tile caught along with other tiles stays on the board; it pops when it is the
        // sole tile left in the list.
        if (t->Type == TileType::TileSinglePlayerDrop && matched.size() > 1) continue;
        action->AddComponentAction(MakeAction(t, CellComponentActionType::Match));
    }
    action->SetScoreAndPosition(score, isCascadeMatchCheck, floatingPosition);

    // Concrete cells are listed too, because removing concrete also clears the tile in that cell
    // and leaves a gap to fill.
    for (const auto& block : concrete)
        completion->matchedIndices.push_back(block->Index);
    // The consumed tiles come back now that their actions are queued, so their cells are refilled
    // and their columns locked like the rest.
    for (std::size_t s = 0; s < specials.size(); ++s)
        for (const auto& flying : consumed[s])
            matched.push_back(flying);
    std::vector<int> lockedColumns;
    for (const auto& t : matched) {
        completion->matchedIndices.push_back(t->Index);
        // Each column is locked once, starting above the first matched tile listed in it. With a
        // height of 8 and that tile at y 5, rows 6 and 7 are locked.
        if (std::find(lockedColumns.begin(), lockedColumns.end(), t->Index.x) !=
            lockedColumns.end())
            continue;
        lockedColumns.push_back(t->Index.x);
        for (int y = t->Index.y + 1; y < level_.height; ++y)
            if (VirtualTilePtr above = TileAt({t->Index.x, y})) {
                above->ForceLocked = true;
                completion->tilesLocked.push_back(above);
            }
    }

    AddGridAction(action);
    playMatchSounds(hooks, scan.matchSets, scan.anyCross, scan.crossFired, cascadeMultiplier_);
    // Attached before Start, so the handler is in place even if the batch ends at once.
    action->AddFinish([this, completion] { onMatchFinished(completion); });
    action->Start();
    if (hooks.HasTurnOwner()) hooks.TurnOwnerMatched();
}

// The batch leaves the list first, so the final test sees other work alone. The locks come off
// before DropTiles because Locked() counts ForceLocked. If the drop or another batch is then
// registered, a multiplier of 1 becomes 2; with nothing registered it returns to 0.
void VirtualGrid::onMatchFinished(const std::shared_ptr<MatchCompletion>& completion) {
    RemoveGridAction(completion->gridAction.get());
    for (const auto& t : completion->tilesLocked)
        t->ForceLocked = false;
    DropTiles(completion->matchedIndices);
    cascadeMultiplier_ = HasGridActions() ? cascadeMultiplier_ + 1 : 0;
}

}  // namespace app
