#include "app/ui/matchmaking/ScreenPvpConnectSuccess.h"

#include "app/common/ConstantsEvent.h"
#include "app/network/FacebookAccount.h"
#include "app/network/GameServer.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/matchmaking/ScreenPvpMatchmaking.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/scheduling/Scheduling.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenPvpConnectSuccess::start() {
    pw::Screen::start();
    const PlayerPtr& other = ScreenPvpMatchmaking::OtherPlayer;
    const std::string otherName = other ? other->AccountData().Name : std::string();
    std::string localName = GameServer::PublicName;
    if (FacebookAccount::IsLoggedIn() && !FacebookAccount::PlayerName.empty())
        localName = FacebookAccount::PlayerName;
    if (otherPlayerText) otherPlayerText->setText(otherName);
    if (localPlayerText) localPlayerText->setText(localName);
    if (!OpponentProfileSprite.empty()) {
        if (otherPortrait) otherPortrait->setSprite(OpponentProfileSprite);
        OpponentProfileSprite.clear();
    }
    eng::Log::info("[ScreenPvpConnectSuccess] " + localName + " versus " + otherName +
                   " at frame " + std::to_string(world().time().frameCount));
    auto timer = pw::scheduling::Timer::Schedule(TIMER_DURATION_GAMEPLAY, TIMER_KEY_GAMEPLAY,
                                                 pw::scheduling::ScheduleType::RemoveWhenFinished);
    if (timer) timer->Then([this] { GoToGameplay(); });
}

void ScreenPvpConnectSuccess::GoToGameplay() {
    if (gone_) return;
    gone_ = true;
    CancelTimers();
    ConstantsEvent::dispatchFlow(FLOW::MATCHMAKING_TO_GAMEPLAY);
}

void ScreenPvpConnectSuccess::CancelTimers() {
    pw::scheduling::SchedulingManager::Cancel(TIMER_KEY_GAMEPLAY);
}

void ScreenPvpConnectSuccess::onDestroy() {
    gone_ = true;
    CancelTimers();
    pw::Screen::onDestroy();
}

void ScreenPvpConnectSuccess::registerType() {
    pw::ScreenTypes::add<ScreenPvpConnectSuccess>(
        "ScreenPvpConnectSuccess",
        [](ScreenPvpConnectSuccess& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "localPlayerText", s.localPlayerText);
            bindRef(ctx, f, "otherPlayerText", s.otherPlayerText);
            bindRef(ctx, f, "playerPortrait", s.playerPortrait);
            bindRef(ctx, f, "otherPortrait", s.otherPortrait);
        });
}

}  // namespace app
