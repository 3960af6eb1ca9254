/*
 * Plays one match from a seed to a result and formats that result as a line. Play draws the
 * kingdom and then the level from the default random session, so fixing the kingdom can change
 * which level is drawn. It then hands two computer players to the gameplay scene and steps the
 * world, with MatchWatch turning game events into flags that the loop reads between steps. The
 * bound turns write to a TurnLog, which can also stop the loop and from which the moves, recipes
 * and error are taken at the end.
 */
#include "sim/SimMatch.h"

#include <algorithm>
#include <cstdio>

#include "app/common/ConstantsEvent.h"
#include "app/data/LevelRecord.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/PlayerProfileAI.h"
#include "app/shell/Main.h"
#include "app/shell/SceneCatalog.h"
#include "app/states/GameStateGameplay.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/scene.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Timer.h"
#include "sim/SimSessionState.h"
#include "sim/SimTurns.h"

namespace sim {

namespace {

// A kingdom given in the options is returned unchecked, as Play tests the range. Otherwise the
// draw is among filled kingdoms only: with 0, 2 and 5 filled, it picks one of those three. With
// none filled it returns 0, which Play then reports as having no levels.
int chooseKingdom(const SimContent& content, const SimOptions& options) {
    if (options.kingdom >= 0) return options.kingdom;
    std::vector<int> playable;
    for (int k = 0; k < SimContent::kKingdoms; ++k)
        if (!content.kingdoms[static_cast<std::size_t>(k)].empty()) playable.push_back(k);
    if (playable.empty()) return 0;
    return pw::Random::randomObject(pw::Random::kDefaultSession, playable);
}

// What a match listens to while it runs: the turn intermission it closes
// and the end of the match.
struct MatchWatch {
    // Nothing but flags is set here, so closing the intermission and leaving the loop happen
    // outside the event's own dispatch.
    MatchWatch() {
        subscriptions.subscribe(app::ConstantsEvent::eventFlow,
                                [this](app::FLOW f, app::GameStateEnum) {
                                    if (f == app::FLOW::TURN_INTERMISSION_OPEN)
                                        intermissionOpen = true;
                                });
        subscriptions.subscribe(app::PlayerManager::OnGameOver, [this] { over = true; });
    }
    // A copy would own flags that the callbacks, bound to the first object, never set.
    MatchWatch(const MatchWatch&) = delete;
    MatchWatch& operator=(const MatchWatch&) = delete;

