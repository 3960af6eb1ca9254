// The turn cycle and battle stage as the board's input and idle step see
// them: settable answers and a log of what was asked for, in order.
#pragma once

#include <string>
#include <vector>

#include "app/grid/view/BoardTurnServices.h"

namespace test {

class TurnRecorder : public app::BoardTurnServices {
public:
    bool hasOwner = true, hasMoves = true, didWin = false, isAI = false, local = true;
    bool matchEnd = false, paused = false, online = false, feeding = false;
    std::vector<std::string> calls;

    bool HasTurnOwner() const override { return hasOwner; }
    bool TurnOwnerHasMoves() const override { return hasMoves; }
    bool TurnOwnerDidWin() const override { return didWin; }
    bool TurnOwnerIsAI() const override { return isAI; }
    bool IsTurnOwnerLocal() const override { return local; }
    bool IsMatchEnd() const override { return matchEnd; }
    bool IsPaused() const override { return paused; }
    bool IsOnlineMatchActive() const override { return online; }
    bool WaitingToFeedCustomers() const override { return feeding; }

    void TriggerWin() override { calls.push_back("win"); }
    void ServeCustomer(bool isLocal) override {
        calls.push_back(isLocal ? "serve local" : "serve remote");
    }
    void FillLikeMeter(bool isLocal) override {
        calls.push_back(isLocal ? "fill local" : "fill remote");
    }
    void StartMove() override { calls.push_back("start move"); }
    void EndTurn() override { calls.push_back("end turn"); }
};

}  // namespace test
