// The board model: the authority on which cell holds which tile and block,
// which tiles are busy and which grid actions are still playing. Every rule
// (swap, match, specials, gravity, refill, planted cascades) is decided here
// and recorded as grid actions; the view plays them and makes the writes of
// the "Playback writes" section before it reports an action's end. A player
// without animations must make the same writes in the same order.
//
// The model sits below the match and its view and reaches both only through
// the two interfaces it owns, handed in by whoever owns the board: the view
// through GridViewHooks (layout, playback, input lock, idle step), the match
// through GridMatchHooks (the turn owner's moves, score, objectives, cascade
// and seasoning chances; the match state, single-player flag and tuning in
// force; the serving hand-off, the likes meter's end, the recipe buttons,
// match sounds and the other phone's swaps). Its files include nothing of
// the match, battle, recipes, network or application shell; the level set-up
// takes the chosen level and, on a rejoin, a checked snapshot.
//
// One board lives in the gameplay scene, on the view's object. Main thread
// only. Every board-shaping draw comes from LevelActions::RANDOM_SESSION_ID.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/grid/BoardLevel.h"
#include "app/grid/BoardRecords.h"
#include "app/grid/GridAction.h"
#include "app/grid/GridMatchHooks.h"
#include "app/grid/GridViewHooks.h"
#include "app/grid/VirtualCell.h"
#include "engine/component.h"
#include "engine/event.h"
#include "pw/input/INPUT_TYPE.h"

namespace app {

class VirtualGrid : public eng::Component {
public:
    static constexpr std::string_view CASCADE_WEIGHTS = "cascade-weights";

