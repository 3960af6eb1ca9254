// A campaign level in the runner's session: the scene the level confirm's
// intro loads, with the computer in the local seat.
#include "sim/SimLevel.h"

#include <cstdio>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/view/VisualGrid.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/match/PlayerProfileAI.h"
#include "app/shell/SceneCatalog.h"
#include "app/singleplayer/ScreenEndGame1P.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "pw/random/Random.h"
#include "pw/scheduling/Timer.h"
#include "sim/ObjectiveName.h"
#include "sim/SimMatch.h"
#include "sim/SimSessionState.h"
#include "sim/SimTurns.h"

namespace sim {

namespace {

// What a level listens to while it runs: the intermission it closes, the
// out-of-moves prompt it declines and the end.
struct LevelWatch {
    // The callbacks only raise flags. PlayLevel acts on them between world steps, so the
    // intermission is not closed from inside the event that opened it.
    LevelWatch() {
        subscriptions.subscribe(app::ConstantsEvent::eventFlow,
                                [this](app::FLOW f, app::GameStateEnum) {
                                    if (f == app::FLOW::TURN_INTERMISSION_OPEN)
                                        intermissionOpen = true;
                                    if (f == app::FLOW::OUT_OF_MOVES_OPEN) outOfMoves = true;
                                });
        subscriptions.subscribe(app::PlayerManager::OnGameOver, [this] { over = true; });
    }
    // The callbacks hold this object's address, so a copy's flags would never be raised by them.
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;