    bool intermissionOpen = false;
    bool over = false;
    eng::Subscriptions subscriptions;  // last: ends before the flags it sets
};

}  // namespace

SimResult SimSession::Play(const SimOptions& options, const std::vector<SimMove>* recorded) {
    State& s = *state_;
    SimResult result;
    // Goes through 32 bits first, so -1 seeds as 4294967295, the value PlayLevel uses too, and not
    // as a sign-extended 64-bit number.
    pw::Random::ResetSessions(static_cast<std::uint64_t>(static_cast<std::uint32_t>(options.seed)));
    // Timers from the session's previous match must not fire into this one.
    pw::Timer::ClearAll();

    result.kingdom = chooseKingdom(s.content, options);
    if (result.kingdom < 0 || result.kingdom >= SimContent::kKingdoms ||
        s.content.kingdoms[static_cast<std::size_t>(result.kingdom)].empty()) {
        result.ok = false;
        result.error = "no levels in kingdom " + std::to_string(result.kingdom);
        return result;
    }
    const int count =
        static_cast<int>(s.content.kingdoms[static_cast<std::size_t>(result.kingdom)].size());
    result.levelIndex = options.levelIndex >= 0
                            ? options.levelIndex
                            : pw::Random::randomInt(0, count - 1, pw::Random::kDefaultSession);
    // Levels count from 0 here, unlike campaign zones: with 4 levels, 3 is the last one accepted.
    if (result.levelIndex >= count) {
        result.ok = false;
        result.error = "kingdom " + std::to_string(result.kingdom) + " has no level " +
                       std::to_string(result.levelIndex);
        return result;
    }

    // An offline match against the computer, as the hub starts one, with
    // the computer on both sides.
    s.prepareProfile(result.kingdom);
    using Control = app::Player::PlayerControlType;
    app::MatchEntry entry;
    entry.local = std::make_shared<app::Player>("A", "sim-a", "", true, Control::AI);
    entry.other = std::make_shared<app::Player>("B", "sim-b", "", false, Control::AI);
    // Carries the match seed along with the chosen level, so the level is set up from the same
    // seed as the draws above.
    entry.level = app::LevelRecord(result.kingdom, result.levelIndex, options.seed);
    TurnLog log;
    // Null when no recording was given, which leaves the choices to the computer.
    log.recorded = recorded;
    // Listens from before the scene load, so no early event is missed.
    MatchWatch watch;

    {
        const app::MatchEntryHandOver handOver(s.world, entry);
        s.world.scenes().loadScene(std::string(app::SceneCatalog::kGameplayPvp));
    }
    // The board is built on the first frame from the level current then.
    app::Grid::LevelData* level = s.levels->LoadLevelData(*entry.level);
    app::MatchContext* match = app::MatchContext::Of(s.world);
    app::VisualGrid* view = match ? match->view.get() : nullptr;
    app::PlayerManager* manager = match ? match->players : nullptr;
    if (!level || !view || !manager) {
        result.ok = false;
        result.error = "the gameplay scene did not build";
        return result;
    }
    result.width = level->Width();
    result.height = level->Height();
    // Has to precede the first step, on which the board is built.
    view->Configure(s.content.settings);
    s.world.step(options.dt);
    app::Main::OnStartGame.raise();
    // After the start: the match's set-up binds the game's own computer turns.
    BindRunnerTurns(log, s.content.tiles, s.world);
    result.frames = 1;

    float intermissionLeft = 0;
    while (!watch.over) {
        // Tested before each step, so no further frame runs once a recorded move has failed or the
        // list is used up.
        if (!log.error.empty() || log.exhausted) break;
        if (result.frames >= options.frameLimit) {
            result.ok = false;
            result.error =
                "the match did not end in " + std::to_string(options.frameLimit) + " frames";
            break;
        }
        if (watch.intermissionOpen) {
            watch.intermissionOpen = false;
            // The limit is tested only when an intermission opens, so a turn is never cut short.
            // With 60, the match stops at the first one that finds a count of 61 or more. The
            // result stays ok and the likes can decide it.
            if (manager->TurnCount() > options.maxTurns) break;
            intermissionLeft = options.intermissionSeconds;
        }
        const double dt = options.dt;
        if (intermissionLeft > 0) {
            intermissionLeft -= static_cast<float>(dt);
            if (intermissionLeft <= 0) {
                const bool localTurn = manager->TurnOwner() == manager->LocalPlayer();
                // Both sides share this one skill setting, so it is switched just before each turn
                // opens: by default 1.0 for the local player, A, and 0.6 for B.
                app::PlayerProfileAI::setBaseSkill(options.skill[localTurn ? 0 : 1]);
                manager->OnTurnIntermissionClose();
            }
        }
        s.world.step(dt);
        ++result.frames;
    }
    // A recorded move that failed, or a list that ran out early, is the
    // runner's error; the board is read as it stands.
    if (!log.error.empty()) {
        result.ok = false;
        result.error = log.error;
    }
    result.played = std::move(log.played);
    // Counted from the result, because the log's list was moved out on the line above.
    result.moves = static_cast<int>(result.played.size());
    result.recipes = log.recipes;
    result.turns = manager->TurnCount();
    const app::PlayerPtr& a = manager->LocalPlayer();
    const app::PlayerPtr& b = manager->OtherPlayer();
    result.likes = {a ? a->Score().Total() : 0, b ? b->Score().Total() : 0};
    // A win recorded by the game goes before the likes. Without one, 610 against 540 gives A the
    // match, and equal likes leave the winner at -1.
    if (a && a->DidWin())
        result.winner = 0;
    else if (b && b->DidWin())
        result.winner = 1;
    else if (result.likes[0] != result.likes[1])
        result.winner = result.likes[0] > result.likes[1] ? 0 : 1;
    // Taken from the board as it stands when the loop ends, so two runs of one seed can be
    // compared by it. Without a board it stays 0.
    if (app::VirtualGrid* board = match->board.get()) result.hash = board->StateHash();
    UnbindRunnerTurns();
    return result;
}

// The hash is padded to 16 hex digits, so 0x1f prints as 000000000000001f and the lines compare as
// plain text.
std::string FormatResult(int number, std::int32_t seed, const SimResult& r) {
    char text[256];
    const char* winner = r.winner == 0 ? "A" : r.winner == 1 ? "B" : "none";
    std::snprintf(text, sizeof text,
                  "match %d seed %d level %d/%d %dx%d winner %s moves %d recipes %d likes %.0f "
                  "%.0f hash %016llx",
                  number, seed, r.kingdom, r.levelIndex, r.width, r.height, winner, r.moves,
                  r.recipes, static_cast<double>(r.likes[0]), static_cast<double>(r.likes[1]),
                  static_cast<unsigned long long>(r.hash));
    return text;
}

}  // namespace sim
