#include "app/ui/endgame/ScreenMatchOver.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/ConstantsEvent.h"
#include "app/I18n.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/KingdomSaveData.h"
#include "app/data/save/PlayerData.h"
#include "app/match/Player.h"
#include "app/network/NetworkHub.h"
#include "app/match/Score.h"
#include "app/states/GameStateResults.h"
#include "app/ui/TemplateRefs.h"
#include "app/ui/widgets/CTABubble.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

void ScreenMatchOver::start() {
    pw::Screen::start();
    grantRewards();
    if (titleText) titleText->setText(I18n::GetString(won_ ? kWonKey : kLostKey));
    if (likesText) likesText->setText(I18n::GetStringFormat(kLikesKey, likes_));
    if (coinsText) coinsText->setText(I18n::GetStringFormat(kCoinsKey, coinsEarned_));
    if (ctaBubble) ctaBubble->AnimateIn(kBubbleDelay);
}

int ScreenMatchOver::grantRewards() {
    if (granted_) return coinsEarned_;
    granted_ = true;
    const GameStateResults* results = GameStateResults::Instance();
    Save::PlayerData* player = Database::PlayerData();
    const RemoteSettingsData* remote = Database::RemoteSettingsData();
    if (!results || !player || !remote) {
        eng::Log::warning("[ScreenMatchOver] No finished match to pay; nothing granted");
        return 0;
    }
    won_ = results->PlayerWonThisMatch() || results->IsTutorial();
    if (const PlayerPtr& local = results->LocalPlayer())
        likes_ = static_cast<int>(std::lround(local->Score().Total()));
    coinsEarned_ = std::max(0, won_ ? remote->WinningPlayerRewardCoins()
                                    : remote->LosingPlayerRewardCoins());
    player->setCoins(player->Coins() + coinsEarned_);
    if (KingdomSaveData* kingdom = player->GetKingdom()) {
        kingdom->setTotalGamesPlayed(kingdom->TotalGamesPlayed() + 1);
        if (won_) kingdom->setWins(kingdom->Wins() + 1);
        kingdom->setStars(kingdom->Stars() +
                          std::max(0, won_ ? remote->StarsPerWin() : remote->StarsPerLoss()));
    }
    player->GivePlayerExp(won_);
    if (Database* database = Database::Instance()) database->Save(false);
    eng::Log::info("[ScreenMatchOver] " + std::string(won_ ? "Won" : "Lost") + " with " +
                   std::to_string(likes_) + " likes: +" + std::to_string(coinsEarned_) +
                   " coins at frame " + std::to_string(world().time().frameCount));
    return coinsEarned_;
}

void ScreenMatchOver::OnClickContinue() {
    if (leaving_) return;
    leaving_ = true;
    PlayButtonClickSFX();
    // An online match is left first, so the other phone sees this one go.
    if (NetworkHub* hub = NetworkHub::Instance(); hub && hub->IsActive()) hub->LeaveMatch(false);
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_RETURN);
}

void ScreenMatchOver::registerType() {
    pw::ScreenTypes::add<ScreenMatchOver>(
        "ScreenMatchOver", [](ScreenMatchOver& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "titleText", s.titleText);
            bindRef(ctx, f, "likesText", s.likesText);
            bindRef(ctx, f, "coinsText", s.coinsText);
            bindRef(ctx, f, "ctaBubble", s.ctaBubble);
            ScreenMatchOver* self = &s;
            wireClick(ctx, f, "continueButton", [self] { self->OnClickContinue(); });
        });
}

}  // namespace app