    bool intermissionOpen = false;
    bool outOfMoves = false;
    bool over = false;
    eng::Subscriptions subscriptions;  // last: ends before the flags it sets
};

// The campaign flow's switches for the level's life, put back after it:
// the two-player matches of the same session never see them.
struct CampaignFlowScope {
    CampaignFlowScope() { app::AppState::isSinglePlayerFlow = true; }
    // Runs on each return after the scope is made, the failed loads included. The zone goes back
    // to 1, not to the value it had before the level.
    ~CampaignFlowScope() {
        app::AppState::isSinglePlayerFlow = false;
        app::ConstantsApp::singlePlayerZoneId = 1;
    }
    CampaignFlowScope(const CampaignFlowScope&) = delete;
    CampaignFlowScope& operator=(const CampaignFlowScope&) = delete;
};

}  // namespace

// The fixed part is cut at 255 characters. The open objectives are appended to the string
// afterwards, so their length has no such bound.
std::string FormatLevel(const LevelResult& r) {
    char text[256];
    std::snprintf(text, sizeof text, "level %d/%d seed %d %s stars %d moves %d/%d likes %.0f",
                  r.city, r.zone, r.seed, r.won ? "won" : "lost", r.stars, r.movesLeft, r.moveLimit,
                  static_cast<double>(r.likes));
    std::string line = text;
    if (!r.open.empty()) line += " open " + r.open;
    return line;
}

// Checks the city and zone before touching any shared state, then seeds, prepares the profile,
// loads the scene and steps it until the end event or the frame limit. A failure comes back as ok
// false with an error, and the city, zone and seed are filled in either way.
LevelResult SimSession::PlayLevel(const LevelOptions& options) {
    State& s = *state_;
    LevelResult result;
    result.city = options.city;
    result.zone = options.zone;
    result.seed = options.seed;
    if (options.city < 0 || options.city >= SimContent::kCities) {
        result.ok = false;
        result.error = "no city " + std::to_string(options.city);
        return result;
    }
    const int count =
        static_cast<int>(s.content.cities[static_cast<std::size_t>(options.city)].size());
    // Zones count from 1: a city with 12 levels takes 1 to 12 and turns down 0 and 13. A city
    // whose list is empty turns down every zone.
    if (options.zone < 1 || options.zone > count) {
        result.ok = false;
        result.error = "city " + std::to_string(options.city) + " has no level " +
                       std::to_string(options.zone);
        return result;
    }

    // A negative seed wraps instead of failing: -1 becomes 4294967295. Both generators below start
    // from this same value.
    const auto seed = static_cast<std::uint32_t>(options.seed);
    pw::Random::ResetSessions(seed);
    // The session's world outlives a level, so timers left by an earlier one are dropped before
    // they can fire into this one.
    pw::Timer::ClearAll();
    // The customers' requests come from the engine's generator.
    eng::Random::initState(seed);

    const CampaignFlowScope flow;
    s.prepareProfile(0);
    app::Save::PlayerData* player = app::Database::PlayerData();
    if (player) {
        player->setLunchBreakCityID(options.city);
        // The map makes a city's nodes when it opens; the level's end marks one.
        const app::SinglePlayerCityData* city = app::Database::Cities().get(options.city);
        // The save needs its zone nodes before the level ends; without a player, city record or
        // save this step is skipped.
        if (app::SinglePlayerCitySaveData* save = city ? city->SaveData() : nullptr)
            save->PopulateZoneNodes(city->FollowerValues());
    }
    // Must come before the load below, which is handed only the city and has no other argument to
    // tell it the zone.
    app::ConstantsApp::singlePlayerZoneId = options.zone;
    // As the intro prepares it: the level, its move limit, the local player.
    app::Grid::LevelData* level = s.levels->Load1PLevelData(options.city);
    if (!level) {
        result.ok = false;
        result.error = "the level did not load";
        return result;
    }
    result.moveLimit = app::ScreenSinglePlayerTransition::MoveLimitOf(*level);
    app::ScreenSinglePlayerTransition::MoveLimit = result.moveLimit;
    app::MatchEntry entry;
    entry.singlePlayer = true;
    entry.local = app::PlayerManager::CreateLocalPlayer(nullptr);
    // The player is created as the local one and then switched to computer control, so the turns
    // need no input.
    entry.local->setControlType(app::Player::PlayerControlType::AI);
    app::PlayerProfileAI::setBaseSkill(options.skill);

    TurnLog log;
    // Subscribed before the scene loads, so an event raised while it is being built is caught too.
    LevelWatch watch;
    {
        // The inner block ends the hand-over right after the load, so the entry is offered to this
        // scene alone.
        const app::MatchEntryHandOver handOver(s.world, entry);
        s.world.scenes().loadScene(std::string(app::SceneCatalog::kGameplay1p));
    }
    app::MatchContext* match = app::MatchContext::Of(s.world);
    app::VisualGrid* view = match ? match->view.get() : nullptr;
    app::PlayerManager* manager = match ? match->players : nullptr;
    if (!view || !manager) {
        result.ok = false;
        result.error = "the gameplay scene did not build";
        return result;
    }
    // The settings go in before the first step. The start event follows that step, and the
    // runner's turns are bound last so that they replace what the start has set up.
    view->Configure(s.content.settings);
    s.world.step(options.dt);
    app::AppState::OnStartGame.raise();
    BindRunnerTurns(log, s.content.tiles, s.world);
    // Counts the step already taken above.
    result.frames = 1;

    float intermissionLeft = 0;
    bool declined = false;
    while (!watch.over) {
        if (result.frames >= options.frameLimit) {
            result.ok = false;
            result.error =
                "the level did not end in " + std::to_string(options.frameLimit) + " frames";
            break;
        }
        if (watch.intermissionOpen) {
            // Turns the event into a countdown, which another opening would restart. The display
            // time must be above zero, since the close below fires only when a positive countdown
            // runs out.
            watch.intermissionOpen = false;
            intermissionLeft = options.intermissionSeconds;
        }
        if (intermissionLeft > 0) {
            // The pass that sees the opening already counts: 1.5 seconds at 1/15 a frame closes on
            // the 23rd pass, as 22 passes cover only about 1.47.
            intermissionLeft -= static_cast<float>(options.dt);
            if (intermissionLeft <= 0) manager->OnTurnIntermissionClose();
        }
        // No extension is bought: the prompt closes and the level ends.
        if (watch.outOfMoves && !declined) {
            // The prompt's flag stays raised, so this second flag keeps the win check from being
            // triggered again on later passes.
            declined = true;
            manager->TriggerWin();
            // When the call above already ended the level, no further frame is stepped or counted.
            if (watch.over) break;
        }
        s.world.step(options.dt);
        ++result.frames;
    }
    // Reached from every way out of the loop, while the log handed to the binding still exists.
    UnbindRunnerTurns();

    const app::PlayerPtr& local = manager->LocalPlayer();
    if (!local) {
        result.ok = false;
        result.error = "the level has no local player";
        return result;
    }
    // A level stopped by the frame limit counts as lost, whatever the player's own state says.
    result.won = result.ok && local->DidWin();
    result.movesLeft = local->MoveActionsAvailable();
    result.stars = app::ScreenEndGame1P::CalculateLevelStars(result.won, result.movesLeft,
                                                             local->MoveActionsPerTurn());
    result.likes = local->Score().Total();
    for (const auto& [type, left] : local->Score().ObjectiveTotals()) {
        // Zero or less left means the objective is met, so it is not listed.
        if (left <= 0) continue;
        if (!result.open.empty()) result.open += ' ';
        // Adding 0.999 before the cut rounds a part up and keeps whole numbers: 2.1 left reads 3,
        // and 3.0 left also reads 3.
        result.open += std::string(objectiveShortName(type)) + " " +
                       std::to_string(static_cast<int>(left + 0.999f));
    }
    return result;
}

}  // namespace sim
