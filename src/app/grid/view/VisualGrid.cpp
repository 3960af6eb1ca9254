/*
 * Sets up the board view and answers cell lookups, tile swaps, score pop-ups and a
 * model-against-view check. On awake it finds or adds its helper components, subscribes to input
 * and picks settings if none were configured; the first frame then binds hints and builds the
 * layout from what SetBoard stored. Most per-cell work goes through GetCellAt, whose null answer
 * turns a bad index into a no-op or a fallback to GridViewHooks. The static instance and the input
 * subscription are given up in both onDestroy and the destructor, so either path alone is enough.
 */
#include "app/grid/view/VisualGrid.h"

#include "app/grid/VirtualGrid.h"
#include "app/grid/view/BgLookup.h"
#include "app/grid/view/CellBlock.h"
#include "app/grid/view/FloatingScoreText.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/GridCurves.h"
#include "app/grid/view/Tile.h"
#include "app/match/TileObjective.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/input/InputManager.h"

namespace app {

// The call is qualified because a destructor no longer dispatches to a derived override, so only
// this class's own clean-up can run here.
VisualGrid::~VisualGrid() {
    // The input hub outlives the world, whose teardown runs no onDestroy.
    VisualGrid::RemoveEventListeners();
    unbindHints();
    if (instance_ == this) instance_ = nullptr;
}

// The guard keeps one subscription however often this is called; a second would deliver each press
// twice. The callback captures this, so the subscription must be dropped before the view dies.
void VisualGrid::AddEventListeners() {
    if (!input_)
        input_ = pw::InputManager::inputEvent().subscribe(
            [this](pw::INPUT_TYPE type, bool pressed) { OnEventInput(type, pressed); });
}

void VisualGrid::RemoveEventListeners() {
    input_.reset();
}

// The first view to wake keeps the static instance. A later one logs an error but still completes
// its set-up, and Instance() goes on returning the first.
void VisualGrid::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error("Creating a new instance of VisualGrid when an instance already exists!");
    defaultTurns_.setWorld(&world());
    // An index of -1 stands for no pressed cell, and GetCellAt answers it with null.
    mouseDownCell_ = {-1, -1};
    localCellBGs_.clear();
    remoteCellBGs_.clear();
    localCellBGBorders_.clear();
    remoteCellBGBorders_.clear();
    // The curves must be in hand before the Configure calls below, since Configure hands the
    // settings on only when gridCurves_ is set.
    gridCurves_ = getComponent<GridCurves>();
    if (!gridCurves_) gridCurves_ = gameObject().addComponent<GridCurves>();
    bgLookup_ = getComponent<BgLookup>();
    if (!bgLookup_) bgLookup_ = gameObject().addComponent<BgLookup>();
    if (!rectTransform()) gameObject().ensureRectTransform();
    AddEventListeners();
    // Board data the world already holds (read once for many boards), else
    // the shipped board data when the app has attached its assets.
    if (!settings_) {
        using Shared = std::shared_ptr<const BoardViewSettings>;
        // The registered service can itself hold a null pointer, hence the second test; that case
        // falls through to the asset store and, without one, to the defaults in code.
        if (const Shared* loaded = world().service<Shared>(); loaded && *loaded)
            Configure(*loaded);
        else if (auto* store = world().service<eng::AssetStore>())
            Configure(
                std::make_shared<BoardViewSettings>(BoardViewSettings::load(store->resources())));
        else
            Configure(std::make_shared<BoardViewSettings>());
    }
}

void VisualGrid::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
    RemoveEventListeners();
    unbindHints();
}

// The shared first-frame step; a variant runs its own set-up first, then this.
void VisualGrid::start() {
    // Recipes queued before the first frame are dropped here, so queue them only after start has
    // run.
    recipeActionQueue_.clear();
    BindHintsToTurnCycle();
    BuildLayout();
}

void VisualGrid::Configure(std::shared_ptr<const BoardViewSettings> settings,
                           BoardPrefabs prefabs) {
    // A null argument becomes default settings, so settings_ is non-null after any Configure and
    // settings() can dereference it.
    settings_ = settings ? std::move(settings) : std::make_shared<BoardViewSettings>();
    prefabs_ = std::move(prefabs);
    defaultCellSize_ = settings_->defaultCellSize;
    cellSpacing_ = settings_->cellSpacing;
    if (gridCurves_) gridCurves_->SetFrom(*settings_);
}

void VisualGrid::Configure(std::shared_ptr<const BoardViewSettings> settings) {
    // Nulls are replaced before the prefabs are made, so the view and its default prefabs work
    // from the same settings object.
    auto s = settings ? std::move(settings) : std::make_shared<BoardViewSettings>();
    Configure(s, BoardPrefabs::Defaults(s));
}

// The level is shared but the model is a raw pointer this view does not own. A null model is
// accepted: it clears the board in the default services and skips the SetView link back.
void VisualGrid::SetBoard(Grid::LevelDataPtr level, VirtualGrid* model, Grid::CellLayout cells) {
    levelData_ = std::move(level);
    virtualGrid_ = model;
    cellDatasGenerated_ = std::move(cells);
    defaultServices_.setBoard(model);
    if (model) model->SetView(this);
}

