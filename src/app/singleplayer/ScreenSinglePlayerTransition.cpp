/*
 * Plays the intro between the campaign map and a level: title, back button and coloured bands move
 * in, a tip appears, and after a set wait the gameplay flow is dispatched. Phases run In, Idle,
 * Out, Done and are advanced by update. The way out is started from outside, by AppState's play
 * event, and its end is announced through OnSinglePlayerTransitionOut. loadAsked_ and left_ shut
 * each other out, so the intro leads either to the level or back to the hub, not both.
 */
#include "app/singleplayer/ScreenSinglePlayerTransition.h"

#include <algorithm>

#include "app/common/AppState.h"
#include "app/common/ConstantsApp.h"
#include "app/common/ConstantsEvent.h"
#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/SinglePlayerCityData.h"
#include "app/data/save/PlayerData.h"
#include "app/grid/level/LevelData.h"
#include "app/match/LevelManager.h"
#include "app/match/MatchOnline.h"
#include "app/match/PlayerManager.h"
#include "app/network/NetworkHub.h"
#include "app/ui/TemplateRefs.h"
#include "engine/assets/asset_store.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/world.h"
#include "pw/random/Random.h"
#include "pw/screens/ScreenTemplate.h"

namespace app {

namespace {

constexpr int kIntroTransitions[] = {5, 5, 8, 8, 8, 6, 5, 7, 6, 8, 5, 5, 5, 5, 6};
constexpr int kIntroOtherTransition = 4;
constexpr float kIntroTitleOffset = 4000;
constexpr float kIntroBackOffset = 850;

// Cubic ease-out: quick at first, then settling. At p = 0.5 it has already covered 1 - 0.125 =
// 0.875 of the way.
float introCurve(float p) {
    const float q = 1 - p;
    return 1 - q * q * q;
}

int introCity() {
    const Save::PlayerData* player = Database::PlayerData();
    return player ? player->LunchBreakCityID() : 0;
}

}  // namespace

// Looks the number up by city id, with a fixed fallback for ids outside the table, negative ones
// included. City 2 gives 8; the table has 15 entries, so city 15 gives 4.
int ScreenSinglePlayerTransition::TransitionNumber(int cityId) {
    constexpr int count = static_cast<int>(std::size(kIntroTransitions));
    if (cityId < 0 || cityId >= count) return kIntroOtherTransition;
    return kIntroTransitions[cityId];
}

// The first move-limit objective decides and later ones are not looked at. A level without such an
// objective gets the default as well, but with no error logged. The result is therefore positive
// as long as the default is.
int ScreenSinglePlayerTransition::MoveLimitOf(const Grid::LevelData& level) {
    for (const auto& objective : level.SinglePlayerObjectives()) {
        if (objective.objective != SinglePlayerObjectiveType::MoveLimit) continue;
        if (objective.value > 0) return objective.value;
        // A level with no moves could never be played: it gets the default.
        eng::Log::error("[ScreenSinglePlayerTransition] Level " + std::to_string(level.ID()) +
                        " has a move limit of " + std::to_string(objective.value) + "; playing " +
                        std::to_string(kDefaultMoveLimit));
        return kDefaultMoveLimit;
    }
    return kDefaultMoveLimit;
}

void ScreenSinglePlayerTransition::awake() {
    pw::Screen::awake();
    if (backButton) subscribe(backButton->onClick, [this] { OnClickBack(); });
}

// Prepares the match state and the look of the intro, then enters the In phase. The shared state
// set here, such as the single player flag, the local player and the band colours, is in place
// before update can ask for gameplay.
void ScreenSinglePlayerTransition::start() {
    pw::Screen::start();
    subscribe(AppState::OnSinglePlayerTransitionPlay, [this] { TransitionOut(); });
    // A campaign level is played on this phone alone.
    if (NetworkHub* hub = world().service<NetworkHub>()) hub->IsEnabled = false;
    AppState::isSinglePlayerFlow = true;
    LevelManager* levels = world().service<LevelManager>();
    const int city = introCity();
    const Grid::LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // A level that is already loaded is kept, so the board chosen before the intro is the one
    // played. Loading by city is only for when there is none.
    if (!level && levels) level = levels->Load1PLevelData(city);
    MoveLimit = level ? MoveLimitOf(*level) : kDefaultMoveLimit;
    LocalPlayer = PlayerManager::CreateLocalPlayer(MatchOnline::In(world()));
    number_ = TransitionNumber(city);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const std::vector<eng::Color>& colours = flagColors[i];
        // Each band has its own list of colours by city id, and white stands in past its end. The
        // colour is also stored in AppState, even when the band has no image here.
        const eng::Color colour = city >= 0 && city < static_cast<int>(colours.size())
                                      ? colours[static_cast<std::size_t>(city)]
                                      : eng::Color{1, 1, 1, 1};
        AppState::flagColors[i] = colour;
        if (flags[i]) flags[i]->setColor(colour);
    }
    const SinglePlayerCityData* record = Database::Cities().get(city);
    if (eng::AssetStore* store = world().service<eng::AssetStore>(); store && record && cityMap)
        if (auto map = record->LoadAndGetCitySpriteAsset(*store, record->RegionMapName()))
            cityMap->setSprite(map->path);
    if (kingdomText) {
        kingdomText->setText(I18n::GetStringFormat(
            "1phub_trans_title", {record ? record->Name() : std::string(),
                                  std::to_string(ConstantsApp::singlePlayerZoneId)}));
        // The resting place is noted before update moves anything, as both the way in and the way
        // out are offsets from it. Read later, it could be a position halfway through the
        // animation.
        titleHome_ = kingdomText->gameObject().rectTransform()->anchoredPosition();
    }
    if (backButton) backHome_ = backButton->gameObject().rectTransform()->anchoredPosition();
    if (loadingTipText) loadingTipText->setText("");
    phase_ = Phase::In;
    phaseTime_ = 0;
    // Progress 0 in direction 1 puts the bands one full width to the right, out of view before the
    // first frame.
    placeFlags(0, 1);
    eng::Log::info("[ScreenSinglePlayerTransition] City " + std::to_string(city) + ", zone " +
                   std::to_string(ConstantsApp::singlePlayerZoneId) + ", " +
                   std::to_string(MoveLimit) + " moves");
}

