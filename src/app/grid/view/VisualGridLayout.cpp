// The shared first-frame layout: cell size fitting and the cells' views.
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/BgLookup.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/Tile.h"
#include "app/grid/view/VisualGrid.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace app {
namespace {

// Turns the level's data into the board's view objects. BuildLayout first settles the cell size,
// since the backdrop, the cell positions and the scale of every tile and block derive from it, and
// then creates the backdrop before the cells so that they lie above it. Each cell receives its
// backgrounds, then its tile, then its block. The size and scale stay in members, and tiles made
// later through makeTile use them too.
constexpr float kShrinkStep = 5;

// Shrinks both sides while `count` cells and their gaps do not fit `room`.
void fit(eng::Vec2& size, float eng::Vec2::*side, int count, float spacing, float room) {
    // `side` selects which dimension is measured, though both shrink. A side already at zero or
    // below is left alone, as can happen when the first of the two fits found no room.
    if (size.*side <= 0) return;
    auto total = [&] { return count * (size.*side) + (count - 1) * spacing; };
    // An exact fit still shrinks. With 8 cells of 110, gaps of 10 and a room of 800, the totals
    // run 950, 910, 870, 830, 790, so the size stops at 90.
    while (total() >= room) {
        size.x -= kShrinkStep;
        size.y -= kShrinkStep;
        // Without this, a room of zero, as when the board has no rectangle, could keep the loop
        // going through negative sizes.
        if (size.*side <= 0) break;
    }
}

}  // namespace

void VisualGrid::BuildLayout() {
    if (!levelData_) {
        eng::Log::error("[VisualGrid] No level set before the board's first frame");
        return;
    }
    const int W = levelData_->Width();
    const int H = levelData_->Height();
    // Indexed by column, then row. buildCell writes into it without a bounds check, so it must be
    // sized before the cells are made.
    gridCells_.assign(static_cast<std::size_t>(W),
                      std::vector<eng::Ref<GridCell>>(static_cast<std::size_t>(H)));

    cellSize_ = defaultCellSize_;
    // Cells are square, and the width decides: 120 by 100 becomes 120 by 120.
    if (cellSize_.x != cellSize_.y) cellSize_ = {cellSize_.x, cellSize_.x};
    const eng::Vec2 room = GridRectTransform() ? GridRectTransform()->size() : eng::Vec2{};
    fit(cellSize_, &eng::Vec2::y, H, cellSpacing_.y, room.y);
    // The second fit can only shrink the cells further, so the height that already fits stays
    // within its room.
    fit(cellSize_, &eng::Vec2::x, W, cellSpacing_.x, room.x);
    // Must be set before any cell is built, as makeTile and makeBlock scale by it. A cell cut from
    // 120 to 90 gives 0.75.
    percentageOfDefaultSize_ = defaultCellSize_.x != 0 ? cellSize_.x / defaultCellSize_.x : 1;

    const float bottomMargin = (room.y - H * cellSize_.y) / 2;
    buildBackdrop(W, H, bottomMargin);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            buildCell(x, y, bottomMargin);

    // The combo text is placed at the position of the board's parent, or of the board itself if it
    // has none, converted to the canvas's local space.
    eng::Vec3 anchor =
        transform().parent() ? transform().parent()->position() : transform().position();
    anchor.z = 0;
    const eng::Transform* canvas = uiMatchCanvas_ ? uiMatchCanvas_ : &transform();
    comboTextPosition_ = canvas->inverseTransformPoint(anchor).xy();
}

