// A board model and its view on one object in a headless world, built from
// rows of letters, with the shipped board data and a recorder in place of
// the rest of the match.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/grid/VirtualGrid.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/view/BoardViewServices.h"
#include "app/grid/view/BoardViewSettings.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/MatchContext.h"
#include "app/states/GameplayBoardMatch.h"
#include "engine/assets/asset_store.h"
#include "engine/world.h"
#include "support/assets_root.h"

namespace test {

// The shipped board data, read once.
inline const app::BoardViewSettings& shippedBoardSettings() {
    // A function-local static is filled on the first call, so the files are read once for all the
    // tests in the program. The asset store is needed only during the load and goes away with the
    // lambda.
    static const app::BoardViewSettings settings = [] {
        eng::AssetStore store(assetsRoot() / "AssetBundles", assetsRoot() / "Resources");
        return app::BoardViewSettings::load(store.resources());
    }();
    return settings;
}

// Turns most service calls into a line of text, in the order they arrive, so a test can check what
// was asked for and in which order without a real match behind the board.
class RecordingServices : public app::BoardViewServices {
public:
    std::vector<std::string> calls;

    void AddToTileInventory(const app::VirtualTile& tile) override {
        calls.push_back("tile " + std::string(app::TileTypeName(tile.Type)));
    }
    void AddToSeasoningInventory(app::SeasoningTileType s) override {
        calls.push_back("seasoning " + app::GetSeasoningName(s));
    }
    void ModifyOwnSeasoningCount(app::SeasoningTileType s, int count) override {
        // The line ends with the count, so a change by 2 reads "own seasoning", the name and then
        // "2".
        calls.push_back("own seasoning " + app::GetSeasoningName(s) + " " + std::to_string(count));
    }
    void UpdateObjective(app::SinglePlayerObjectiveType objective, float value) override {
        // Both numbers are cast to int: the objective appears as its enum number, and a value of
        // 2.9 is recorded as 2.
        calls.push_back("objective " + std::to_string(static_cast<int>(objective)) + " " +
                        std::to_string(static_cast<int>(value)));
    }
    void Screenshake(eng::Transform*, float duration, float magnitude, float damping) override {
        // std::to_string writes a float with six decimals, so a duration of 0.5 is recorded as
        // "0.500000" and a test has to spell it that way.
        calls.push_back("shake " + std::to_string(duration) + " " + std::to_string(magnitude) +
                        " " + std::to_string(damping));
    }
    void TweenTileToPlayer(app::TileType type, eng::Vec2) override {
        // The position is left out of the record, so tests can match on the kind alone.
        calls.push_back("food " + std::string(app::TileTypeName(type)));
    }
    // Leaves no trace in the record.
    void ExecuteCustomerServedParticle(app::TileType, eng::Vec3) override {}
    void CreateTileRecipeTrail(app::TileType type, eng::Vec2) override {
        calls.push_back("trail " + std::string(app::TileTypeName(type)));
    }
    void ClearedIceTile1P() override { calls.push_back("ice quest"); }
    // Landings have their own counter and do not appear among the calls.
    void PlayTileDropSound() override { ++landings; }

    int landings = 0;
    // Counts the lines equal to the whole text; a part of a line does not match.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

// Sets up the match context, model and view once in the constructor; a test then calls build() to
// fill the board, steps the world and looks at the model through tileAt() and the view through
// viewAt().
class BoardView {
public:
    static constexpr double kFrame = 1.0 / 60;

    // makeView: a board view variant in place of the plain one.
    using ViewMaker = std::function<app::VisualGrid*(eng::GameObject&)>;
    // The settings are taken by value, so a test may change its copy without touching the shared
    // shipped ones.
    explicit BoardView(app::BoardViewSettings settings = shippedBoardSettings(),
                       eng::Vec2 boardSize = {1000, 1000}, const ViewMaker& makeView = {})
        : settings_(std::make_shared<app::BoardViewSettings>(std::move(settings))) {
        // The board's match, as the gameplay scene registers one.
        context.Attach();
        board = world.createUIObject("Board");
        // The size is set before the components are added, so they find the board at its full
        // extent.
        board->rectTransform()->setSizeDelta(boardSize);
        model = board->addComponent<app::VirtualGrid>();
        view = makeView ? makeView(*board) : board->addComponent<app::VisualGrid>();
        match = board->addComponent<app::GameplayBoardMatch>();
        // Model, view and match sit on the same object but are also linked by hand here, and both
        // context slots are filled before any board is built.
        model->SetMatch(match);
        context.board.set(model);
        context.view.set(view);
        view->Configure(settings_);
        view->SetServices(&services);
        // The handler captures `this`, so the fixture has to stay where it was created.
        view->RecipeEffectRequested.add(
            [this](const app::RecipeEffectAt& at) { recipeEffects.push_back(at); });
    }