// Direction 1 brings the bands from x = 1 to 0, and -1 takes them on from 0 to -1, so they cross
// the screen the same way both times.
void ScreenSinglePlayerTransition::placeFlags(float p, float dir) {
    // Four bands, each a little behind the one before it, sweep across.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i]) continue;
        // Each band starts 0.12 later than the last and has its time squeezed to match, so they
        // all arrive at p = 1. For the fourth band the lag is 0.36: at p = 0.68 its own progress
        // is 0.32 / 0.64 = 0.5, which puts x at 0.125 on the way in.
        const float lag = 0.12f * static_cast<float>(i);
        const float q = std::clamp((p - lag) / (1 - lag * 1.0f), 0.0f, 1.0f);
        const float x = dir > 0 ? (1 - introCurve(q)) : -introCurve(q);
        const float y0 = static_cast<float>(i) / 4, y1 = static_cast<float>(i + 1) / 4;
        flags[i]->gameObject().rectTransform()->setAnchors({x, y0}, {x + 1, y1});
    }
}

void ScreenSinglePlayerTransition::update() {
    const float dt = world().time().deltaTime;
    phaseTime_ += dt;
    // Idle shares this branch because the wait runs on through both phases. Its progress stays
    // clamped at 1, which holds the title and back button at home.
    if (phase_ == Phase::In || phase_ == Phase::Idle) {
        const float p = std::clamp(phaseTime_ / kInSeconds, 0.0f, 1.0f);
        const float c = introCurve(p);
        if (kingdomText)
            kingdomText->gameObject().rectTransform()->setAnchoredPosition(
                {titleHome_.x + kIntroTitleOffset * (1 - c), titleHome_.y});
        if (backButton)
            backButton->gameObject().rectTransform()->setAnchoredPosition(
                {backHome_.x - kIntroBackOffset * (1 - c), backHome_.y});
        if (phase_ == Phase::In) {
            placeFlags(p, 1);
            if (p >= 1) {
                phase_ = Phase::Idle;
                setTip();
            }
        }
        // The wait counts from the first update, not from the end of the way in. It stops once
        // gameplay has been asked for or the player has gone back.
        if (!loadAsked_ && !left_) {
            waited_ += dt;
            if (waited_ >= TIMER_DURATION_GAMEPLAY) GoToGameplay();
        }
        // If the flow dispatched above starts the way out at once, its first step still waits for
        // the next frame.
        return;
    }
    if (phase_ == Phase::Out) {
        const float p = std::clamp(phaseTime_ / kOutSeconds, 0.0f, 1.0f);
        const float c = introCurve(p);
        if (kingdomText)
            kingdomText->gameObject().rectTransform()->setAnchoredPosition(
                {titleHome_.x + kIntroTitleOffset * c, titleHome_.y});
        if (backButton)
            backButton->gameObject().rectTransform()->setAnchoredPosition(
                {backHome_.x - kIntroTitleOffset * c, backHome_.y});
        placeFlags(p, -1);
        if (p >= 1) {
            // The phase changes before the event is raised, so the event is raised once and a
            // listener that calls TransitionOut again has no effect.
            phase_ = Phase::Done;
            OnSinglePlayerTransitionOut.raise();
        }
    }
}