void VisualGrid::buildBackdrop(int width, int height, float bottomMargin) {
    eng::GameObject* object = world().createUIObject("BoardBackdrop", &gameObject());
    eng::RectTransform& rect = *object->rectTransform();
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    // A row of n cells has n - 1 gaps: 7 cells of 90 with gaps of 10 span 690.
    const eng::Vec2 board{width * cellSize_.x + (width - 1) * cellSpacing_.x,
                          height * cellSize_.y + (height - 1) * cellSpacing_.y};
    rect.setSizeDelta(board + eng::Vec2{kBackdropMargin, kBackdropMargin} * 2);
    // Uses the same bottom margin and bottom-centre anchor as the cells; change one without the
    // other and the frame drifts off the board.
    rect.setAnchoredPosition({0, bottomMargin + board.y / 2});
    auto* image = object->addComponent<eng::Image>();
    image->setSprite(std::string(kBackdropSprite));
    image->setRaycastTarget(false);
}

void VisualGrid::buildCell(int x, int y, float bottomMargin) {
    const int W = levelData_->Width();
    eng::GameObject* object = world().createUIObject("Cell", &gameObject());
    GridCell* cell = object->addComponent<GridCell>();
    cell->SetGridIndex({x, y});
    gridCells_[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;

    eng::RectTransform& rect = *object->rectTransform();
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setSizeDelta(cellSize_);
    // Centres the columns on zero. With 7 columns x = 0 lies 3 pitches left; with 8 it lies 3.5,
    // which is why the division must be in floats, as whole numbers would shift boards of even
    // width by half a pitch.
    const float X = (x - (W - 1) / 2.0f) * (cellSize_.x + cellSpacing_.x);
    // Row 0 is the bottom row, and half a cell is added because the position is that of the cell's
    // centre.
    const float Y = y * (cellSize_.y + cellSpacing_.y) + cellSize_.y / 2 + bottomMargin;
    rect.setAnchoredPosition({X, Y});

    const Grid::CellData* data = cellDatasGenerated_.find(x, y);
    // A cell without data stays in gridCells_ as an empty cell with no picture.
    if (!data) return;
    buildBackgrounds(*cell, x, y, *data);

    if (data->TileData && data->TileData->Type() != TileType::TileBlank) {
        if (Tile* tile = makeTile(*cell)) {
            tile->SetTileType(data->TileData->Type());
            // The tile's type comes from the level data, but seasoning and special kind only from
            // the model, so without a model the tile is plain.
            if (const VirtualTilePtr model =
                    virtualGrid_ ? virtualGrid_->TileAt({x, y}) : nullptr) {
                if (model->HasSeasoning()) tile->SetSeasoning(model->SeasoningType);
                if (model->IsSpecialTile()) tile->SetSpecialTile(model->SpecialType);
            }
        }
    }
    // Independent of the tile above, so one cell can show both.
    if (data->BlockData != BlockType::NONE && data->BlockData != BlockType::EMPTY)
        if (CellBlock* block = makeBlock(*cell)) block->SetBlockType(data->BlockData);
}

eng::Image* VisualGrid::makeImage(GridCell& cell, const char* name, const std::string& sprite) {
    eng::GameObject* object = world().createUIObject(name, &cell.gameObject());
    object->transform().setLocalScale({1, 1, 1});
    eng::RectTransform& rect = *object->rectTransform();
    rect.setAnchoredPosition({0, 0});
    rect.setSizeDelta(cellSize_);
    eng::Image* image = object->addComponent<eng::Image>();
    image->setSprite(sprite);
    return image;
}

void VisualGrid::buildBackgrounds(GridCell& cell, int x, int y, const Grid::CellData& data) {
    if (data.BlockData == BlockType::EMPTY) return;
    const auto& design = levelData_->OverrideLevelDesign();
    // The design may be smaller than the board, and cells beyond its columns or rows get no
    // background.
    if (x >= static_cast<int>(design.size())) return;
    const auto& column = design[static_cast<std::size_t>(x)].backgroundArray;
    if (y >= static_cast<int>(column.size())) return;

    const BgLookup& lookup = *bgLookup_;
    // One rounded cell, tinted into the checkerboard of each side's colours.
    const std::string blank(kCellSprite);
    eng::Image* local = makeImage(cell, "CellBoardBGLocal", blank);
    // Local and remote images are added in pairs, so one index means the same cell in both lists.
    // The border lists skip cells without a border and do not share that index.
    localCellBGs_.push_back(local);
    eng::Image* remote = makeImage(cell, "CellBoardBGRemote", blank);
    remoteCellBGs_.push_back(remote);

    const auto shape = static_cast<BgType>(column[static_cast<std::size_t>(y)]);
    auto padding = lookup.BgPaddingProperties().find(shape);
    if (shape != BgType::BgBlank && padding != lookup.BgPaddingProperties().end()) {
        // `at` throws for an absent key, so each shape with padding must also have a sprite and a
        // rotation.
        const std::string& sprite = lookup.BgSprites().at(shape);
        const float rotation = lookup.BgRotation().at(shape);
        eng::Image* localBorder = makeImage(cell, "CellBoardBGBorderLocal", sprite);
        eng::Image* remoteBorder = makeImage(cell, "CellBoardBGBorderRemote", sprite);
        localCellBGBorders_.push_back(localBorder);
        remoteCellBGBorders_.push_back(remoteBorder);
        for (eng::Image* border : {localBorder, remoteBorder})
            border->transform().setLocalRotation(rotation);
        // Adjustments add up, each read back from the local border and written to both. From a
        // width of 90, Width 10 and XPos 5 give a width of 100 shifted right by 5.
        for (const auto& [prop, amount] : padding->second) {
            eng::RectTransform& from = *localBorder->rectTransform();
            eng::Vec2 size = from.sizeDelta();
            eng::Vec2 at = from.anchoredPosition();
            switch (prop) {
                case BgLookup::PropType::Width:
                    size.x += amount;
                    break;
                case BgLookup::PropType::Height:
                    size.y += amount;
                    break;
                case BgLookup::PropType::XPos:
                    at.x += amount;
                    break;
                case BgLookup::PropType::YPos:
                    at.y += amount;
                    break;
            }
            for (eng::Image* border : {localBorder, remoteBorder}) {
                border->rectTransform()->setSizeDelta(size);
                border->rectTransform()->setAnchoredPosition(at);
            }
        }
        localBorder->setColor(kLocalLight);
        remoteBorder->setColor(kRemoteLight);
        // The board's backdrop draws the frame; the pieces keep their shapes for the layout.
        for (eng::Image* border : {localBorder, remoteBorder})
            border->setEnabled(false);
    }

    // Cells with neither tile data nor a block keep the sprite's own colour. Otherwise the parity
    // of x + y picks the shade: (2, 3) is odd and light, (2, 2) even and dark.
    if (data.TileData || data.BlockData != BlockType::NONE) {
        const bool odd = (x + y) % 2 != 0;
        local->setColor(odd ? kLocalLight : kLocalDark);
        remote->setColor(odd ? kRemoteLight : kRemoteDark);
    }
}

// Null when there is no tile prefab or it yields nothing, so callers must check. The scale
// multiplies the prefab's own, which is why it is applied once, at creation.
Tile* VisualGrid::makeTile(GridCell& cell) {
    if (!prefabs_.tile) return nullptr;
    Tile* tile = prefabs_.tile(&cell.gameObject());
    if (!tile) return nullptr;
    cell.SetTile(tile);
    tile->transform().setLocalScale(tile->transform().localScale() * percentageOfDefaultSize_);
    return tile;
}

// Follows makeTile's rules for null and scale, but fills the cell's block slot, leaving its tile
// in place.
CellBlock* VisualGrid::makeBlock(GridCell& cell) {
    if (!prefabs_.block) return nullptr;
    CellBlock* block = prefabs_.block(&cell.gameObject());
    if (!block) return nullptr;
    cell.SetCellBlock(block);
    block->transform().setLocalScale(block->transform().localScale() * percentageOfDefaultSize_);
    return block;
}

}  // namespace app