    // rows[0] is the top row. D M G V C: food kinds, S: drop item, B: blank,
    // '.': no tile. blocks: cell -> block type. The view is laid out on the
    // first step.
    void build(const std::vector<std::string>& rows,
               const std::map<std::pair<int, int>, app::BlockType>& blocks = {},
               const std::vector<std::vector<std::int32_t>>& backgrounds = {}) {
        const int H = static_cast<int>(rows.size());
        // With no rows the width is 0, and rows[0] is never read.
        const int W = H ? static_cast<int>(rows[0].size()) : 0;
        level = std::make_shared<app::Grid::LevelData>();
        std::vector<app::Grid::MultiDimensionalCellEntry> design;
        // The outer list of backgrounds goes by column, one design entry each. When it is left
        // out, the level gets an empty design.
        for (const auto& column : backgrounds) {
            app::Grid::MultiDimensionalCellEntry entry;
            entry.backgroundArray = column;
            design.push_back(entry);
        }
        level->LevelCreatorSetAllData(1, 1, 100, 1, {}, W, H, {}, {}, 0, 0, 0, 0, design, {});
        app::BoardLevel boardLevel;
        boardLevel.kingdomId = 1;
        boardLevel.width = W;
        boardLevel.height = H;
        // Sizes the model's cells to W by H, which has to happen before the loops below index
        // them.
        model->ResetCells(boardLevel);
        // The layout for the view is filled side by side with the model's cells, so both start out
        // with the same tiles and blocks.
        app::Grid::CellLayout layout(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The top row comes first in the text but y counts from the bottom, so for three
                // rows y = 0 reads rows[2].
                const char c =
                    rows[static_cast<std::size_t>(H - 1 - y)][static_cast<std::size_t>(x)];
                auto& cell =
                    model->VirtualCells()[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
                auto& data = layout.at(x, y);
                // A '.' leaves the cell without a tile in both places, whereas 'B' gives it a tile
                // object of the blank kind.
                if (c != '.') {
                    const app::TileType type = kind(c);
                    cell.virtualTile =
                        std::make_shared<app::VirtualTile>(type, app::GridIndex{x, y});
                    data.TileData = std::make_shared<app::Grid::TileData>(type);
                }
                // Blocks are keyed by (x, y) with y from the bottom, unlike the rows of text.
                auto block = blocks.find({x, y});
                if (block != blocks.end()) {
                    data.BlockData = block->second;
                    // An EMPTY entry is noted in the layout but makes no block object in the
                    // model.
                    if (block->second != app::BlockType::EMPTY)
                        cell.virtualBlock = std::make_shared<app::VirtualBlock>(
                            block->second, app::GridIndex{x, y});
                }
            }
        // The layout is moved into the view and must not be used after this. The step that follows
        // lays the view out, so a test can query it as soon as build() returns.
        view->SetBoard(level, model, std::move(layout));
        step();
    }

    // A letter that is not listed becomes a blank tile without any error, so a typing mistake in a
    // board shows up only as a blank.
    static app::TileType kind(char c) {
        switch (c) {
            case 'D':
                return app::TileType::TileDairy;
            case 'M':
                return app::TileType::TileMeat;
            case 'G':
                return app::TileType::TileGrain;
            case 'V':
                return app::TileType::TileVeg;
            case 'C':
                return app::TileType::TileCandy;
            case 'S':
                return app::TileType::TileSinglePlayerDrop;
            default:
                return app::TileType::TileBlank;
        }
    }

    void step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            world.step(dt);
    }
    // Frames stepped until done() holds (at most limit); -1 when it never did.
    int stepUntil(const std::function<bool()>& done, int limit = 2000, double dt = kFrame) {
        // The world is stepped before the condition is asked, so a condition that already holds
        // returns 1 and not 0. The default limit of 2000 frames at 1/60 is about 33 seconds of
        // world time.
        for (int i = 1; i <= limit; ++i) {
            world.step(dt);
            if (done()) return i;
        }
        return -1;
    }

    // Reads the model, which can differ from what viewAt() shows while the view is still
    // animating.
    app::VirtualTilePtr tileAt(int x, int y) const { return model->TileAt({x, y}); }
    app::Tile* viewAt(int x, int y) const {
        // Gives null when there is no cell at that place, so a test may ask about one off the
        // board.
        app::GridCell* cell = view->GetCellAt(x, y);
        return cell ? cell->Tile() : nullptr;
    }

    // A registered grid action of these actions whose finish is counted.
    app::GridActionPtr play(const std::vector<std::shared_ptr<app::CellComponentAction>>& actions) {
        auto action = std::make_shared<app::GridAction>();
        // The action is registered with the model before it starts, so its finish handler finds
        // something to remove even if it ends at once.
        model->AddGridAction(action);
        // The handler gets a raw pointer because a shared one, stored in the action itself, would
        // keep the action alive for ever.
        const app::GridAction* raw = action.get();
        action->AddFinish([this, raw] {
            ++finished;
            model->RemoveGridAction(raw);
        });
        // The parts are added after the finish handler and before the start, so no finish can slip
        // by uncounted.
        for (const auto& a : actions)
            action->AddComponentAction(a);
        action->Start();
        return action;
    }

    // Declared before the context, whose initializer takes the world, and therefore also destroyed
    // after it.
    eng::World world;
    app::MatchContext context{world};
    RecordingServices services;
    eng::GameObject* board = nullptr;
    app::VirtualGrid* model = nullptr;
    app::VisualGrid* view = nullptr;
    app::GameplayBoardMatch* match = nullptr;
    app::Grid::LevelDataPtr level;
    // Adds up over all actions started with play() and is not set back by build().
    int finished = 0;
    std::vector<app::RecipeEffectAt> recipeEffects;

private:
    // Shared with the view, which receives the same pointer in Configure().
    std::shared_ptr<app::BoardViewSettings> settings_;
};

}  // namespace test