// tip_ keeps the text key, while the label gets its translation.
void ScreenSinglePlayerTransition::setTip() {
    const int pick = pw::Random::randomInt(0, static_cast<int>(LOAD_TIP_STRINGS.size()) - 1, "def");
    tip_ = std::string(LOAD_TIP_PREFIX) + LOAD_TIP_STRINGS[static_cast<std::size_t>(pick)];
    if (loadingTipText) loadingTipText->setText(I18n::GetString(tip_));
}

void ScreenSinglePlayerTransition::GoToGameplay() {
    if (loadAsked_ || left_) return;
    // Set before the dispatch, so the timer cannot ask twice. From here on back is refused too,
    // and the button is disabled to show it.
    loadAsked_ = true;
    if (backButton) backButton->setInteractable(false);
    ConstantsEvent::dispatchFlow(TransitionFromGameplay ? FLOW::SINGLE_PLAYER_NEXT_CITY_TO_GAMEPLAY
                                                        : FLOW::SINGLE_PLAYER_TO_GAMEPLAY);
}

// A repeated play event must not restart the way out, so it is ignored once that has begun or
// finished.
void ScreenSinglePlayerTransition::TransitionOut() {
    if (phase_ == Phase::Out || phase_ == Phase::Done) return;
    if (backButton) backButton->setInteractable(false);
    if (loadingTipText) loadingTipText->setText("");
    phase_ = Phase::Out;
    phaseTime_ = 0;
}

void ScreenSinglePlayerTransition::OnClickBack() {
    // The gameplay scene already loading: the hub would open over it.
    if (loadAsked_ || left_) return;
    // Also stops the timer in update, which would otherwise still dispatch the gameplay flow after
    // the hub has been opened.
    left_ = true;
    pw::Screen::OnClickClose();
    ConstantsEvent::dispatchFlow(FLOW::MAIN_HUB_OPEN);
}

// Listeners last no longer than this screen: whoever wants to hear the end of the next intro must
// subscribe again.
void ScreenSinglePlayerTransition::onDestroy() {
    OnSinglePlayerTransitionOut.clear();
    pw::Screen::onDestroy();
}

void ScreenSinglePlayerTransition::registerType() {
    pw::ScreenTypes::add<ScreenSinglePlayerTransition>(
        "ScreenSinglePlayerTransition",
        [](ScreenSinglePlayerTransition& s, const nlohmann::json& f, eng::TemplateContext& ctx) {
            bindRef(ctx, f, "kingdomText", s.kingdomText);
            bindRef(ctx, f, "loadingTipText", s.loadingTipText);
            bindRef(ctx, f, "backButton", s.backButton);
            bindRef(ctx, f, "cityMap", s.cityMap);
            for (std::size_t i = 0; i < s.flags.size(); ++i) {
                // Template keys count from 1 and the arrays from 0: "flag_1" and "flagColors1"
                // belong to index 0. In each colour list the place is the city id, as start reads
                // it.
                const std::string key = "flag_" + std::to_string(i + 1);
                bindRef(ctx, f, key, s.flags[i]);
                if (const auto it = f.find("flagColors" + std::to_string(i + 1));
                    it != f.end() && it->is_array())
                    for (const auto& c : *it)
                        if (c.is_array() && c.size() == 4)
                            s.flagColors[i].push_back({c[0].get<float>(), c[1].get<float>(),
                                                       c[2].get<float>(), c[3].get<float>()});
            }
        });
}

}  // namespace app
