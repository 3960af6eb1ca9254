// The least the application shell, the board and the turn cycle need of the
// battle stage controller: the gameplay roots start it on their first frame,
// after the recipes; the board asks it to get the turn owner's avatar ready
// to serve when a swap is made; the serving flags hold a turn hand-over
// until FinishServing reports the customers served; and at a hand-over
// (PlayerManager::PlayerTransition) its stage pan takes
// TurnChangeTweenDuration seconds before it reports back. Trucks,
// customers and avatars replace this.
#pragma once

#include "app/ShellStandIn.h"
#include "engine/event.h"

namespace app {

class BattleManager : public InitializedStandIn {
public:
    ~BattleManager() override;
    static BattleManager* Instance() { return instance_; }

    void awake() override;
    void onDestroy() override;
    void update() override;

    bool FlagServingCustomers = false;
    bool FlagWaitingToServe = false;
    bool FlagPlayerServing = false;
    float TurnChangeTweenDuration = 0.5f;
    // The customer line has moved on: the flags clear and the turn cycle hears.
    void FinishServing();
    // The front customer is served when one waits; the stand-in has no line.
    virtual void ServeCustomer(bool isLocalTurnOwner) { (void)isLocalTurnOwner; }
    // Food still flying to an avatar; none flies in the stand-in.
    virtual bool WaitingToFeedCustomers() const { return false; }
    bool Panning() const { return panLeft_ > 0; }

    // The turn owner's avatar gets ready to serve (local: the near truck).
    virtual void PrepServeStart(bool isLocalTurnOwner) {
        ++prepServeCalls_;
        lastPrepServeLocal_ = isLocalTurnOwner;
    }
    int prepServeCalls() const { return prepServeCalls_; }
    bool lastPrepServeLocal() const { return lastPrepServeLocal_; }

private:
    void unsubscribe();

    static inline BattleManager* instance_ = nullptr;
    float panLeft_ = 0;
    eng::HandlerId transitionHandler_ = 0;
    int prepServeCalls_ = 0;
    bool lastPrepServeLocal_ = false;
};

}  // namespace app
