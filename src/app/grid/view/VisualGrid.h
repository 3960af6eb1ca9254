// The board view: lays out one GridCell per board cell inside the board
// rectangle, puts tile and block views on them, and plays the model's grid
// actions as routines on this object. The playback routines make the model
// writes (a popped tile leaves its cell, a special enters, a kind changes, a
// block goes or comes) before they report an action's finish; the model
// takes its next step from the grid action's finish. The same routines run
// in the window and headless, so both reach the same board in the same
// frame: timings come only from frame time and the board's data.
//
// The single-player and two-player variants choose the level and generate
// the board before the shared layout (SetBoard, then BuildLayout on the
// first frame); input, hints and the idle step's turn logic hang on the
// virtual hooks below.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/grid/GridViewHooks.h"
#include "app/grid/VirtualCell.h"
#include "app/grid/level/CellData.h"
#include "app/grid/level/LevelData.h"
#include "app/grid/view/BoardPrefabs.h"
#include "app/grid/view/BoardScene.h"
#include "app/grid/view/BoardSwipeEffect.h"
#include "app/grid/view/BoardTurnServices.h"
#include "app/grid/view/BoardViewServices.h"
#include "app/grid/view/BoardViewSettings.h"
#include "app/grid/view/GameOverBanner.h"
#include "app/match/MatchContext.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace app {

class VirtualGrid;
class PlayerManager;
class GridCell;
class Tile;
class CellBlock;
class GridCurves;
class BgLookup;

// A recipe's board animation asked for at a cell.
struct RecipeEffectAt {
    GridIndex index;
    int recipeId = -1;
    TileType from = TileType::TileBlank;
    TileType to = TileType::TileBlank;
};

class VisualGrid : public eng::Component, public GridViewHooks {
public:
    static constexpr float kNoOverride = std::numeric_limits<float>::infinity();
    static constexpr eng::Color kLocalLight = eng::Color::fromBytes(240, 203, 134);
    static constexpr std::string_view kCellSprite = "board/cell_light";
    static constexpr std::string_view kBackdropSprite = "board/board_backdrop";
    static constexpr float kBackdropMargin = 18;
    static constexpr eng::Color kLocalDark = eng::Color::fromBytes(206, 172, 108);
    static constexpr eng::Color kRemoteLight = eng::Color::fromBytes(204, 217, 229);
    static constexpr eng::Color kRemoteDark = eng::Color::fromBytes(159, 186, 208);

