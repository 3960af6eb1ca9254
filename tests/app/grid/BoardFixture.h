// A board in a world with a local turn owner, a view that records what the
// board asks of it, and the playback writes done by hand: a test finishes an
// action the way the view's animation would (make the model write, then
// report the end), so every chain step runs through the board's own handlers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/grid/VirtualGrid.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/world.h"
#include "pw/random/Random.h"

namespace board_test {

using app::BlockType;
using app::CellComponentAction;
using app::CellComponentActionPtr;
using app::CellComponentActionType;
using app::GridIndex;
using app::TileType;

// Stands in for the view and only takes notes. Nothing here ends an action, so a started action
// keeps playing until a test finishes it.
struct RecordingView : app::GridViewHooks {
    // Filled when an action is prepared, so it also holds actions still waiting behind another one
    // on the same tile.
    std::vector<CellComponentActionPtr> made;
    // Filled in the order actions start, which is the order settle() relies on.
    std::vector<CellComponentActionPtr> started;
    // The raw pointer is a usable key because started shares ownership of the same action, so its
    // address can't be reused while the entry exists.
    std::map<const CellComponentAction*, GridIndex> startIndex;
    int idleChecks = 0;
    std::vector<bool> inputLocks;
    std::vector<GridIndex> nudges;
    std::vector<std::pair<std::string, bool>> floatingTexts;
    bool recipeQueued = false;

    void PrepareAction(CellComponentAction& action) override {
        auto self = action.shared_from_this();
        made.push_back(self);
        // The start handler is stored in the action itself. A shared pointer captured there would
        // make the action own itself and never be freed.
        std::weak_ptr<CellComponentAction> weak = self;
        action.AddStart([this, weak] {
            auto a = weak.lock();
            started.push_back(a);
            // The index is noted at the start because the tile may have another index by the time
            // the action ends; finish() writes to the cell noted here.
            startIndex[a.get()] = a->VirtualComponent()->Index;
        });
    }
    bool HasRecipeActions() const override { return recipeQueued; }
    void SetInputLocked(bool locked) override { inputLocks.push_back(locked); }
    void CheckIdleActions() override { ++idleChecks; }
    void NudgeTile(GridIndex index, pw::INPUT_TYPE) override { nudges.push_back(index); }
    void SpawnFloatingText(eng::Vec2, const std::string& text, bool combo, eng::Color) override {
        floatingTexts.emplace_back(text, combo);
    }
};

// 'D' dairy, 'M' meat, 'G' grain, 'V' veg, 'C' candy, 'X' a kind of its own
// (no-match), 'B' blank, 'P' single-player drop, '.' no tile. Rows are given
// top first.
inline TileType kindOf(char c) {
    // Any letter not listed becomes the no-match kind, which is how 'X' works. A '.' would too, so
    // setRows() skips it before calling this.
    switch (c) {
        case 'D':
            return TileType::TileDairy;
        case 'M':
            return TileType::TileMeat;
        case 'G':
            return TileType::TileGrain;
        case 'V':
            return TileType::TileVeg;
        case 'C':
            return TileType::TileCandy;
        case 'B':
            return TileType::TileBlank;
        case 'P':
            return TileType::TileSinglePlayerDrop;
        default:
            return TileType::TileSpecialNoMatch;
    }
}

class BoardFixture : public ::testing::Test {
public:
    static constexpr std::int32_t kSeed = 12345;

    // Both random streams are seeded before the board exists, so each test begins from the same
    // state. The board gets its view and its match before the first world step.
    BoardFixture() {
        pw::Random::resetForTests(7);
        pw::Random::setSeed(app::LevelActions::RANDOM_SESSION_ID, kSeed);
        owner = std::make_shared<app::Player>(true);
        owner->setMoveActionsAvailable(3);
        // The board's match, as the gameplay scene registers one.
        context.Attach();
        manager.setMatch(&context);
        manager.setTurnOwner(owner);
        manager.setTurnCount(1);
        board = world.createObject("Board")->addComponent<app::VirtualGrid>();
        board->SetView(&view);
        installMatch(*board);
        world.step(1.0 / 60);
    }

    // Swaps the fixture's board for one of another class, with the same view and manager. The new
    // board has no rows yet, so setRows() must follow, and pointers to the old board are dead
    // after the call.
    template <class Grid = app::VirtualGrid>
    Grid* makeBoard() {
        // The old board goes first, since a second one beside it would be logged as a second
        // instance.
        world.destroyImmediate(&board->gameObject());
        auto* b = world.createObject("Board2")->addComponent<Grid>();
        b->SetView(&view);
        installMatch(*b);
        board = b;
        world.step(1.0 / 60);
        return b;
    }

