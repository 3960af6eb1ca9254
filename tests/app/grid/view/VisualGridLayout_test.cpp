// The board layout: cell size fitting, placement, backgrounds and the views
// put on the generated cells.
#include <gtest/gtest.h>

#include "app/grid/view/BgLookup.h"
#include "app/grid/view/BoardViewFixture.h"
#include "app/grid/view/CellBlock.h"
#include "engine/d2/box_collider2d.h"
#include "engine/log.h"
#include "engine/ui/image.h"

namespace {

using app::BlockType;
using test::BoardView;

// Changes the cell size and spacing alone, so the expected sizes and positions can be worked out
// by hand while the other settings stay as shipped.
app::BoardViewSettings withCell(eng::Vec2 cell, eng::Vec2 spacing) {
    app::BoardViewSettings s = test::shippedBoardSettings();
    s.defaultCellSize = cell;
    s.cellSpacing = spacing;
    return s;
}

// Gives one string for each row, all with the same letter. The default M fills the board with
// dairy tiles, enough for tests that care about geometry and not about content.
std::vector<std::string> rowsOf(int width, int height, char c = 'M') {
    return std::vector<std::string>(static_cast<std::size_t>(height),
                                    std::string(static_cast<std::size_t>(width), c));
}

// One expected number is enough for both axes, since fitted cells are square.
struct FitCase {
    const char* name;
    eng::Vec2 defaultCell, spacing, board;
    int width, height;
    float expectedCell;
};

class CellFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CellFit, GivesSquareCellsThatFitTheBoard) {
    const FitCase& c = GetParam();
    BoardView b(withCell(c.defaultCell, c.spacing), c.board);
    b.build(rowsOf(c.width, c.height));
    EXPECT_FLOAT_EQ(b.view->cellSize().x, c.expectedCell);
    EXPECT_FLOAT_EQ(b.view->cellSize().y, c.expectedCell);
    // The scale is taken against the default width: 115 from a default of 120 gives about 0.958.
    // The tile views are scaled by the same factor.
    EXPECT_FLOAT_EQ(b.view->percentageOfDefaultSize(), c.expectedCell / c.defaultCell.x);
}

