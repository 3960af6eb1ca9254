/*
 * Runs the board view for a single-player level: it takes the current level on awake, generates
 * the board on the first frame, and records the result when the match ends. Both end-of-match
 * hooks lead to OnMatchEnd, which updates the level's node in the player's city and saves.
 */
#include "app/grid/view/VisualGrid1P.h"

#include "app/common/ConstantsApp.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/grid/VirtualGrid.h"
#include "app/grid/level/BoardSetup.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchContext.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {
// Zone ids count from 1 and nodes from 0, so zone 3 is node 2. An id of 0 gives -1, which
// OnMatchEnd rejects.
int currentNode() {
    return ConstantsApp::singlePlayerZoneId - 1;
}
}  // namespace

void VisualGrid1P::awake() {
    VisualGrid::awake();
    if (const LevelManager* levels = world().service<LevelManager>())
        chosenLevel_ = levels->CurrentLevel();
}

void VisualGrid1P::start() {
    // A board already given through SetBoard is kept. Otherwise it must be generated before the
    // base start, which lays out the cells from it; a match context, when present, may replace the
    // level's own seed.
    if (!virtualGrid()) {
        auto* model = getComponent<VirtualGrid>();
        const LevelManager* levels = world().service<LevelManager>();
        const MatchContext* match = MatchContext::Of(world());
        if (model && levels && chosenLevel_)
            SetBoard(
                chosenLevel_, model,
                Grid::BoardSetup::Generate(*model, *chosenLevel_, levels->Tiles(),
                                           match ? match->boardSeed(chosenLevel_->GenerationSeed())
                                                 : chosenLevel_->GenerationSeed()));
        else
            eng::Log::error("VisualGrid1P: no board model or chosen level to build the board");
    }
    VisualGrid::start();
}

void VisualGrid1P::BeforeTriggerWin() {
    OnMatchEnd(currentNode(), true);
}

// Running out of moves can still be a win, so the result is passed through.
void VisualGrid1P::BeforeOutOfMovesEndTurn(bool won) {
    OnMatchEnd(currentNode(), won);
}

// A recordMatchEnd callback replaces the save entirely: the city is neither changed nor written.
void VisualGrid1P::OnMatchEnd(int nodeIndex, bool won) {
    if (recordMatchEnd) {
        recordMatchEnd(nodeIndex, won);
        return;
    }
    Save::PlayerData* player = Database::PlayerData();
    SinglePlayerCitySaveData* city = player ? player->GetCity() : nullptr;
    if (!city) {
        eng::Log::warning("VisualGrid1P: no campaign city to record the level in");
        return;
    }
    auto& nodes = city->ZoneNodes();
    // The index comes from a global zone id, so it is checked against this city's nodes before
    // use.
    if (nodeIndex < 0 || nodeIndex >= static_cast<int>(nodes.size())) {
        eng::Log::warning("VisualGrid1P: level node " + std::to_string(nodeIndex) +
                          " is not in the city");
        return;
    }
    // Any end opens the next node; a loss prices the replay (a cleared
    // level keeps its clear and stays free).
    nodes[static_cast<std::size_t>(nodeIndex)].SetNodeClearedState(
        won, player->LunchBreakCityID(),
        CurrentRemoteSettings().SinglePlayerReplayLevelCostFactorCoins());
    // The city is marked changed before the save is asked for. Without a Database service the
    // result stays in memory only.
    city->setIsDirty(true);
    if (Database* database = world().service<Database>()) database->Save(false);
}

}  // namespace app
