/*
 * Starts a match against the computer without going through matchmaking, and logs its turns,
 * recipes and result with frame numbers. `Start` makes its checks, fills the statics that gameplay
 * reads and dispatches the flow into the match; the console command calls it directly, while a
 * request for the hub reaches it through the hub-loaded event and a short timer. `attach` comes
 * first, since it stores the world the other methods need and registers the object that `Start`
 * looks up for its logging. Each log hangs on a subscription held in a member, tested before
 * subscribing so that repeated calls do not log twice.
 */
#include "app/shell/ComputerMatch.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/battle/TurnTimer.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/save/InventoryData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/GridCell.h"
#include "app/grid/view/VisualGrid.h"
#include "app/grid/view/VisualGridTutorial.h"
#include "app/match/AIMoveChoice.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/recipes/Recipe.h"
#include "app/recipes/RecipeButton.h"
#include "app/shell/FlowSteps.h"
#include "app/shell/Main.h"
#include "app/states/GameStateGameplay.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "pw/debug/CLI.h"
#include "pw/scheduling/Timer.h"

namespace app {

namespace {

constexpr int kDefaultTruck = 0;

// The frame count comes from the running match's own world; with no match there is no root to ask
// and the text is "-".
std::string frameNow(const eng::World& world) {
    const GameStateGameplay* root = MatchContext::RootIn(world);
    return root ? std::to_string(root->world().time().frameCount) : std::string("-");
}

// Returns false so that a check can log, report and leave in one statement. `why` may be null, and
// the text is logged before it is moved away.
bool fail(std::string* why, std::string text) {
    eng::Log::info("[ComputerMatch] " + text);
    if (why) *why = std::move(text);
    return false;
}

}  // namespace

// All refusals come before the first write, so a false result leaves the save and the statics as
// they were. Without an attached service the match still starts, only without these logs.
bool ComputerMatch::Start(eng::World& world, int kingdom, std::string* why) {
    Save::PlayerData* player = Database::PlayerData();
    if (!player) return fail(why, "The game has not finished loading; no match started");
    if (MatchContext::RootIn(world)) return fail(why, "A match is running; no match started");
    // Until remote settings exist, one kingdom counts as enabled and only kingdom 0 passes. With
    // three enabled, 0 to 2 pass and 3 is refused with "(0..2)".
    const int enabled =
        Database::RemoteSettingsData() ? Database::RemoteSettingsData()->NumWorldsEnabled() : 1;
    if (kingdom < 0 || kingdom >= enabled)
        return fail(why, "Kingdom " + std::to_string(kingdom) + " is not playable (0.." +
                             std::to_string(enabled - 1) + ")");
    player->setKingdomID(kingdom);
    // Before the first-run truck choice the kingdom has no truck: the match
    // takes the first default one, as the choice would have.
    if (InventoryData* inventory = Database::InventoryData()) {
        KingdomSaveData& record = inventory->GetKingdomData(kingdom);
        // A negative id means that no truck is assigned; a truck already chosen is kept.
        if (record.AssignedTruckID() < 0) {
            record.setAssignedTruckID(kDefaultTruck);
            eng::Log::info("[ComputerMatch] Kingdom " + std::to_string(kingdom) +
                           " had no truck; the match takes truck " + std::to_string(kDefaultTruck));
        }
    }
    // These are statics that outlive a match, so values left by an earlier one would carry over
    // into this one.
    Main::isSinglePlayerFlow = false;
    Main::FullStateData.reset();
    Main::ReconnectUsingAI = false;
    // Offline: no turn-ready or move-start messages wait for another phone.
    NetworkHub* hub = world.service<NetworkHub>();
    if (hub) hub->IsEnabled = false;
    // The players are handed over through the matchmaking screen's statics, so both must be there
    // before the flow into gameplay is dispatched.
    ScreenPvpMatchmaking::LocalPlayer = PlayerManager::CreateLocalPlayer(hub);
    ScreenPvpMatchmaking::OtherPlayer = PlayerManager::CreateOtherPlayer(hub);
    // The hub's screens (and a first run's truck choice) leave with the hub,
    // as the matchmaking screen's hand-over does.
    flows::closeAll();
    eng::Log::info("[ComputerMatch] Match against the computer in kingdom " +
                   std::to_string(kingdom));
    // The recipe and game-over subscriptions stay for later matches, while the flow one drops
    // itself at the end of a match and is renewed here.
    if (ComputerMatch* self = world.service<ComputerMatch>()) {
        self->watchForTheEnd();
        if (!self->recipe_)
            self->recipe_ = Recipe::OnFired.subscribe([self](int slot) {
                eng::Log::info("[ComputerMatch] Recipe " + std::to_string(slot) +
                               " fired at frame " + frameNow(*self->world_));
            });
        if (!self->gameOver_)
            self->gameOver_ = PlayerManager::OnGameOver.subscribe([self] {
                eng::Log::info("[ComputerMatch] Game over at frame " + frameNow(*self->world_));
            });
    }
    // Last, so that the kingdom, truck, flags and players are in place whether the flow is handled
    // at once or later.
    ConstantsEvent::dispatchFlow(FLOW::MATCHMAKING_TO_GAMEPLAY);
    return true;
}

// A developer reading the log sees the turns and how the match ended.
void ComputerMatch::watchForTheEnd() {
    // Still set if the previous match never reached END_GAME_OPEN; that subscription then serves
    // the new match.
    if (flow_) return;
    flow_ = ConstantsEvent::eventFlow.subscribe([this](FLOW flow, GameStateEnum) {
        const eng::World& world = *world_;
        if (flow == FLOW::TURN_INTERMISSION_OPEN) {
            // With no manager the line reads turn 0 and "the computer's".
            const PlayerManager* manager = MatchContext::PlayersIn(world);
            eng::Log::info("[ComputerMatch] Turn " +
                           std::to_string(manager ? manager->TurnCount() : 0) + " (" +
                           (manager && manager->IsTurnOwnerLocal() ? "yours" : "the computer's") +
                           ") at frame " + frameNow(world));
            return;
        }
        if (flow != FLOW::END_GAME_OPEN) return;
        const PlayerManager* manager = MatchContext::PlayersIn(world);
        // A missing manager or player counts as not won, and "did not win" covers a draw as well
        // as a loss.
        const bool won = manager && manager->LocalPlayer() && manager->LocalPlayer()->DidWin();
        auto likes = [](const PlayerPtr& player) {
            return player ? std::to_string(static_cast<int>(player->Score().Total())) : "-";
        };
        eng::Log::info(std::string("[ComputerMatch] END_GAME_OPEN: the local player ") +
                       (won ? "won" : "did not win") + ", likes " +
                       likes(manager ? manager->LocalPlayer() : nullptr) + " to " +
                       likes(manager ? manager->OtherPlayer() : nullptr) +
                       (manager && manager->IsForcedEnd() ? " (forced end)" : "") + " at frame " +
                       frameNow(world));
        // Done as the handler's last step, because it gives up the very subscription that is
        // running.
        flow_.reset();
    });
}

// The world is kept as a plain pointer and this object is registered by address, so both must
// outlive the subscriptions and the command.
void ComputerMatch::attach(eng::World& world) {
    world_ = &world;
    world.setService(this);
}

// A later request replaces the kingdom but keeps the one subscription: 2 and then 1 gives a single
// start in kingdom 1. A negative number withdraws the request, as `onHubLoaded` then finds nothing
// pending.
void ComputerMatch::RequestAtHub(int kingdom) {
    pending_ = kingdom;
    if (kingdom < 0 || hub_) return;
    hub_ = Main::OnMainHubLoaded.subscribe([this](GameStateEnum) { onHubLoaded(); });
}

void ComputerMatch::onHubLoaded() {
    // One request serves one hub load; returning to the hub after the match starts nothing.
    hub_.reset();
    if (pending_ < 0 || !world_) return;
    const int kingdom = pending_;
    // The kingdom travels on in the timer's capture, so a request made during the wait is not
    // overwritten. A refusal by `Start` is then only logged.
    pending_ = -1;
    // Not inside the hub's own load step: the scene change waits a moment.
    pw::Timer::start([world = world_, kingdom] { Start(*world, kingdom); }, kHubSettleSeconds,
                     "computer-match-start");
}

void ComputerMatch::LogMoves() {
    if (move_ || !world_) return;
    move_ = TurnTimer::OnMoveBegun.subscribe([this] {
        const eng::World& world = *world_;
        const PlayerManager* manager = MatchContext::PlayersIn(world);
        const Player* owner = manager ? manager->TurnOwner().get() : nullptr;
        VirtualGrid* board = MatchContext::BoardIn(world);
        VisualGrid* view = MatchContext::ViewIn(world);
        LevelManager* levels = world.service<LevelManager>();
        const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
        // Only moves that a person has to make are logged: the turn must be the local player's and
        // under manual control.
        if (!owner || !owner->IsLocal() ||
            owner->ControlType() != Player::PlayerControlType::Manual || !board || !view || !level)
            return;
        // A swipe lesson of the tutorial board takes only its own swipe.
        std::optional<std::pair<GridIndex, GridIndex>> lesson;
        if (dynamic_cast<const VisualGridTutorial*>(view))
            if (const Save::PlayerData* save = Database::PlayerData()) {
                // GAMEPLAY_BASICS gives the swipe from cell {2, 1} to {1, 1}, the two kingdom
                // steps {3, 3} to {3, 2}. Any other step leaves `lesson` empty, and the ranking
                // decides.
                if (save->TutorialStep() == TUTORIAL_STEP::GAMEPLAY_BASICS)
                    lesson = {{2, 1}, {1, 1}};
                else if (save->TutorialStep() == TUTORIAL_STEP::KINGDOM_2_TUTORIAL ||
                         save->TutorialStep() == TUTORIAL_STEP::KINGDOM_4_TUTORIAL)
                    lesson = {{3, 3}, {3, 2}};
            }
        std::vector<AIMoveChoice::Ranked> ranked;
        // Ranking is skipped for a lesson, whose board would not take the ranked move. Otherwise
        // the front entry is the one shown.
        if (!lesson) ranked = AIMoveChoice(*board, *level, levels->Tiles()).RankMoves();
        // With no move to show, ready recipes are not listed either.
        if (!lesson && ranked.empty()) return;
        const GridCell* from = view->GetCellAt(lesson ? lesson->first : ranked.front().move[0]);
        const GridCell* to = view->GetCellAt(lesson ? lesson->second : ranked.front().move[1]);
        if (!from || !to) return;
        const eng::Vec3 a = from->transform().position();
        const eng::Vec3 b = to->transform().position();
        // Rounds to the nearest whole number, halves away from zero: 412.5 becomes "413".
        auto text = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        const std::string frame = std::to_string(board->world().time().frameCount);
        eng::Log::info("[ComputerMatch] Move at frame " + frame + ": swipe " + text(a.x) + " " +
                       text(a.y) + " to " + text(b.x) + " " + text(b.y));
        // A recipe that can fire now is named with where to tap it.
        for (const auto& recipe : owner->Recipes()) {
            // A recipe slot may be empty or have no button yet; neither gives a place to tap.
            const RecipeButton* button = recipe ? recipe->RecipeButton() : nullptr;
            if (!button || !recipe->IsActive()) continue;
            const eng::Vec3 at = button->transform().position();
            eng::Log::info("[ComputerMatch] Recipe ready at frame " + frame + ": tap " +
                           text(at.x) + " " + text(at.y));
        }
    });
}

void ComputerMatch::RegisterCommand() {
    using pw::Parlowen::CLI;
    // The handler uses `world_` without a further test, so nothing is registered before `attach`.
    if (!world_) return;
    CLI::RegisterCommand(kCommand, [this](const std::vector<std::string>& args) {
        int kingdom = -1;
        const std::string text = args.empty() ? std::string() : args.front();
        // The number must fill the whole first argument: "2" passes, while "2x" leaves a rest and
        // prints the usage. "-1" parses and is refused by the range check in `Start`. Further
        // arguments are ignored.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kingdom);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            CLI::Print("Usage: match <kingdom number>");
            return;
        }
        std::string why;
        // The condition runs first, so `why` is already filled in when a refusal prints it.
        CLI::Print(Start(*world_, kingdom, &why) ? "Starting a match in kingdom " + text : why);
    });
}

}  // namespace app
