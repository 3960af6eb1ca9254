// The least the application shell needs of a match's turn keeper: how its
// players are set up, the timer bar it drives, the match's running length
// and its disposal. Turns, moves and the win rule replace this.
#pragma once

#include "app/Main.h"
#include "app/match/Player.h"
#include "app/network/FullStateData.h"

namespace app {

class TurnTimer;

class PlayerManager {
public:
    // Which set-up built the players.
    enum class Origin { None, Players, Reconnect, AIReconnect };

    PlayerManager() {
        startGameHandler_ = Main::OnStartGame.add([] {});
    }
    ~PlayerManager() { Dispose(); }
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    void InitializePlayers(PlayerPtr localPlayer, PlayerPtr otherPlayer, int moveActionsPerTurn) {
        local_ = std::move(localPlayer);
        other_ = std::move(otherPlayer);
        moveActionsPerTurn_ = moveActionsPerTurn;
        origin_ = Origin::Players;
    }
    void InitializePlayersFromReconnect(const FullStateData&) {
        rebuild();
        origin_ = Origin::Reconnect;
    }
    void InitializePlayersFromAIReconnect(const FullStateData&) {
        rebuild();
        origin_ = Origin::AIReconnect;
        Main::ReconnectUsingAI = false;
    }

    void setTurnTimer(app::TurnTimer* timer) { turnTimer_ = timer; }
    app::TurnTimer* TurnTimer() const { return turnTimer_; }

    void Update(float deltaTime) { matchDuration_ += deltaTime; }
    float MatchDuration() const { return matchDuration_; }

    const PlayerPtr& LocalPlayer() const { return local_; }
    const PlayerPtr& OtherPlayer() const { return other_; }
    int MoveActionsPerTurn() const { return moveActionsPerTurn_; }
    Origin origin() const { return origin_; }

    void Dispose() {
        if (startGameHandler_) Main::OnStartGame.remove(startGameHandler_);
        startGameHandler_ = 0;
    }

private:
    void rebuild() {
        local_ = std::make_shared<Player>();
        other_ = std::make_shared<Player>();
        moveActionsPerTurn_ = 3;
    }

    PlayerPtr local_;
    PlayerPtr other_;
    int moveActionsPerTurn_ = 0;
    float matchDuration_ = 0;
    app::TurnTimer* turnTimer_ = nullptr;
    Origin origin_ = Origin::None;
    eng::HandlerId startGameHandler_ = 0;
};

}  // namespace app
