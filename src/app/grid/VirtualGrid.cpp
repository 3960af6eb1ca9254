/*
 * Holds the board's cells and the list of running grid actions, and is the place where tiles and
 * blocks are looked up, placed and removed. Lookups go through one bounds check, so a cell off the
 * board reads as empty. View, match and tuning each have a fallback, which lets the board run
 * without them. Grid actions are registered here when they are made and removed by their finish
 * handlers; an empty list is part of what lets a new action begin. Once nothing is left to play,
 * the settled board is announced and handed over.
 */
#include "app/grid/VirtualGrid.h"

#include <algorithm>
#include <cstdio>

#include "app/data/Database.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "pw/random/Random.h"

namespace app {

namespace {

// The layout and feedback of a board without a view.
GridViewHooks& noView() {
    // One object serves every board without a view, so it must not come to hold anything that
    // belongs to a single board.
    static GridViewHooks hooks;
    return hooks;
}

// A board outside a match: no players, offline.
GridMatchHooks& noMatch() {
    static GridMatchHooks hooks;
    return hooks;
}

}  // namespace

VirtualGrid::VirtualGrid() = default;

// Actions can be held elsewhere and outlast the board, so they are abandoned while the cells and
// the list still exist.
VirtualGrid::~VirtualGrid() {
    abandonAll();
    if (instance_ == this) instance_ = nullptr;
}

// The first board keeps the instance slot. A second one logs an error but still starts to listen.
void VirtualGrid::awake() {
    if (!instance_)
        instance_ = this;
    else if (instance_ != this)
        eng::Log::error("Creating a new instance of VirtualGrid when an instance already exists!");
    listening_ = true;
    AddEventListeners();
}

void VirtualGrid::start() {
    // A view set earlier is kept; the game object is searched only when there is none.
    if (!view_) view_ = gameObject().getComponent<GridViewHooks>();
    gridActions_.clear();
    totalSeasoningsSpawned_ = 0;
    cascadeMultiplier_ = 0;
}

void VirtualGrid::onDestroy() {
    // Only the board that holds the slot clears it, so destroying a second board leaves the first
    // one registered.
    if (instance_ == this) instance_ = nullptr;
    listening_ = false;
    RemoveEventListeners();
}

// Covers both levels: the batches in the list, and the queues of tiles and blocks still in a cell.
// Dropping the handlers keeps old actions from finishing into a board that has been reset or
// destroyed.
void VirtualGrid::abandonAll() {
    for (auto& action : gridActions_)
        action->abandon();
    gridActions_.clear();
    for (auto& column : cells_)
        for (auto& cell : column) {
            if (cell.virtualTile) cell.virtualTile->abandonActions();
            if (cell.virtualBlock) cell.virtualBlock->abandonActions();
        }
}

GridViewHooks& VirtualGrid::view() const {
    return view_ ? *view_ : noView();
}

// A board that listens already hears the new match from now on.
void VirtualGrid::SetMatch(GridMatchHooks* match) {
    // The listeners come off while match_ is still the old match and go on again after the change;
    // the order matters if they are tied to it.
    if (listening_) RemoveEventListeners();
    match_ = match;
    if (listening_) AddEventListeners();
}

GridMatchHooks& VirtualGrid::match() const {
    return match_ ? *match_ : noMatch();
}

// Tuning set on the board itself wins over the match's values.
const RemoteGameplayData& VirtualGrid::tuning() const {
    return tuning_ ? *tuning_ : match().Tuning();
}

float VirtualGrid::TileDropVelocity() const {
    const app::RemoteSettingsData* settings = Database::RemoteSettingsData();
    return settings ? settings->GameplayTileDropVelocity() : 575.0f;
}

float VirtualGrid::TileDropSpeed() const {
    const app::RemoteSettingsData* settings = Database::RemoteSettingsData();
    // The upper limit for a fall: Spawn divides distance by velocity and cuts the result to this
    // value.
    return settings ? settings->GameplayTileDropSpeed() : 0.6f;
}

// The old actions are abandoned first, while the old cells can still be reached. Negative sizes
// become 0, so a level of -1 by 8 gives a board without cells on which each lookup fails. Pointers
// to cells taken before this call are no longer valid.
void VirtualGrid::ResetCells(const BoardLevel& level) {
    abandonAll();
    level_ = level;
    level_.width = std::max(0, level.width);
    level_.height = std::max(0, level.height);
    cells_.assign(static_cast<std::size_t>(level_.width),
                  std::vector<VirtualCell>(static_cast<std::size_t>(level_.height)));
    cascadeMultiplier_ = 0;
}

// Puts a new tile object of the same kind in the cell, so a caller holding the old tile has to
// switch to the returned one. The checks come before the draw, so a failed call uses no random
// number and leaves the level's seasoning count alone.
VirtualTilePtr VirtualGrid::CreateNewSeasoningTile(GridIndex index) {
    VirtualCell* cell = GetVirtualCellAt(index);
    if (!cell || !cell->virtualTile || level_.seasoningTypes.empty()) {
        eng::Log::error("CreateNewSeasoningTile: no tile at " + index.ToString() +
                        " or no seasoning kinds in the level");
        return nullptr;
    }
    const int m = static_cast<int>(level_.seasoningTypes.size());
    const int pick = pw::Random::randomInt(0, m - 1, LevelActions::RANDOM_SESSION_ID);
    auto tile = std::make_shared<VirtualTile>(
        cell->virtualTile->Type, index, level_.seasoningTypes[static_cast<std::size_t>(pick)]);
    cell->virtualTile = tile;
    ++totalSeasoningsSpawned_;
    return tile;
}

bool VirtualGrid::IsOnBoard(GridIndex index) const {
    // The column test also covers a level width larger than the cells that were actually built.
    return index.x >= 0 && index.y >= 0 && index.x < level_.width && index.y < level_.height &&
           static_cast<std::size_t>(index.x) < cells_.size();
}

VirtualCell* VirtualGrid::GetVirtualCellAt(GridIndex index) {
    if (!IsOnBoard(index)) return nullptr;
    return &cells_[static_cast<std::size_t>(index.x)][static_cast<std::size_t>(index.y)];
}

const VirtualCell* VirtualGrid::GetVirtualCellAt(GridIndex index) const {
    // Shares the bounds check with the other overload, which changes nothing itself, so casting
    // away const here writes nothing.
    return const_cast<VirtualGrid*>(this)->GetVirtualCellAt(index);
}

// A cell off the board gives the same answer as an empty one; callers that need to tell them apart
// must ask IsOnBoard.
bool VirtualGrid::IsVirtualTileNull(GridIndex index) const {
    const VirtualCell* cell = GetVirtualCellAt(index);
    return !cell || !cell->virtualTile;
}

bool VirtualGrid::IsVirtualBlockNull(GridIndex index) const {
    const VirtualCell* cell = GetVirtualCellAt(index);
    return !cell || cell->IsBlockNull();
}

VirtualTilePtr VirtualGrid::TileAt(GridIndex index) const {
    const VirtualCell* cell = GetVirtualCellAt(index);
    return cell ? cell->virtualTile : nullptr;
}

bool VirtualGrid::ArrayContainsEmptyBlockType(const std::vector<BlockType>& blocks) {
    return std::find(blocks.begin(), blocks.end(), BlockType::EMPTY) != blocks.end();
}

// Returns a test to be run later, not an answer for now: both conditions are read at each call. It
// holds a plain pointer to the board and must not be called after the board is gone.
std::function<bool()> VirtualGrid::ReadyForNewAction() const {
    return [this] { return gridActions_.empty() && !view().HasRecipeActions(); };
}

void VirtualGrid::AddGridAction(const GridActionPtr& action) {
    if (!action) return;
    action->setBoard(this);
    gridActions_.push_back(action);
}

// Finds the entry by address and does nothing if it is missing. Erasing may release the last
// owner, so the pointer should not be used afterwards.
void VirtualGrid::RemoveGridAction(const GridAction* action) {
    auto it = std::find_if(gridActions_.begin(), gridActions_.end(),
                           [action](const GridActionPtr& a) { return a.get() == action; });
    if (it != gridActions_.end()) gridActions_.erase(it);
}

CellComponentActionPtr VirtualGrid::MakeAction(std::shared_ptr<VirtualCellComponent> component,
                                               CellComponentActionType type,
                                               ComponentActionParams params) {
    auto action =
        std::make_shared<CellComponentAction>(std::move(component), type, std::move(params));
    // The view gets to prepare the action before anyone can queue or start it.
    view().PrepareAction(*action);
    return action;
}

// Repeated entries are kept and act as weights: a table of A, A, B gives A two chances in three.
// TileCandy is left out in kingdom 0, and blank and drop tiles are never refilled.
std::vector<TileType> VirtualGrid::RefillCandidates() const {
    std::vector<TileType> kinds;
    for (TileType type : level_.tileTable) {
        if (type == TileType::TileBlank || type == TileType::TileSinglePlayerDrop) continue;
        if (type == TileType::TileCandy && level_.kingdomId == 0) continue;
        kinds.push_back(type);
    }
    return kinds;
}

// --- playback writes ---

void VirtualGrid::ClearTileAt(GridIndex index) {
    if (VirtualCell* cell = GetVirtualCellAt(index)) cell->virtualTile.reset();
}

void VirtualGrid::PlaceTileAt(GridIndex index, VirtualTilePtr tile) {
    VirtualCell* cell = GetVirtualCellAt(index);
    if (!cell) return;
    // Index and cell have to change together, because matches and drops go by the tile's own
    // Index. The cell the tile came from is not cleared here.
    if (tile) tile->Index = index;
    cell->virtualTile = std::move(tile);
}

// Changes the kind on the same object, so the tile's action queue and its special or seasoning
// stay as they are.
void VirtualGrid::ChangeTileTypeAt(GridIndex index, TileType type) {
    if (VirtualCell* cell = GetVirtualCellAt(index); cell && cell->virtualTile)
        cell->virtualTile->Type = type;
}

void VirtualGrid::RemoveBlockAt(GridIndex index) {
    VirtualCell* cell = GetVirtualCellAt(index);
    if (!cell || !cell->virtualBlock) return;
    // Read before the reset, since the block's type can't be asked for afterwards. Concrete takes
    // the tile in its cell with it; other blocks leave the tile in place.
    const bool concrete = cell->virtualBlock->blockType == BlockType::CONCRETE;
    cell->virtualBlock.reset();
    if (concrete) cell->virtualTile.reset();
}

// Replaces whatever block the cell held and leaves the tile alone.
void VirtualGrid::CreateIceBlockAt(GridIndex index) {
    if (VirtualCell* cell = GetVirtualCellAt(index))
        cell->virtualBlock = std::make_shared<VirtualBlock>(BlockType::ICE, index);
}

// --- idle hand-over ---

void VirtualGrid::HandOverIdle() {
    // The hash is taken before any listener runs, so it describes the board as it settled, not
    // what a listener makes of it. Listeners hear it first, then the match may take the board; the
    // view looks for idle actions only if the match declines.
    const std::uint64_t hash = StateHash();
#ifndef NDEBUG
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    eng::Log::info(std::string("Board settled, state hash ") + text);
#endif
    OnSettled.raise(hash);
    if (!match().TakeSettledBoard()) view().CheckIdleActions();
}

}  // namespace app
