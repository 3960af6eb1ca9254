// The likes a player needs to win the running match, by match kind.
#include "app/common/AppState.h"
#include "app/data/Database.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/PlayerManager.h"

namespace app {

namespace {

constexpr float kDefaultWinThreshold = 1000;
constexpr float kTutorialWinThreshold = 500;

}  // namespace

float PlayerManager::GetWinThreshold() const {
    // A positive stored threshold overrides every rule below, including the single-player and
    // tutorial ones.
    if (winThreshold_ > 0) return winThreshold_;
    const LevelManager* levels = Levels();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    if (AppState::isSinglePlayerFlow) {
        if (!level || level->SinglePlayerObjectives().empty()) return kDefaultWinThreshold;
        // Only the first objective's value serves as the threshold, even if the level lists
        // several.
        return static_cast<float>(level->SinglePlayerObjectives().front().value);
    }
    if (isTutorial_) return kTutorialWinThreshold;
    const Save::PlayerData* save = Database::PlayerData();
    if (const RemoteSettingsData* settings = Database::RemoteSettingsData())
        if (const int remote = settings->WorldWinThreshold(save ? save->KingdomID() : 0))
            return static_cast<float>(remote);
    return level ? static_cast<float>(level->BaseWinThreshold()) : kDefaultWinThreshold;
}

}  // namespace app