    VirtualGrid();
    ~VirtualGrid() override;
    static VirtualGrid* Instance() { return instance_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- dependencies (passed in; defaults stand in for a missing one) ---
    void SetView(GridViewHooks* view) { view_ = view; }
    GridViewHooks& view() const;
    // The match around the board; the hooks outlive the board's use of them.
    void SetMatch(GridMatchHooks* match);
    GridMatchHooks& match() const;
    // The match's own objects, handed on for match code that holds the board.
    Player* TurnOwner() const { return match().TurnOwner(); }
    PlayerManager* playerManager() const { return match().Players(); }
    // The tuning in force: this override when set, else the match's.
    void SetRemoteGameplayData(const RemoteGameplayData* data) { tuning_ = data; }
    const RemoteGameplayData& tuning() const;
    // Seconds: the fall speed (view units per second) and the longest fall.
    float TileDropVelocity() const;
    float TileDropSpeed() const;

    // --- set-up ---
    // Makes width x height empty cells for the level and resets the chain
    // depth; the set-up then fills the cells.
    void ResetCells(const BoardLevel& level);
    // A tile of the cell's kind carrying a seasoning drawn among the level's
    // seasoning kinds (one draw); replaces the cell's tile. The cell must
    // hold a tile and the level must have seasoning kinds.
    VirtualTilePtr CreateNewSeasoningTile(GridIndex index);

    // --- queries ---
    VirtualCellGrid& VirtualCells() { return cells_; }
    const VirtualCellGrid& VirtualCells() const { return cells_; }
    const BoardLevel& LevelData() const { return level_; }
    int Width() const { return level_.width; }
    int Height() const { return level_.height; }
    bool IsOnBoard(GridIndex index) const;
    int TotalSeasoningsSpawned() const { return totalSeasoningsSpawned_; }
    void SetTotalSeasoningsSpawned(int count) { totalSeasoningsSpawned_ = count; }
    int CascadeMultiplier() const { return cascadeMultiplier_; }
    int CascadeComboCount() const { return cascadeComboCount_; }
    void SetCascadeComboCount(int count) { cascadeComboCount_ = count; }
    eng::Vec2 LastMatchCenter() const { return lastMatchCenter_; }

    VirtualCell* GetVirtualCellAt(GridIndex index);
    VirtualCell* GetVirtualCellAt(int x, int y) { return GetVirtualCellAt(GridIndex{x, y}); }
    const VirtualCell* GetVirtualCellAt(GridIndex index) const;
    // Board indices only.
    bool IsVirtualTileNull(GridIndex index) const;
    bool IsVirtualBlockNull(GridIndex index) const;
    bool IsVirtualTileNull(int x, int y) const { return IsVirtualTileNull(GridIndex{x, y}); }
    bool IsVirtualBlockNull(int x, int y) const { return IsVirtualBlockNull(GridIndex{x, y}); }
    VirtualTilePtr TileAt(GridIndex index) const;
    static bool ArrayContainsEmptyBlockType(const std::vector<BlockType>& blocks);

    // --- grid-action registry ---
    bool HasGridActions() const { return !gridActions_.empty(); }
    std::function<bool()> ReadyForNewAction() const;
    void AddGridAction(const GridActionPtr& action);
    void RemoveGridAction(const GridAction* action);
    void ClearGridActionQueue() { gridActions_.clear(); }
    const std::vector<GridActionPtr>& gridActions() const { return gridActions_; }
    // Made by the board: the view attaches its player to each.
    CellComponentActionPtr MakeAction(std::shared_ptr<VirtualCellComponent> component,
                                      CellComponentActionType type,
                                      ComponentActionParams params = {});

    // --- swap ---
    static std::optional<GridIndex> Neighbour(pw::INPUT_TYPE direction, GridIndex index);
    bool IsSwapValid(pw::INPUT_TYPE direction, GridIndex pressed) const;
    // Both cells on the board, neighbours, holding swappable tiles.
    bool IsSwapOfSwappableTiles(GridIndex first, GridIndex second) const;
    virtual void TrySwapTiles(pw::INPUT_TYPE direction, GridIndex pressed);
    virtual void PerformSwap(GridIndex first, GridIndex second);

    // --- match detection ---
    void CheckMatchesOnCells(const std::vector<GridIndex>& indices, bool isCascadeMatchCheck);
    void CheckMatchesOnCells(const std::vector<GridIndex>& indices, float& score,
                             bool isCascadeMatchCheck, bool doResolutionStep,
                             const VirtualCellGrid* cells, bool isManualSwap);
    static bool HasValidMatchProperties(const VirtualTile* tile, TileType type);
    static bool IndexSetsContainIndex(const std::vector<std::vector<GridIndex>>& sets,
                                      GridIndex index);
    void CalculateMatchCenter(const std::vector<VirtualTilePtr>& tiles);
    // The hand-over of a check that finds nothing.
    void HandOverIdle();

    // --- specials and block hits ---
    VirtualTilePtr CreateNewSpecialTile(const std::vector<GridIndex>& matchedSet);
    VirtualTilePtr CreateNewCrossSpecialTile(GridIndex index) const;
    void AddTilesFromSpecialMatch(const VirtualTilePtr& tile,
                                  std::vector<VirtualTilePtr>& matchedTiles,
                                  std::vector<int>& columns, std::vector<int>& rows,
                                  SpecialTileType overrideType = SpecialTileType::None) const;
    void AddAdjacentConcreteBlocks(GridIndex index, std::vector<VirtualBlockPtr>& blocks) const;

    // --- gravity, refill, cascades ---
    void DropTiles(const std::vector<GridIndex>& cells);
    void DropColumn(int x, DropData& dropData, std::vector<GridIndex>& fillList);
    void Spawn(std::vector<GridIndex> fillList, DropData& dropData);
    void Cascade(std::vector<GridIndex>& fillList, std::vector<VirtualTilePtr>& newTiles,
                 std::vector<int>& filledColumns);
    // The candidates a planting would weigh, in the order recorded (each
    // key once); the weighted-pick session holds the same list while open.
    std::vector<std::shared_ptr<const CascadeData>> CollectCascadeCandidates(
        const std::vector<GridIndex>& fillList);
    // The candidates already weighed in one collection (Cascade.cpp).
    class CascadeKeys;
    void AddPossibleCascade(CascadeKeys& keys, TileType type,
                            const std::vector<GridIndex>& occupied,
                            const std::vector<GridIndex>& empty);
    GridIndex GetMiddleIndex(const std::vector<GridIndex>& run, bool isHorizontal,
                             bool useSeededRandom) const;
    // The kinds a refill or a planted cascade may use, in tile-table order.
    std::vector<TileType> RefillCandidates() const;

    // --- playback writes (the view calls these when an animation ends) ---
    void ClearTileAt(GridIndex index);                       // Match, TweenToSpecial
    void PlaceTileAt(GridIndex index, VirtualTilePtr tile);  // ConvertSpecial
    void ChangeTileTypeAt(GridIndex index, TileType type);   // ConvertTile
    void RemoveBlockAt(GridIndex index);                     // DestroyBlock
    void CreateIceBlockAt(GridIndex index);                  // CreateBlock

    // --- board state hash ---
    // FNV-1a over the cells (column by column, bottom up: tile kind, special,
    // seasoning, block) and the level session's seed.
    std::uint64_t StateHash() const;
    // Raised when a move's chain has settled (the idle hand-over).
    eng::Event<std::uint64_t> OnSettled;

protected:
    virtual void AddEventListeners() {}
    virtual void RemoveEventListeners() {}
    // The swap completion's match check, and what follows it.
    virtual void CompleteSwap(GridIndex first, GridIndex second, const GridAction* action);
    void RecordSwap(GridIndex first, GridIndex second,
                    std::function<void(const GridAction*)> completion);
    // Exchanges the two tiles, removes the swap's grid action, checks the
    // second cell then the first, and unlocks input.
    void ExchangeAndCheck(GridIndex first, GridIndex second, const GridAction* action,
                          bool isManualSwap);

private:
    struct MatchScan;
    void resolveMatch(MatchScan& scan, float score, bool isCascadeMatchCheck,
                      const std::vector<GridIndex>& indices);
    void onMatchFinished(const std::shared_ptr<MatchCompletion>& completion);
    void onRefillFinished(const GridAction* action, const std::vector<GridIndex>& checkList);
    void applyCellRule(GridIndex index, const VirtualTile* firing,
                       std::vector<VirtualTilePtr>& matchedTiles, std::vector<int>& columns,
                       std::vector<int>& rows, bool& accepted) const;
    void abandonAll();
    std::vector<std::shared_ptr<const CascadeData>>* collecting_ = nullptr;

    static inline VirtualGrid* instance_ = nullptr;

    BoardLevel level_;
    VirtualCellGrid cells_;
    std::vector<GridActionPtr> gridActions_;
    eng::Vec2 lastMatchCenter_;
    int cascadeComboCount_ = 0;
    int totalSeasoningsSpawned_ = 0;
    int cascadeMultiplier_ = 0;

    GridViewHooks* view_ = nullptr;
    GridMatchHooks* match_ = nullptr;
    bool listening_ = false;  // between awake and onDestroy
    const RemoteGameplayData* tuning_ = nullptr;
};

}  // namespace app