// The size starts at the default width and goes down in steps of 5 until the whole board is
// smaller than the space, with equality not enough. In the last case three rows of 120 fit easily,
// but 7 x 100 = 700 only equals the width, so 95 is taken (7 x 95 = 665).
INSTANTIATE_TEST_SUITE_P(
    Layout, CellFit,
    ::testing::Values(
        // 120 x 100 becomes square from its width, and fits as it is.
        FitCase{"WidthWins", {120, 100}, {0, 0}, {1000, 1000}, 5, 5, 120},
        // 8 x 125 = 1000 equals the board exactly: one more step down.
        FitCase{"ExactFitShrinksOnce", {125, 125}, {0, 0}, {1000, 1000}, 8, 8, 120},
        // Spacing counts: 8 x 120 + 7 x 10 = 1030 is too tall, 8 x 115 + 70 = 990 fits.
        FitCase{"SpacingCounts", {120, 120}, {10, 10}, {1000, 1000}, 8, 8, 115},
        // Nothing fits a board of 1: the fitting stops at the first size <= 0.
        FitCase{"TooLargeStopsAtZero", {10, 10}, {0, 0}, {1, 1}, 3, 3, 0},
        // Width decides on a wide board with few rows.
        FitCase{"WidthAfterHeight", {120, 120}, {0, 0}, {700, 1000}, 7, 3, 95}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisualGridLayout, CentresColumnsAndStartsRowsAtTheBottomMargin) {
    BoardView b(withCell({100, 100}, {10, 20}), {1000, 1000});
    b.build(rowsOf(7, 3));
    // The middle column of seven sits on the centre line, whatever the size.
    EXPECT_FLOAT_EQ(b.view->GetCellAt(3, 0)->rectTransform()->anchoredPosition().x, 0);
    // Column 0 lies three columns left of the middle one, and columns are 100 + 10 apart: -3 x 110
    // = -330.
    EXPECT_FLOAT_EQ(b.view->GetCellAt(0, 0)->rectTransform()->anchoredPosition().x, -330);
    // M = (1000 - 3 x 100) / 2 = 350 ignores the spacing; rows are 120 apart.
    EXPECT_FLOAT_EQ(b.view->GetCellAt(0, 0)->rectTransform()->anchoredPosition().y, 400);
    // Row 0 is at the margin of 350 plus half a cell, 400. Row 2 is two pitches of 120 higher,
    // 640.
    EXPECT_FLOAT_EQ(b.view->GetCellAt(0, 2)->rectTransform()->anchoredPosition().y, 640);
    EXPECT_FLOAT_EQ(b.view->RowPitch(), 120);
    auto* cell = b.view->GetCellAt(2, 1);
    EXPECT_EQ(cell->gameObject().name(), "Cell");
    EXPECT_EQ(cell->gameObject().layer, app::GridCell::kLayer);
    // The index given to the cell is (column, row), the same order GetCellAt takes.
    EXPECT_EQ(cell->GridIndex(), (app::GridIndex{2, 1}));
    b.step();  // the collider takes the cell's size on the cell's first frame
    EXPECT_EQ(cell->boxCollider()->size(), (eng::Vec2{100, 100}));
}

TEST(VisualGridLayout, GetCellAtAnswersNoneOffTheBoard) {
    BoardView b;
    b.build(rowsOf(4, 3));
    EXPECT_NE(b.view->GetCellAt(0, 0), nullptr);
    EXPECT_NE(b.view->GetCellAt(3, 2), nullptr);
    // One step beyond each of the four sides, where a missing bounds check would read outside the
    // cells.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}})
        EXPECT_EQ(b.view->GetCellAt(x, y), nullptr) << x << "," << y;
}

TEST(VisualGridLayout, PutsViewsOnFilledCellsOnly) {
    BoardView b;
    // The rows are given top first, so "D.C" is row 0 and "MBS" is row 1. That puts the ice on the
    // cell without a tile and the EMPTY block under the drop item.
    b.build({"MBS", "D.C"}, {{{1, 0}, BlockType::ICE}, {{2, 1}, BlockType::EMPTY}});
    EXPECT_EQ(b.viewAt(0, 0)->Type(), app::TileType::TileDairy);
    EXPECT_EQ(b.viewAt(1, 0), nullptr);                     // no tile in the cell
    EXPECT_EQ(b.viewAt(1, 1), nullptr);                     // a blank tile gets no view
    EXPECT_EQ(b.viewAt(2, 1)->skinName(), "tile_hashtag");  // the drop item's skin
    ASSERT_NE(b.view->GetCellAt(1, 0)->CellBlock(), nullptr);
    // A block gets its view even though its cell holds no tile, so the two are made independently.
    EXPECT_EQ(b.view->GetCellAt(1, 0)->CellBlock()->Type(), BlockType::ICE);
    EXPECT_EQ(b.view->GetCellAt(2, 1)->CellBlock(), nullptr);  // EMPTY: a hole
    // Views are scaled with the cells.
    EXPECT_FLOAT_EQ(b.viewAt(0, 0)->transform().localScale().x, b.view->percentageOfDefaultSize());
}

TEST(VisualGridLayout, ShowsTheModelsSpecialsAndSeasonings) {
    BoardView d;
    app::BoardLevel level;
    level.width = 2;
    level.height = 1;
    auto levelData = std::make_shared<app::Grid::LevelData>();
    levelData->LevelCreatorSetAllData(1, 1, 1, 1, {}, 2, 1, {}, {}, 0, 0, 0, 0, {}, {});
    // The cells must be reset to the level's size before they can be filled by hand below. They
    // are indexed by column first, then row.
    d.model->ResetCells(level);
    auto& cells = d.model->VirtualCells();
    cells[0][0].virtualTile = std::make_shared<app::VirtualTile>(
        app::TileType::TileMeat, app::GridIndex{0, 0}, app::SpecialTileType::Vertical);
    cells[1][0].virtualTile = std::make_shared<app::VirtualTile>(
        app::TileType::TileDairy, app::GridIndex{1, 0}, app::SeasoningTileType::Ketchup);
    // The layout names plain tile types only. The special and the seasoning are set in the model
    // alone, so the skins checked below prove that the view reads them from there.
    app::Grid::CellLayout layout(2, 1);
    layout.at(0, 0).TileData = std::make_shared<app::Grid::TileData>(app::TileType::TileMeat);
    layout.at(1, 0).TileData = std::make_shared<app::Grid::TileData>(app::TileType::TileDairy);
    // The layout is moved into the view and must not be used afterwards.
    d.view->SetBoard(levelData, d.model, std::move(layout));
    d.step();
    EXPECT_EQ(d.viewAt(0, 0)->skinName(), "tile_red_special_vertical");
    EXPECT_EQ(d.viewAt(0, 0)->SpecialType(), app::SpecialTileType::Vertical);
    EXPECT_EQ(d.viewAt(1, 0)->skinName(), "tile_yellow_seasoning_ketchup");
}

TEST(VisualGridLayout, BackgroundsFollowTheHandMadeLayout) {
    using app::BgType;
    // The hand-made layout is passed as plain integers, so the enum values are converted here.
    const auto v = [](BgType t) { return static_cast<std::int32_t>(t); };
    BoardView b(withCell({100, 100}, {0, 0}));
    // Column 0: a blank and an up edge; column 1: only row 0 is described;
    // column 2 has no entry at all.
    b.build({"M..", "MM."}, {}, {{v(BgType::BgBlank), v(BgType::BgEdgeUp)}, {v(BgType::BgBlank)}});
    // Two described cells in column 0 and one in column 1 make three. Cells without an entry get
    // no background, though they are on the board.
    EXPECT_EQ(b.view->localCellBGs().size(), 3u);
    EXPECT_EQ(b.view->remoteCellBGs().size(), 3u);
    ASSERT_EQ(b.view->localCellBGBorders().size(), 1u);  // only the edge
    eng::Image* border = b.view->localCellBGBorders()[0];
    EXPECT_EQ(border->gameObject().name(), "CellBoardBGBorderLocal");
    EXPECT_FLOAT_EQ(border->transform().localRotation(), 270);
    EXPECT_EQ(border->rectTransform()->sizeDelta(), (eng::Vec2{126, 100}));
    // The border is 126 long on a cell of 100. Turned by 270 degrees, its length runs vertically,
    // and moving it up by half the excess, 13, makes it span -50 to 76: level with the cell's
    // lower edge and 26 past the upper one.
    EXPECT_EQ(border->rectTransform()->anchoredPosition(), (eng::Vec2{0, 13}));
    EXPECT_EQ(b.view->remoteCellBGBorders()[0]->rectTransform()->sizeDelta(),
              (eng::Vec2{126, 100}));
    // The border belongs to (0,1), an odd cell, and has the same light colour as that cell's
    // background checked below.
    EXPECT_EQ(border->color(), app::VisualGrid::kLocalLight);
    // Checkerboard by x + y: (0,0) even, (0,1) odd.
    EXPECT_EQ(b.view->localCellBGs()[0]->color(), app::VisualGrid::kLocalDark);
    EXPECT_EQ(b.view->remoteCellBGs()[0]->color(), app::VisualGrid::kRemoteDark);
    EXPECT_EQ(b.view->localCellBGs()[1]->color(), app::VisualGrid::kLocalLight);
    // Local first, then remote over it.
    auto* cell = b.view->GetCellAt(0, 0);
    EXPECT_EQ(cell->transform().child(0)->gameObject().name(), "CellBoardBGLocal");
    EXPECT_EQ(cell->transform().child(1)->gameObject().name(), "CellBoardBGRemote");
}

TEST(VisualGridLayout, EmptyCellsGetWhiteBackgrounds) {
    using app::BgType;
    BoardView b;
    b.build({"."}, {}, {{static_cast<std::int32_t>(BgType::BgBlank)}});
    ASSERT_EQ(b.view->localCellBGs().size(), 1u);
    // Cell (0,0) would be dark by the checkerboard rule, but a cell with no tile is white on both
    // the local and the remote side.
    EXPECT_EQ(b.view->localCellBGs()[0]->color(), eng::Color::white());
    EXPECT_EQ(b.view->remoteCellBGs()[0]->color(), eng::Color::white());
}

TEST(VisualGridLayout, GridsInSyncComparesEveryCell) {
    BoardView b;
    b.build({"MD", "GV"});
    {
        eng::LogCapture log;
        EXPECT_TRUE(b.view->DebugAreGridsInSync());
        // Matching grids must stay silent, so the log is checked as well as the result.
        EXPECT_TRUE(log.lines().empty());
    }
    // Changes the model's tile and not its view, so the two disagree at (1,0): the view still
    // shows the vegetable built from the V in "GV".
    b.tileAt(1, 0)->Type = app::TileType::TileCandy;
    eng::LogCapture log;
    EXPECT_FALSE(b.view->DebugAreGridsInSync());
    EXPECT_TRUE(log.contains(
        "Error! Virtual and Match grids are different: Virtual[1,0] = TileCandy\tMatch[1,0] = "
        "TileVeg"));
}

TEST(VisualGridLayout, ASecondViewLogsAndLeavesTheSingleton) {
    BoardView b;
    // Opened after the first view exists, so the message can come only from creating the second
    // one.
    eng::LogCapture log;
    auto* other = b.world.createUIObject("Other")->addComponent<app::VisualGrid>();
    EXPECT_TRUE(
        log.contains("Creating a new instance of VisualGrid when an instance already exists!"));
    // The first view stays the shared instance. Code that looks it up keeps reaching the board
    // that is really in play.
    EXPECT_EQ(app::VisualGrid::Instance(), b.view);
    EXPECT_NE(other, b.view);
}

TEST(VisualGridLayout, SwapTileSpriteExchangesViewsAndCentresThem) {
    BoardView b;
    b.build({"MD"});
    app::Tile* left = b.viewAt(0, 0);
    app::Tile* right = b.viewAt(1, 0);
    // Moved off centre on purpose. Without this the check for (0, 0) at the end would pass even if
    // the swap never centred the view.
    left->rectTransform()->setAnchoredPosition({40, 0});
    b.view->SwapTileSprite({0, 0}, {1, 0});
    EXPECT_EQ(b.viewAt(0, 0), right);
    EXPECT_EQ(b.viewAt(1, 0), left);
    // The view's parent must change along with the cell's record of it, because its position is
    // measured from the cell it hangs under.
    EXPECT_EQ(&left->transform().parent()->gameObject(), &b.view->GetCellAt(1, 0)->gameObject());
    EXPECT_EQ(left->rectTransform()->anchoredPosition(), (eng::Vec2{0, 0}));
}

}  // namespace
