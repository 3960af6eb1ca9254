#include "app/shell/Autoplay.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/battle/LikeMeter.h"
#include "app/battle/TurnTimer.h"
#include "app/common/ConstantsEvent.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/TileTable.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/AIOpponent.h"
#include "app/match/AITurn.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/states/GameStateGameplay.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "pw/scheduling/UnscaledUpdate.h"

namespace app {

namespace {

pw::INPUT_TYPE directionOf(GridIndex from, GridIndex to) {
    if (to.x < from.x) return pw::INPUT_TYPE::SWIPE_LEFT;
    if (to.x > from.x) return pw::INPUT_TYPE::SWIPE_RIGHT;
    if (to.y > from.y) return pw::INPUT_TYPE::SWIPE_UP;
    return pw::INPUT_TYPE::SWIPE_DOWN;
}

}  // namespace

Autoplay::Autoplay(eng::World& world, float skill, bool bySwipes)
    : world_(world), bySwipes_(bySwipes) {
    if (skill < 0) skill = 0;
    if (skill > 1) skill = 1;
    skill_ = skill;
    eng::Log::info("[Autoplay] The local player moves by itself at skill " + std::to_string(skill));
    move_ = TurnTimer::OnMoveBegun.subscribe([this] { onMoveBegun(); });
    flow_ = ConstantsEvent::eventFlow.subscribe([this](FLOW flow, GameStateEnum) {
        // Bought moves start no move timer: the player plays on by itself.
        if (flow == FLOW::OUT_OF_MOVES_CLOSE) onMoveBegun();
        if (flow != FLOW::END_GAME_OPEN) return;
        const PlayerManager* manager = MatchContext::PlayersIn(world_);
        const PlayerPtr local = manager ? manager->LocalPlayer() : nullptr;
        const PlayerPtr other = manager ? manager->OtherPlayer() : nullptr;
        auto likes = [](const PlayerPtr& p) {
            return p ? std::to_string(static_cast<int>(p->Score().Total())) : std::string("-");
        };
        eng::Log::info(std::string("[Autoplay] Match over: the local player ") +
                       (local && local->DidWin() ? "won" : "did not win") + ", likes " +
                       likes(local) + " to " + likes(other) + ", " + std::to_string(settled_) +
                       " settled moves");
    });
    update_ = pw::unscaledUpdateEvent().subscribe([this](float) {
        watchBoard();
        pumpSwipe();
    });
}

Autoplay::~Autoplay() = default;

// A new board (a new match) is numbered afresh.
void Autoplay::watchBoard() {
    VirtualGrid* board = MatchContext::BoardIn(world_);
    if (board == board_) return;
    // The old board has usually gone with its scene (and its event with it);
    // its handler only answers while it is the board, and ends with the next.
    board_ = board;
    settled_ = 0;
    if (!board) return;
    boardSettled_ = board->OnSettled.subscribe([this, board](std::uint64_t hash) {
        if (MatchContext::BoardIn(world_) != board) return;
        // The winner's heart finale settles its board alone; only the moves
        // both phones play are numbered.
        if (const LikeMeter* meter = MatchContext::LikesIn(world_);
            meter && meter->IsDestroyingHearts())
            return;
        char text[40];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        const std::string frame =
            board_ ? std::to_string(board_->world().time().frameCount) : std::string("-");
        eng::Log::info("[Autoplay] Settled " + std::to_string(++settled_) + " hash " + text +
                       " at frame " + frame);
    });
}

// One step of the swipe per frame: down, halfway, there, held, held, up;
// then a frame for the board to take it.
void Autoplay::pumpSwipe() {
    if (swipeStep_ < 0) return;
    VirtualGrid* board = MatchContext::BoardIn(world_);
    if (!board) {
        swipeStep_ = -1;
        return;
    }
    eng::Input& input = board->world().input();
    const eng::Vec2 from{fromX_, fromY_};
    const eng::Vec2 to{toX_, toY_};
    switch (swipeStep_) {
        case 0:
            input.pointerMove(from);
            input.pointerButton(eng::MouseButton::Left, true, from);
            break;
        case 1:
            input.pointerMove({(fromX_ + toX_) / 2, (fromY_ + toY_) / 2});
            break;
        case 2:
            input.pointerMove(to);
            break;
        case 5:
            input.pointerButton(eng::MouseButton::Left, false, to);
            break;
        default:
            break;
    }
    swipeStep_ = swipeStep_ >= 7 ? -1 : swipeStep_ + 1;
}

void Autoplay::onMoveBegun() {
    GameStateGameplay* root = MatchContext::RootIn(world_);
    PlayerManager* manager = root ? root->PlayerManager() : nullptr;
    VirtualGrid* board = root ? root->Board() : nullptr;
    if (!manager || !board || manager->IsMatchEnd()) return;
    const PlayerPtr owner = manager->TurnOwner();
    if (!owner || !owner->IsLocal() || owner->ControlType() != Player::PlayerControlType::Manual)
        return;
    // One routine runs the whole turn; moves bought when a campaign level's
    // ran out are a turn of their own.
    if (startedTurn_ == manager->TurnCount() && startedFor_ == manager &&
        startedExtended_ == owner->TurnHasBeenReset())
        return;
    startedTurn_ = manager->TurnCount();
    startedFor_ = manager;
    startedExtended_ = owner->TurnHasBeenReset();
    Player& player = *owner;
    AITurnHooks hooks = AIOpponent::HooksFor(player, *manager, *board, root->BoardLevel());
    if (bySwipes_) {
        // No new choice while a swipe is still on its way to the board.
        hooks.boardReady = [this, ready = hooks.boardReady] { return swipeStep_ < 0 && ready(); };
    }
    // The player's own recipes fire by taps: online the other phone hears.
    hooks.useRecipeIfPossible = [this, &player] {
        const bool fired = AIOpponent::UseRecipeIfPossible(player, {}, true);
        if (fired)
            eng::Log::info("[Autoplay] A recipe fired at frame " +
                           std::to_string(world_.time().frameCount));
        return fired;
    };
    hooks.executeSwap = [this, board, level = root->BoardLevel()](float) {
        if (!level) return false;
        const LevelManager* levels = world_.service<LevelManager>();
        const Grid::TileTable fallback = Grid::TileTable::Default();
        AIMoveChoice choice(*board, *level, levels ? levels->Tiles() : fallback);
        const std::optional<AIMoveChoice::Move> move = choice.ChooseSwap(skill_);
        if (!move) return false;
        if (bySwipes_) {
            const VisualGrid* view = MatchContext::ViewIn(world_);
            const GridCell* from = view ? view->GetCellAt((*move)[0]) : nullptr;
            const GridCell* to = view ? view->GetCellAt((*move)[1]) : nullptr;
            if (from && to) {
                const eng::Vec3 a = from->transform().position();
                const eng::Vec3 b = to->transform().position();
                fromX_ = a.x, fromY_ = a.y, toX_ = b.x, toY_ = b.y;
                swipeStep_ = 0;
                return true;
            }
        }
        board->TrySwapTiles(directionOf((*move)[0], (*move)[1]), (*move)[0]);
        return true;
    };
    root->startRoutine(AITurn::Run(std::move(hooks)));
}

}  // namespace app
