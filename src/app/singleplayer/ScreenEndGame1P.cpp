#include "app/singleplayer/ScreenEndGame1P.h"

#include <algorithm>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/DataText.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"
#include "app/data/save/PlayerData.h"
#include "app/data/save/SinglePlayerCitySaveData.h"
#include "app/match/LevelManager.h"
#include "app/match/Player.h"
#include "app/singleplayer/Display1PProgressBar.h"
#include "app/singleplayer/ScreenSinglePlayerTransition.h"
#include "app/ui/TemplateRefs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

SinglePlayerCitySaveData* endCity() {
    Save::PlayerData* player = Database::PlayerData();
    return player ? player->GetCity() : nullptr;
}

CityDataNode* endNode(int index) {
    SinglePlayerCitySaveData* city = endCity();
    if (!city || index < 0 || index >= static_cast<int>(city->ZoneNodes().size())) return nullptr;
    return &city->ZoneNodes()[static_cast<std::size_t>(index)];
}

}  // namespace

int ScreenEndGame1P::CalculateLevelStars(bool won, int movesLeft, int movesPerTurn) {
    if (!won) return 0;
    const float r =
        movesPerTurn > 0 ? static_cast<float>(movesLeft) / static_cast<float>(movesPerTurn) : 0;
    eng::Log::info("percentage: " + std::to_string(r));
    const int stars = r >= 0.4f ? 3 : r >= 0.25f ? 2 : 1;
    eng::Log::info("Num stars won: " + std::to_string(stars));
    return stars;
}

void ScreenEndGame1P::start() {
    pw::Screen::start();
    const Player* local = ScreenSinglePlayerTransition::LocalPlayer.get();
    won_ = local && local->DidWin();
    likesEarned_ = CalculateLevelStars(won_, local ? local->MoveActionsAvailable() : 0,
                                       local ? local->MoveActionsPerTurn() : 0);
    const int zone = ConstantsApp::singlePlayerZoneId;
    SinglePlayerCitySaveData* city = endCity();
    if (CityDataNode* node = endNode(zone - 1)) {
        // A replay never lowers the best rating.
        if (likesEarned_ > node->NumStars) node->NumStars = likesEarned_;
    }
    if (city) {
        city->setTotalGamesPlayed(city->TotalGamesPlayed() + 1);
        city->setIsDirty(true);
    }
    coinsEarned_ = won_ ? CurrentRemoteSettings().WinningPlayerRewardCoins() : 0;
    if (coinRewards) coinRewards->setText("+" + std::to_string(coinsEarned_));
    if (endText) endText->setText(I18n::GetString(won_ ? "endgame_victory" : "endgame_defeated"));
    if (Database* database = world().service<Database>()) database->Save(false);
    // The next level, unless this one was lost or the city ends here, or the
    // next is already cleared or waits for its replay price.
    const CityDataNode* next = endNode(zone);
    offersNext_ = won_ && next && !next->IsFailed() && !next->IsCleared;
    if (nextLevelButton) nextLevelButton->gameObject().setActive(offersNext_);
    if (returnButton && !offersNext_) {
        eng::RectTransform* rect = returnButton->gameObject().rectTransform();
        rect->setAnchoredPosition({0, rect->anchoredPosition().y});
    }
    if (coinEntry) coinEntry->setActive(false);
    if (buttons) buttons->setActive(false);
    for (eng::Image* star : stars)
        if (star) star->gameObject().setActive(false);
    if (endText) endText->setAlpha(0);
    eng::Log::info("[ScreenEndGame1P] Level " + std::to_string(zone) +
                   (won_ ? " won, " : " lost, ") + std::to_string(likesEarned_) + " likes, " +
                   std::to_string(coinsEarned_) + " coins at frame " +
                   std::to_string(world().time().frameCount));
}

void ScreenEndGame1P::update() {
    if (revealDone_) return;
    time_ += world().time().deltaTime;
    if (endText) endText->setAlpha(std::min(time_ / 0.4f, 1.0f));
    if (time_ < kTitleSeconds) return;
    // The three likes, one after another; the earned ones lit.
    while (starsShown_ < static_cast<int>(stars.size()) &&
           time_ >= kTitleSeconds + kStarSeconds * static_cast<float>(starsShown_))
        showStar();
    const float coinsAt = kTitleSeconds + kStarSeconds * static_cast<float>(stars.size());
    if (time_ >= coinsAt && !coinsGranted_) grantCoins();
    if (time_ >= coinsAt + kCoinSeconds) finishReveal();
}

