#include "app/ui/ScreenTurnIntermission.h"

#include <nlohmann/json.hpp>

#include "app/grid/VirtualGrid.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

void lockBoard(bool locked) {
    if (VirtualGrid* board = VirtualGrid::Instance()) board->view().SetInputLocked(locked);
}

}  // namespace

PlayerManager* ScreenTurnIntermission::manager() const {
    return manager_ ? manager_ : PlayerManager::Current();
}

void ScreenTurnIntermission::awake() {
    pw::Screen::awake();
    lockBoard(true);
    NetworkHub* hub = NetworkHub::Instance();
    online_ = hub && hub->IsActive();
    if (online_) {
        readyHandler_ = NetworkHub::OnTurnReady.add([this] { otherReady_ = true; });
        hub->SendMatchState(OpCode::TURN_READY, "");
    }
}

void ScreenTurnIntermission::start() {
    pw::Screen::start();
    PlayerManager* players = manager();
    if (players && players->TurnCount() == 1 && players->TurnOwner())
        players->LocalPlayerWonCoinToss = players->IsTurnOwnerLocal();
}

void ScreenTurnIntermission::update() {
    if (closed_) return;
    shown_ += world().time().deltaTime;
    // The other phone going away must not hold the turn.
    if (online_ && !NetworkHub::IsActiveNow()) online_ = false;
    const bool ready = online_ ? otherReady_ && shown_ >= DisplaySeconds : shown_ >= DisplaySeconds;
    if (ready) Close();
}

void ScreenTurnIntermission::Close() {
    if (closed_) return;
    closed_ = true;
    unsubscribe();
    pw::Screen::Close();
    if (HandsOverToTutorial) return;
    lockBoard(false);
    if (PlayerManager* players = manager()) players->OnTurnIntermissionClose();
}

void ScreenTurnIntermission::onDestroy() {
    unsubscribe();
    pw::Screen::onDestroy();
}

void ScreenTurnIntermission::unsubscribe() {
    if (readyHandler_) NetworkHub::OnTurnReady.remove(readyHandler_);
    readyHandler_ = 0;
}

void ScreenTurnIntermission::registerType() {
    pw::ScreenTypes::add<ScreenTurnIntermission>(
        "ScreenTurnIntermission",
        [](ScreenTurnIntermission& s, const nlohmann::json& f, eng::TemplateContext&) {
            if (auto it = f.find("displaySeconds"); it != f.end() && it->is_number())
                s.DisplaySeconds = it->get<float>();
        });
}

}  // namespace app
