/*
 * Answers the board's questions about the match and passes its actions on to the players, the
 * likes meter, the battle stage, the network hub and the sounds. Player calls go through
 * TurnOwner() and Players(), which look the owner up afresh, so two calls may reach different
 * players once the turn has passed. With no manager or no owner, player queries give false, zero
 * or a spare score, and player actions do nothing. The tuning, the single-player flag and the
 * online state come from static members and do not depend on the board's world.
 */
#include "app/states/GameplayBoardMatch.h"

#include "app/battle/BattleManager.h"
#include "app/battle/LikeMeter.h"
#include "app/match/MatchContext.h"
#include "app/match/Player.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/recipes/Recipe.h"
#include "app/shell/Main.h"
#include "engine/world.h"
#include "pw/sound/SoundExtensions.h"
#include "pw/sound/SoundManifest.h"

namespace app {

// A manager found through the context is not stored in players_, so that field stays null unless
// setPlayers() fills it. The result can be null, which the callers here test for.
PlayerManager* GameplayBoardMatch::Players() const {
    if (players_) return players_;
    return MatchContext::PlayersIn(world());
}

Player* GameplayBoardMatch::TurnOwner() const {
    PlayerManager* manager = Players();
    return manager ? manager->TurnOwner().get() : nullptr;
}

// The fallback keeps pricing and score positions working while nobody owns the turn. It is handed
// out as const only; AddLikes() and UpdateObjective() go to the owner directly, so likes never
// land on unowned_.
const Score& GameplayBoardMatch::score() const {
    const Player* owner = TurnOwner();
    return owner ? owner->Score() : unowned_;
}

bool GameplayBoardMatch::HasTurnOwner() const {
    return TurnOwner() != nullptr;
}

bool GameplayBoardMatch::TurnOwnerIsLocal() const {
    const Player* owner = TurnOwner();
    return owner && owner->IsLocal();
}

bool GameplayBoardMatch::TurnOwnerHasMoves() const {
    const Player* owner = TurnOwner();
    return owner && owner->HasMoves();
}

bool GameplayBoardMatch::TurnOwnerWon() const {
    const Player* owner = TurnOwner();
    return owner && owner->DidWin();
}

void GameplayBoardMatch::UseMoveAction() {
    if (Player* owner = TurnOwner()) owner->UseMoveAction(false);
}

void GameplayBoardMatch::TurnOwnerMatched() {
    if (Player* owner = TurnOwner()) owner->HasMatched();
}

float GameplayBoardMatch::PriceMatch(const std::vector<std::vector<GridIndex>>* matchSets,
                                     const Tiles& matchedTiles, float cascadeMultiplier,
                                     bool doResolutionStep) const {
    return score().GetScoreFromMatch(matchSets, matchedTiles, cascadeMultiplier, doResolutionStep);
}

eng::Vec2 GameplayBoardMatch::FloatingScorePosition(const Tiles& matchedTiles) const {
    return score().GetFloatingScoreSpawnPosition(matchedTiles);
}

// Both calls get the amount added, not the new total: AddLikes(50) adds 50 to the score and
// reports 50 to the GetLikes objective.
void GameplayBoardMatch::AddLikes(float likes) {
    if (Player* owner = TurnOwner()) {
        owner->Score().Add(likes);
        owner->Score().UpdateObjective(SinglePlayerObjectiveType::GetLikes, likes);
    }
}

void GameplayBoardMatch::UpdateObjective(SinglePlayerObjectiveType objective, float value) {
    if (Player* owner = TurnOwner()) owner->Score().UpdateObjective(objective, value);
}

bool GameplayBoardMatch::ServesMeal(TileType kind) const {
    const Score& s = score();
    // The objective is tested first, so a customer's request counts only when ServeMeals is among
    // the objectives.
    return s.ObjectiveTotals().count(SinglePlayerObjectiveType::ServeMeals) != 0 &&
           s.GetCurrentCustomerRequest() == kind;
}

int GameplayBoardMatch::DrawCascadeCount(float chance, const RemoteGameplayData& tuning) {
    Player* owner = TurnOwner();
    if (!owner) return 0;
    // CalculateNumCascades() takes no chance argument, so the chance has to be on the owner before
    // it is called.
    owner->setCascadeChance(chance);
    const PlayerManager* manager = Players();
    return owner->CalculateNumCascades(tuning, manager ? manager->TurnCount() : 0);
}

float GameplayBoardMatch::SeasoningSpawnChance() const {
    const Player* owner = TurnOwner();
    return owner ? owner->SeasoningSpawnChance : 0;
}

// The chance is kept on the player, so a value set in one player's turn is not what the getter
// reads in the other's.
void GameplayBoardMatch::SetSeasoningSpawnChance(float chance) {
    if (Player* owner = TurnOwner()) owner->SeasoningSpawnChance = chance;
}

// Goes to the manager rather than the turn owner, so it works before anyone has the turn.
void GameplayBoardMatch::SetLevelSeasonings(const std::vector<SeasoningTileType>& kinds) {
    if (PlayerManager* manager = Players()) manager->SeasoningTypes = kinds;
}

bool GameplayBoardMatch::IsMatchEnded() const {
    const PlayerManager* manager = Players();
    return manager && manager->IsMatchEnd();
}

bool GameplayBoardMatch::IsSinglePlayer() const {
    return Main::isSinglePlayerFlow;
}

const RemoteGameplayData& GameplayBoardMatch::Tuning() const {
    return NetworkHub::CurrentRemoteGameplayData();
}

// Without a turn owner TurnOwnerIsLocal() is false, so the stage is prepared as for a player who
// is not local.
void GameplayBoardMatch::PrepServeStart() {
    if (BattleManager* battle = MatchContext::BattleIn(world()))
        battle->PrepServeStart(TurnOwnerIsLocal());
}

// The likes meter's end sequence waits for the board to settle.
bool GameplayBoardMatch::TakeSettledBoard() {
    LikeMeter* meter = MatchContext::LikesIn(world());
    // False leaves the settled board to the caller; that is the answer whenever there is no likes
    // meter, as in single player.
    if (!meter || !meter->IsDestroyingHearts()) return false;
    meter->CheckEndGameIdleActions();
    return true;
}

void GameplayBoardMatch::DisableRecipeButtons() {
    Recipe::DisableRecipeButtons.raise();
}

void GameplayBoardMatch::PlaySound(MatchSound sound, float pitch) {
    pw::SoundManifest* sounds = world().service<pw::SoundManifest>();
    if (!sounds) return;
    using pw::SoundExtensions;
    // There is no default case: a MatchSound value without a case here plays nothing.
    switch (sound) {
        case MatchSound::TileMoveNoMatch:
            return SoundExtensions::PlayRandomSfxFromArray(sounds->sfxTileMoveNoMatch, pitch);
        case MatchSound::CreateCrossTile:
            return SoundExtensions::PlaySoundClip(sounds->sfxCreateCrossTile, pitch, 0.8f);
        case MatchSound::MatchCrossTile:
            return SoundExtensions::PlaySoundClip(sounds->sfxMatchCrossTile, pitch, 0.8f);
        case MatchSound::MatchThree:
            return SoundExtensions::PlayRandomSfxFromArray(sounds->sfxMatchThree, pitch);
        case MatchSound::MatchFour:
            return SoundExtensions::PlayRandomSfxFromArray(sounds->sfxMatchFour, pitch);
        case MatchSound::MatchFive:
            return SoundExtensions::PlayRandomSfxFromArray(sounds->sfxMatchFive, pitch);
    }
}

bool GameplayBoardMatch::IsOnline() const {
    return NetworkHub::IsActiveNow();
}

void GameplayBoardMatch::SendSwap(GridIndex from, GridIndex to, pw::INPUT_TYPE direction) {
    if (NetworkHub* hub = world().service<NetworkHub>())
        hub->SendMoveSwap(MoveSwapData(from, to, direction));
}

eng::Subscription GameplayBoardMatch::ListenForReceivedSwaps(
    std::function<void(GridIndex from, GridIndex to)> handler) {
    // The lambda owns the handler and does not capture this component, so the subscription does
    // not depend on its lifetime. The handler gets the two cells but not the direction that
    // SendSwap() packs with them.
    return NetworkHub::OnMoveSwap.subscribe(
        [handler = std::move(handler)](const MoveSwapData& data) {
            handler(data.FromIndex(), data.ToIndex());
        });
}

}  // namespace app