    ~VisualGrid() override;
    static VisualGrid* Instance() { return instance_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- set-up, before the first frame ---
    // Settings and prefabs; without a call the defaults of the code stand.
    void Configure(std::shared_ptr<const BoardViewSettings> settings, BoardPrefabs prefabs);
    void Configure(std::shared_ptr<const BoardViewSettings> settings);
    // The level, the model (already generated) and the generated cells.
    void SetBoard(Grid::LevelDataPtr level, VirtualGrid* model, Grid::CellLayout cells);
    void SetServices(BoardViewServices* services) { services_ = services; }
    // The turn cycle and battle stage the input rules and idle step ask.
    void SetTurnServices(BoardTurnServices* services) { turnServices_ = services; }
    void SetGridRectTransform(eng::RectTransform* rect) { gridRect_ = rect; }
    void SetMatchCanvas(eng::Transform* canvas) { uiMatchCanvas_ = canvas; }
    // The gameplay scene around the board (its shake and stinger); none for
    // a board alone. Kept weak: the scene may go first.
    template <class Scene>
    void SetScene(Scene* scene) {
        scene_.set(scene);
    }
    BoardScene* Scene() const { return scene_.get(); }
    eng::Transform* MatchCanvas() const { return uiMatchCanvas_; }
    void SetRemotePlayScreen(eng::Image* image) { remotePlayScreen_ = image; }
    eng::Image* remotePlayScreen() const { return remotePlayScreen_; }

    // --- layout ---
    // The shared first-frame step: fits the cells and builds them.
    void BuildLayout();
    GridCell* GetCellAt(int x, int y) const;
    GridCell* GetCellAt(GridIndex index) const { return GetCellAt(index.x, index.y); }
    eng::RectTransform* GridRectTransform() const;
    eng::Vec2 cellSize() const { return cellSize_; }
    eng::Vec2 cellSpacing() const { return cellSpacing_; }
    float percentageOfDefaultSize() const { return percentageOfDefaultSize_; }
    eng::Vec2 comboTextPosition() const { return comboTextPosition_; }
    const GridCurves& Curves() const { return *gridCurves_; }
    const BgLookup& Backgrounds() const { return *bgLookup_; }
    const BoardViewSettings& settings() const { return *settings_; }
    VirtualGrid* virtualGrid() const { return virtualGrid_; }
    const Grid::LevelDataPtr& levelData() const { return levelData_; }
    const std::vector<eng::Image*>& localCellBGs() const { return localCellBGs_; }
    const std::vector<eng::Image*>& remoteCellBGs() const { return remoteCellBGs_; }
    const std::vector<eng::Image*>& localCellBGBorders() const { return localCellBGBorders_; }
    const std::vector<eng::Image*>& remoteCellBGBorders() const { return remoteCellBGBorders_; }
    bool DebugAreGridsInSync() const;

    // --- what the model asks of its view ---
    eng::Vec2 CellWorldPosition(GridIndex index) const override;
    eng::Vec2 CellAnchoredPosition(GridIndex index) const override;
    eng::Vec2 LocalToWorld(eng::Vec2 local) const override;
    float RowPitch() const override { return cellSize_.y + cellSpacing_.y; }
    void PrepareAction(CellComponentAction& action) override;
    bool HasRecipeActions() const override { return !recipeActionQueue_.empty(); }
    void ClearRecipeActionQueue() override { recipeActionQueue_.clear(); }
    void SetInputLocked(bool locked) override { inputLockedExternal_ = locked; }
    bool InputLocked() const { return inputLockedExternal_; }
    // Busy board: nothing. Otherwise the win when the turn owner has won,
    // then, always after serving the front customer, exactly one of: one
    // waiting recipe, the next move timer (not after a win), the end of turn.
    void CheckIdleActions() override;
    void EnqueueRecipe(std::function<void()> action);
    void NudgeTile(GridIndex index, pw::INPUT_TYPE direction) override;
    void UnselectAnimOnTile(GridIndex index) override;
    void SwapTileSprite(GridIndex a, GridIndex b) override;
    void SpawnFloatingText(eng::Vec2 position, const std::string& text, bool combo,
                           eng::Color color) override;

    // --- hints ---
    // A swap that makes a match, shown on its two tiles; false when there is
    // none or either cell cannot show it.
    bool ShowHint();
    void StopHinting();
    bool HintingTilesContainIndices(GridIndex a, GridIndex b) const;
    bool AreTilesHinting() const { return areTilesHinting_; }
    void StopHintingIfInvolves(GridIndex a, GridIndex b) override;
    // The turn cycle's hint calls and its end of match reach this view from
    // its first frame on.
    void BindHintsToTurnCycle();

    // --- end of match ---
    // The scene's overlay and banner; without them the view makes its own
    // overlay and asks the match's stage for a banner at the first
    // ShowGameOver.
    void SetGameOverOverlay(eng::Image* image);
    template <class Banner>
    void SetGameOverText(Banner* banner) {
        gameOverText_.set(banner);
        gameOverTextObject_ = banner ? &banner->gameObject() : nullptr;
    }
    eng::Image* gameOverOverlay() const { return gameOverOverlay_.get(); }
    GameOverBanner* gameOverText() const { return gameOverText_.get(); }
    // The overlay and the result banner; the local player's win leaves the
    // board undimmed. Reached from the turn cycle's end of match.
    void ShowGameOver();

    // Presses and swipes from the input hub, subscribed while the view
    // lives. The board's input rules (tap, swipe to swap) override this.
    virtual void OnEventInput(pw::INPUT_TYPE type, bool pressed);
    GridIndex mouseDownCell() const { return mouseDownCell_; }

    // --- component-action factories (recipe effects, end-of-match hearts) ---
    using ActionPtr = std::shared_ptr<CellComponentAction>;
    ActionPtr CreateSwapTileAction(GridIndex fromIndex, const VirtualTilePtr& toTile);
    ActionPtr CreateMatchTileAction(const VirtualTilePtr& tile, bool isRecipeAction,
                                    bool spawnTileMove, float delay, int recipeId);
    ActionPtr CreateTweenToSpecialTileAction(const VirtualTilePtr& tile,
                                             const VirtualTilePtr& targetTile, bool isRecipeAction);
    ActionPtr CreateConvertSpecialTileAction(const VirtualTilePtr& tile,
                                             const VirtualTilePtr& specialTile, bool isRecipeAction,
                                             int recipeId, float delay, float delay2);
    ActionPtr CreateBlockAction(const VirtualBlockPtr& block, float delay, int recipeId);
    ActionPtr CreateDropTileAction(GridIndex fromIndex, const VirtualTilePtr& tile, float dropTime);
    ActionPtr CreateSpawnTileAction(const VirtualTilePtr& tile, int orderToDrop, float dropTime);
    ActionPtr CreateRecipeEffectAction(const VirtualTilePtr& tile, int recipeId, float delay,
                                       TileType tileType, TileType toTileType);
    ActionPtr CreateConvertTileAction(const VirtualTilePtr& tile, TileType type, int recipeId,
                                      float delay);
    ActionPtr CreateSpawnBlockAction(const VirtualTilePtr& tile, float delay);

    // --- particles ---
    eng::Routine CreateBurstParticles(TileType type, SpecialTileType sType, eng::GameObject* origin,
                                      SpecialTileType overrideBurstType, float delayTime,
                                      float overrideXPos, float overrideYPos, bool overrideBasic);
    eng::Routine UntintRemotePlayScreenRecipeEffect(std::function<void()> action);
    // The lower screen dimmed behind a recipe animation; turned off with an
    // action it fades out first, then runs the action.
    void SetTintBottomScreenForRecipe(bool enabled, std::function<void()> action = {});
    // The "burst_effect" of a popping tile: particles, recipe trail, food.
    void OnTileBurstEffect(Tile& tile);

    // Recipe board particles at a tile's cell: raises RecipeEffectRequested,
    // where the recipe board animations play them.
    virtual void CreateRecipeEffect(const VirtualTile& tile, int recipeId, TileType from,
                                    TileType to);
    eng::Event<const RecipeEffectAt&> RecipeEffectRequested;
    // The board-wide line effect at a tile's cell, by the special kind
    // (a burst slams at the board's centre; none or a cross at the origin).
    void CreateRecipeBoardFX(const VirtualTile& tile, SpecialTileType type,
                             BoardSwipeEffect* effect);
    void UpdateSinglePlayerTileObjective(TileType type, int value);

protected:
    void setMouseDownCell(GridIndex cell) { mouseDownCell_ = cell; }
    virtual void AddEventListeners();
    virtual void RemoveEventListeners();
    BoardTurnServices& turnServices() { return turnServices_ ? *turnServices_ : defaultTurns_; }
    // The idle step's variant hooks: before the win is triggered, whether
    // the like meter fills there, and before an out-of-moves turn ends.
    virtual void BeforeTriggerWin() {}
    virtual bool FillsLikeMeterOnWin() const { return true; }
    virtual void BeforeOutOfMovesEndTurn(bool won) { (void)won; }

private:
    void buildCell(int x, int y, float bottomMargin);
    void buildBackdrop(int width, int height, float bottomMargin);
    void buildBackgrounds(GridCell& cell, int x, int y, const Grid::CellData& data);
    eng::Image* makeImage(GridCell& cell, const char* name, const std::string& sprite);
    Tile* makeTile(GridCell& cell);
    CellBlock* makeBlock(GridCell& cell);
    eng::GameObject* makeParticles(const BoardPrefabs::Maker& maker, eng::Transform& parent,
                                   float lifetime);
    BoardViewServices& services();
    void unbindHints();
    void makeGameOverParts();

    // Start handlers (the credits, then the routine).
    void attachSwap(CellComponentAction& action, GridIndex fromIndex);
    void attachMatch(CellComponentAction& action, bool isRecipe, float delay, int recipeId);
    void attachTweenToSpecial(CellComponentAction& action, VirtualTilePtr target, bool isRecipe);
    void attachConvertSpecial(CellComponentAction& action, VirtualTilePtr special, bool isRecipe,
                              int recipeId, float delay, float delay2);
    void attachBlock(CellComponentAction& action, float delay, int recipeId);
    void attachDrop(CellComponentAction& action, GridIndex fromIndex, float dropTime);
    void attachSpawn(CellComponentAction& action, int order, float dropTime);
    void attachRecipeEffect(CellComponentAction& action, int recipeId, float delay, TileType from,
                            TileType to);
    void attachConvertTile(CellComponentAction& action, TileType type, int recipeId, float delay);
    void attachSpawnBlock(CellComponentAction& action, float delay);

    // The routines; each reports the action's finish exactly once.
    eng::Routine SwapTileTween(GridIndex fromIndex, GridIndex toIndex, ActionPtr action);
    eng::Routine MatchTileTween(VirtualTilePtr tile, ActionPtr action, bool isRecipe, float delay,
                                int recipeId);
    eng::Routine TweenToSpecialTileTween(ActionPtr action, VirtualTilePtr tile,
                                         VirtualTilePtr target);
    eng::Routine ConvertToSpecialTileTween(ActionPtr action, VirtualTilePtr tile,
                                           VirtualTilePtr special, int recipeId, float delay,
                                           float delay2);
    eng::Routine BlockTileActionTween(ActionPtr action, VirtualBlockPtr block, float delay,
                                      int recipeId);
    eng::Routine RecipeEffectTween(ActionPtr action, VirtualTilePtr tile, int recipeId, float delay,
                                   TileType from, TileType to);
    eng::Routine ConvertToTileTween(ActionPtr action, VirtualTilePtr tile, TileType type,
                                    int recipeId, float delay);
    eng::Routine SpawnBlockAction(ActionPtr action, VirtualTilePtr tile, float delay);
    eng::Routine DropTileTween(GridIndex fromIndex, VirtualTilePtr tile, float dropTime,
                               ActionPtr action, bool shouldAlphaIn, int dropOrder,
                               float speedMult);

    static inline VisualGrid* instance_ = nullptr;

    std::shared_ptr<const BoardViewSettings> settings_;
    BoardPrefabs prefabs_;
    GridCurves* gridCurves_ = nullptr;
    BgLookup* bgLookup_ = nullptr;
    BoardViewServices defaultServices_;
    BoardViewServices* services_ = nullptr;
    BoardTurnServices defaultTurns_;
    BoardTurnServices* turnServices_ = nullptr;

    Grid::LevelDataPtr levelData_;
    VirtualGrid* virtualGrid_ = nullptr;
    Grid::CellLayout cellDatasGenerated_;
    std::vector<std::vector<eng::Ref<GridCell>>> gridCells_;

    eng::Vec2 defaultCellSize_{120, 120};
    eng::Vec2 cellSize_;
    eng::Vec2 cellSpacing_{4, 4};
    float percentageOfDefaultSize_ = 1;
    eng::Vec2 comboTextPosition_;

    eng::RectTransform* gridRect_ = nullptr;
    eng::Transform* uiMatchCanvas_ = nullptr;
    eng::Image* remotePlayScreen_ = nullptr;
    eng::Ref<eng::Image> gameOverOverlay_;
    MatchContext::Slot<GameOverBanner> gameOverText_;
    eng::Ref<eng::GameObject> gameOverTextObject_;
    MatchContext::Slot<BoardScene> scene_;

    GridIndex mouseDownCell_{-1, -1};
    eng::Subscription input_;  // while the listeners are on
    std::deque<std::function<void()>> recipeActionQueue_;
    bool inputLockedExternal_ = false;
    std::array<eng::Ref<Tile>, 2> hintingTiles_{};
    bool areTilesHinting_ = false;
    PlayerManager* hintsBoundTo_ = nullptr;

    std::vector<eng::Image*> localCellBGs_, remoteCellBGs_;
    std::vector<eng::Image*> localCellBGBorders_, remoteCellBGBorders_;
};

}  // namespace app