// Falls back to the built-in services, so SetServices(nullptr) returns to them.
BoardViewServices& VisualGrid::services() {
    return services_ ? *services_ : defaultServices_;
}

eng::RectTransform* VisualGrid::GridRectTransform() const {
    return gridRect_ ? gridRect_ : rectTransform();
}

// Cells are stored by column, x first and then y. Each column's own length is checked, so with 7
// columns x = 7 gives null, as does any negative index before it could wrap in the unsigned cast.
GridCell* VisualGrid::GetCellAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(gridCells_.size())) return nullptr;
    const auto& column = gridCells_[static_cast<std::size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<std::size_t>(y)].get();
}

eng::Vec2 VisualGrid::CellWorldPosition(GridIndex index) const {
    if (GridCell* cell = GetCellAt(index)) return cell->transform().position().xy();
    return GridViewHooks::CellWorldPosition(index);
}

// Falls back to the base class both when there is no cell and when the cell has no rect.
eng::Vec2 VisualGrid::CellAnchoredPosition(GridIndex index) const {
    if (GridCell* cell = GetCellAt(index))
        if (auto* rect = cell->rectTransform()) return rect->anchoredPosition();
    return GridViewHooks::CellAnchoredPosition(index);
}

eng::Vec2 VisualGrid::LocalToWorld(eng::Vec2 local) const {
    return transform().transformPoint({local.x, local.y, 0}).xy();
}

// Changes the view only; the model's tiles are not touched. If either cell is missing, nothing
// moves.
void VisualGrid::SwapTileSprite(GridIndex a, GridIndex b) {
    GridCell* first = GetCellAt(a);
    GridCell* second = GetCellAt(b);
    if (!first || !second) return;
    // Both tiles are read before either cell is written. With A and B, reading second's partner
    // after the first SetTile would find B again and lose A.
    Tile* firstTile = first->Tile();
    Tile* secondTile = second->Tile();
    first->SetTile(secondTile);
    second->SetTile(firstTile);
    for (Tile* tile : {firstTile, secondTile})
        if (tile && tile->rectTransform()) tile->rectTransform()->setAnchoredPosition({0, 0});
}

void VisualGrid::NudgeTile(GridIndex index, pw::INPUT_TYPE direction) {
    if (GridCell* cell = GetCellAt(index))
        if (Tile* tile = cell->Tile()) tile->Nudge(direction);
}

void VisualGrid::UnselectAnimOnTile(GridIndex index) {
    if (GridCell* cell = GetCellAt(index))
        if (Tile* tile = cell->Tile()) tile->UnTap();
}

void VisualGrid::SpawnFloatingText(eng::Vec2 position, const std::string& text, bool combo,
                                   eng::Color color) {
    // A world that draws nothing gets no pop-up, only the combo word's draw.
    FloatingScoreText* popUp = prefabs_.floatingScoreText && !world().drawsNothing
                                   ? prefabs_.floatingScoreText(nullptr)
                                   : nullptr;
    if (!popUp) {
        if (combo) FloatingScoreText::DrawComboIndex();  // keep the level session in step
        return;
    }
    // The position arrives in world space and is converted to the canvas's local space. A combo
    // word ignores it and sits at comboTextPosition_.
    eng::Transform* canvas = uiMatchCanvas_ ? uiMatchCanvas_ : &transform();
    const eng::Vec3 local = canvas->inverseTransformPoint({position.x, position.y, 0});
    popUp->transform().setParent(canvas, true);
    if (combo)
        popUp->transform().setLocalPosition({comboTextPosition_.x, comboTextPosition_.y, 0});
    else
        popUp->transform().setLocalPosition({local.x, local.y, -5});
    popUp->SetScoreText(text, combo, color);
}

// Tile types that map to no objective are ignored.
void VisualGrid::UpdateSinglePlayerTileObjective(TileType type, int value) {
    if (const auto objective = MatchObjectiveForTile(type))
        services().UpdateObjective(*objective, static_cast<float>(value));
}

void VisualGrid::CreateRecipeEffect(const VirtualTile& tile, int recipeId, TileType from,
                                    TileType to) {
    RecipeEffectRequested.raise(RecipeEffectAt{tile.Index, recipeId, from, to});
}

// A position passes only when model and view both hold a tile of the same type. The scan continues
// after a mismatch so that each one is logged; without a model or level it returns false at once.
bool VisualGrid::DebugAreGridsInSync() const {
    if (!virtualGrid_ || !levelData_) return false;
    bool same = true;
    for (int x = 0; x < levelData_->Width(); ++x)
        for (int y = 0; y < levelData_->Height(); ++y) {
            const VirtualTilePtr model = virtualGrid_->TileAt({x, y});
            GridCell* cell = GetCellAt(x, y);
            const Tile* view = cell ? cell->Tile() : nullptr;
            if (model && view && model->Type == view->Type()) continue;
            same = false;
            const std::string modelType(model ? TileTypeName(model->Type) : "none");
            const std::string viewType(view ? TileTypeName(view->Type()) : "none");
            const std::string at = std::to_string(x) + "," + std::to_string(y);
            eng::Log::error("Error! Virtual and Match grids are different: Virtual[" + at +
                            "] = " + modelType + "\tMatch[" + at + "] = " + viewType);
        }
    return same;
}

}  // namespace app