void ScreenEndGame1P::showStar() {
    if (eng::Image* star = stars[static_cast<std::size_t>(starsShown_)]) {
        star->gameObject().setActive(true);
        if (starsShown_ < likesEarned_) {
            star->setSprite(starSprite);
            star->setColor({1, 1, 1, 1});
        }
    }
    ++starsShown_;
}

void ScreenEndGame1P::grantCoins() {
    if (coinsGranted_) return;
    coinsGranted_ = true;
    if (coinEntry) coinEntry->setActive(coinsEarned_ > 0);
    Save::PlayerData* player = Database::PlayerData();
    if (!player || coinsEarned_ <= 0) return;
    player->setCoins(player->Coins() + coinsEarned_);
    eng::Log::info("[ScreenEndGame1P] +" + std::to_string(coinsEarned_) + " coins");
    if (Database* database = world().service<Database>()) database->Save(false);
}

void ScreenEndGame1P::finishReveal() {
    if (revealDone_) return;
    while (starsShown_ < static_cast<int>(stars.size()))
        showStar();
    grantCoins();
    revealDone_ = true;
    if (endText) endText->setAlpha(1);
    if (buttons) buttons->setActive(true);
    if (Save::PlayerData* player = Database::PlayerData()) player->GivePlayerExp(won_);
    if (Database* database = world().service<Database>()) database->Save(false);
    if (rewardBar) rewardBar->UpdateCityBGAndInfo(true);
}

void ScreenEndGame1P::OnClickSkipAnimationStep() {
    if (revealDone_) return;
    finishReveal();
}

void ScreenEndGame1P::OnEventInput(pw::INPUT_TYPE type, bool down) {
    if (!down) return;
    if (type == pw::INPUT_TYPE::UI_ESC) OnClickClose();
}

void ScreenEndGame1P::OnClickNextLevel1P() {
    if (inputLocked_ || !offersNext_) return;
    PlayButtonClickSFX();
    AppState::isSinglePlayerFlow = true;
    SinglePlayerCitySaveData* city = endCity();
    const Save::PlayerData* player = Database::PlayerData();
    if (city && ConstantsApp::singlePlayerZoneId < static_cast<int>(city->ZoneNodes().size())) {
        ++ConstantsApp::singlePlayerZoneId;
        if (LevelManager* levels = world().service<LevelManager>(); levels && player)
            levels->Load1PLevelData(player->LunchBreakCityID());
    }
    inputLocked_ = true;
    ScreenSinglePlayerTransition::TransitionFromGameplay = true;
    ConstantsEvent::dispatchFlow(FLOW::SINGLE_PLAYER_PLAY_FROM_GAMEPLAY);
}

// Back to the hub only: the kingdom leaderboard and its rewards belong to
// two-player matches.
void ScreenEndGame1P::OnClickReturnToChallenge() {
    if (inputLocked_) return;
    PlayButtonClickSFX();
    inputLocked_ = true;
    ConstantsEvent::dispatchFlow(FLOW::END_GAME_RETURN);
}

void ScreenEndGame1P::registerType() {
    pw::ScreenTypes::add<ScreenEndGame1P>(
        "ScreenEndGame1P",
        [](ScreenEndGame1P& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "endText", s.endText);
            for (std::size_t i = 0; i < s.stars.size(); ++i)
                bindRef(ctx, f, "star" + std::to_string(i + 1), s.stars[i]);
            bindRef(ctx, f, "coinEntry", s.coinEntry);
            bindRef(ctx, f, "coinRewards", s.coinRewards);
            bindRef(ctx, f, "rewardBar", s.rewardBar);
            bindRef(ctx, f, "buttons", s.buttons);
            bindRef(ctx, f, "nextLevelButton", s.nextLevelButton);
            bindRef(ctx, f, "returnButton", s.returnButton);
            ScreenEndGame1P* self = &s;
            wireClick(ctx, f, "nextLevelButton", [self] { self->OnClickNextLevel1P(); });
            wireClick(ctx, f, "returnButton", [self] { self->OnClickReturnToChallenge(); });
            wireClick(ctx, f, "skipButton", [self] { self->OnClickSkipAnimationStep(); });
        });
}

}  // namespace app