    // Also points the context at this board, so the last board installed is the one the context
    // knows.
    void installMatch(app::VirtualGrid& b) {
        auto* match = b.gameObject().addComponent<app::GameplayBoardMatch>();
        match->setPlayers(&manager);
        b.SetMatch(match);
        context.board.set(&b);
    }

    // Writes tiles straight into the cells, so nothing falls or matches here. The width comes from
    // the first row, so there must be at least one row and none may be shorter than the first.
    void setRows(const std::vector<std::string>& rows, int kingdom = 1) {
        app::BoardLevel level;
        level.kingdomId = kingdom;
        level.height = static_cast<int>(rows.size());
        level.width = static_cast<int>(rows.front().size());
        board->ResetCells(level);
        for (int row = 0; row < level.height; ++row)
            for (int x = 0; x < level.width; ++x) {
                const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
                // Row 0 of the text is the top: with 8 rows it becomes y = 7, and the last row
                // becomes y = 0.
                const int y = level.height - 1 - row;
                if (c == '.') continue;
                board->GetVirtualCellAt(x, y)->virtualTile =
                    std::make_shared<app::VirtualTile>(kindOf(c), GridIndex{x, y});
            }
    }
    // The tile in the cell stays as it is; a test that wants a block alone clears the tile itself.
    void setBlock(GridIndex at, BlockType type) {
        board->GetVirtualCellAt(at)->virtualBlock = std::make_shared<app::VirtualBlock>(type, at);
    }
    // The cell must hold a tile, whose kind is kept. The tile object is replaced, so a pointer
    // taken before the call no longer refers to the one on the board.
    void setSpecial(GridIndex at, app::SpecialTileType special) {
        auto& tile = board->GetVirtualCellAt(at)->virtualTile;
        tile = std::make_shared<app::VirtualTile>(tile->Type, at, special);
    }
    // Turns a cell back into its letter; '.' means no tile and 'X' any kind outside the list.
    char at(GridIndex i) const {
        const auto tile = board->TileAt(i);
        if (!tile) return '.';
        for (char c : std::string("DMGVCBP"))
            if (kindOf(c) == tile->Type) return c;
        return 'X';
    }

    // What the view's animation writes when it ends, then its end.
    void finish(const CellComponentActionPtr& action) {
        // An action that never started has no noted index, so its tile's present one is used.
        const GridIndex index = view.startIndex.count(action.get())
                                    ? view.startIndex[action.get()]
                                    : action->VirtualComponent()->Index;
        switch (action->type) {
            case CellComponentActionType::Match:
            case CellComponentActionType::TweenToSpecial:
                board->ClearTileAt(index);
                break;
            case CellComponentActionType::ConvertSpecial:
                board->PlaceTileAt(index, action->params.specialTile);
                break;
            case CellComponentActionType::DestroyBlock:
                board->RemoveBlockAt(index);
                break;
            case CellComponentActionType::ConvertTile:
                board->ChangeTileTypeAt(index, action->params.newType);
                break;
            case CellComponentActionType::CreateBlock:
                board->CreateIceBlockAt(index);
                break;
            // Drops and spawns need no write, as the board has already moved or placed their tiles
            // when they start playing.
            default:
                break;
        }
        // The write has to come before this call, because the finish handlers may start the
        // refill, which must find the cell already empty.
        action->DispatchFinish();
    }
    // Finishes started actions, oldest start first, until none is playing.
    int settle(int limit = 1000) {
        int finished = 0;
        // Finishing one action can start others, so the search goes back to the oldest after each.
        // The limit stops a chain that doesn't end, in which case actions are still playing on
        // return.
        for (bool progress = true; progress && finished < limit;) {
            progress = false;
            for (std::size_t i = 0; i < view.started.size(); ++i)
                if (!view.started[i]->finished()) {
                    finish(view.started[i]);
                    ++finished;
                    progress = true;
                    break;
                }
        }
        return finished;
    }
    // Returns a copy, so a caller can finish these actions in a loop while new ones start; the new
    // ones are not in it.
    std::vector<CellComponentActionPtr> playing() const {
        std::vector<CellComponentActionPtr> out;
        for (const auto& a : view.started)
            if (!a->finished()) out.push_back(a);
        return out;
    }

    // Declared before the context, which is built from it.
    eng::World world;
    app::MatchContext context{world};
    RecordingView view;
    app::PlayerManager manager;
    app::PlayerPtr owner;
    // The world owns the board; this pointer changes when makeBoard() replaces it.
    app::VirtualGrid* board = nullptr;
};

}  // namespace board_test
